/*
 * Answers a skeleton load from the slot table when the key-value store and the table agree, and
 * otherwise parses the files and records the result in both. The table holds bare pointers, and
 * _kept holds the references that keep them valid. The store is not reset along with the table, so
 * load checks a recorded slot against the atlas name before using it.
 */
#include "platform/SkeletonDataCache.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using engine::KeyValueStore;
using engine::SkeletonAssets;

// A null table gets a count of 0, so no slot is ever in range and each load goes to the files.
SkeletonDataCache::SkeletonDataCache(engine::SkeletonData** slots, int slotCount)
    : _slots(slots), _slotCount(slots ? slotCount : 0) {}

// Uninstalling comes first, so the engine is not left with a loader that is being destroyed.
SkeletonDataCache::~SkeletonDataCache() {
    uninstall();
    clear();
}

void SkeletonDataCache::install() { engine::setSkeletonLoader(this); }

void SkeletonDataCache::uninstall() {
    if (&engine::getSkeletonLoader() == this) engine::setSkeletonLoader(nullptr);
}

// Slots are emptied before the references go, so none points at released data. The flags in the
// store stay set, and the next load of such an atlas finds its slot empty and parses again.
void SkeletonDataCache::clear() {
    for (const SkeletonAssets& kept : _kept)
        for (int i = 0; i < _slotCount; ++i)
            if (_slots[i] == kept.data.get()) _slots[i] = nullptr;
    _kept.clear();
    _parses = 0;
}

SkeletonAssets SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    KeyValueStore& store = KeyValueStore::getInstance();
    const std::string flagKey = "SpineDataFlag_" + atlasFile;
    const std::string slotKey = "SpineDataIndexNumber_" + atlasFile;

    if (store.getBoolForKey(flagKey)) {
        const int slot = store.getIntegerForKey(slotKey);
        // The slot must hold this atlas's data: a store edited from outside
        // (or left by another run) may point it at another skeleton's.
        const engine::SkeletonData* held = slot >= 1 && slot < _slotCount ? _slots[slot] : nullptr;
        if (held && held->getAtlas() && held->getAtlas()->getSourceName() == atlasFile) {
            engine::log("%s Created From Cache Animations ", atlasFile.c_str());
            SkeletonAssets cached;
            cached.data = _slots[slot];
            cached.atlas = _slots[slot]->getAtlas();
            return cached;
        }
        engine::log("%s is marked cached but slot %d holds %s; loading it afresh", atlasFile.c_str(), slot,
                    held ? "another atlas" : "nothing");
    }

    SkeletonAssets assets = _files.load(jsonFile, atlasFile, scale);
    ++_parses;
    if (!assets.ok()) {
        // The file loader has said why; not cached, so a later load tries again.
        return assets;
    }
    // An atlas loaded afresh takes the next free slot, not the one recorded for it before. With a
    // table of 10, slots 1 to 9 can be given out.
    const int slot = store.getIntegerForKey("SpineIndex");
    if (slot < 1 || slot >= _slotCount) {
        engine::log("Skeleton cache: no free slot for %s (next slot %d of %d); it is not cached", atlasFile.c_str(),
                    slot, _slotCount);
        return assets;
    }
    store.setBoolForKey(flagKey, true);
    store.flush();
    _kept.push_back(assets);
    _slots[slot] = assets.data.get();
    store.setIntegerForKey(slotKey, slot);
    store.flush();
    store.setIntegerForKey("SpineIndex", slot + 1);
    store.flush();
    // With the counter at 1000 the name is stored under "1000" and the counter moves to 1001, so
    // it is one past the last name.
    const int nameKey = store.getIntegerForKey("SpineResetData");
    store.setStringForKey(std::to_string(nameKey), atlasFile);
    store.flush();
    store.setIntegerForKey("SpineResetData", store.getIntegerForKey("SpineResetData") + 1);
    store.flush();
    return assets;
}
