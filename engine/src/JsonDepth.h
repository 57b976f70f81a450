#pragma once
// Files we read as JSON are walked and written back recursively, so text
// nested deeper than any real file would overflow the stack: refuse it before
// parsing.

#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// Whether arrays and objects in `text` nest deeper than `limit` (brackets
// inside strings do not count).
inline bool jsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace engine
