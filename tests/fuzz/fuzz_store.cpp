// The key-value store's file reader: whatever the file holds, the store
// opens, answers and writes a file it can read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path dir = fs::temp_directory_path() / ("lumaveil-fuzz-store-" + std::to_string(getpid()));
    std::error_code ec;
    // Clears what the previous input left, so each run starts from its own bytes alone.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "store.json";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the store opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        engine::KeyValueStore store(file.string());
        // Each key is read as all four types, so a value of one type also meets the getters for
        // the others.
        for (const char* key : {"Scale_Ratio", "music", "effects", "levelNo", ""}) {
            store.getBoolForKey(key);
            store.getIntegerForKey(key);
            store.getFloatForKey(key);
            store.getStringForKey(key);
        }
        store.setIntegerForKey("fuzz", 1);
        if (!store.flush()) __builtin_trap();
    }
    // A second store has to get the 1 from the file, as the first is already destroyed.
    engine::KeyValueStore again(file.string());
    if (again.getIntegerForKey("fuzz") != 1) __builtin_trap();
    return 0;
}
