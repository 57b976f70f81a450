// Play-script parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Script.h"

// Parses the bytes as one script and drops the outcome, since a refused script is normal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size), error;
    desktop::Script script;
    desktop::Script::parse(text, "fuzz.lvs", script, error);
    return 0;
}
