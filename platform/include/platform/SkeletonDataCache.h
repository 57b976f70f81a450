#pragma once
// The loading step every skeleton node from files goes through: each atlas
// is parsed once per process, and its data kept in a slot table for the
// life of the process. The bookkeeping lives in the key-value store:
// "SpineDataFlag_<atlas>" (cached in this run), "SpineDataIndexNumber_<atlas>"
// (its slot), "SpineIndex" (the next free slot), and the atlas names of this
// run under the decimal keys from 1000 up to "SpineResetData" (so the next
// launch can clear their flags). The cache is keyed by the atlas name alone.
//
// A flag that says "cached" while its recorded slot is out of range, empty
// or holds another atlas's data (a store changed from outside, a run of
// another process) is not trusted: the skeleton is loaded afresh and
// recorded again.

#include <string>
#include <vector>

#include "engine/SkeletonLoader.h"

class SkeletonDataCache : public engine::SkeletonLoader {
public:
    // `slots` is the slot table (slot 0 stays empty); the cache keeps a
    // reference to everything it puts there.
    SkeletonDataCache(engine::SkeletonData** slots, int slotCount);
    ~SkeletonDataCache() override;
    SkeletonDataCache(const SkeletonDataCache&) = delete;
    SkeletonDataCache& operator=(const SkeletonDataCache&) = delete;

    engine::SkeletonAssets load(const std::string& jsonFile, const std::string& atlasFile, float scale) override;

    // Makes this the loader of every skeleton node; uninstall puts the
    // file loader back (only when this one is installed).
    void install();
    void uninstall();

    // How many times files were actually parsed (tests).
    int parseCount() const { return _parses; }
    // Empties the slot table, lets go of the data and zeroes the count (a
    // new process, in tests).
    void clear();

private:
    engine::SkeletonData** _slots;
    int _slotCount;
    std::vector<engine::SkeletonAssets> _kept;  // what the slots point at, and the atlases read with it
    engine::FileSkeletonLoader _files;
    int _parses = 0;
};
