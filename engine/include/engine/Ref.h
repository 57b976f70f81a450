#pragma once
// Reference counting with auto-release: factories return objects owned by the
// current auto-release pool, which the director drains at the end of a frame.
// Whoever keeps an object retains it (the scene graph retains its children).

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Live objects, for leak checks in tests.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object);
    // Releases every object added since the last drain; objects added while
    // draining wait for the next drain.
    void drain();
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Owning smart pointer over a Ref (retains on copy, releases on reset).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : _p(o._p) { if (_p) _p->retain(); }
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(_p, o._p); return *this; }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() { if (_p) { T* p = _p; _p = nullptr; p->release(); } }
    bool operator==(const T* p) const { return _p == p; }

private:
    T* _p = nullptr;
};

}  // namespace engine
