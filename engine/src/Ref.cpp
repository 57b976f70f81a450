/*
 * Implements intrusive reference counting with deferred releases: autorelease queues an object,
 * and drain releases each queued entry once.
 */
#include "engine/Ref.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<std::size_t> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t Ref::liveCount() { return g_live.load(); }

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Swapped out first, because a destructor run by release may queue more objects; those wait
    // for the next drain.
    objects.swap(_objects);
    for (Ref* o : objects) o->release();
}

}  // namespace engine
