#pragma once
// Durations arrive as floats (0.2f is 0.20000000298...). Taken at face value,
// k passes of 0.2f drift off the 1/60 s frame grid after a few hundred
// passes. We read a float duration as the shortest decimal that prints as
// that float, so 0.2f means exactly the 0.2 the caller wrote.

#include <charconv>
#include <cstdlib>

namespace engine {

inline double secondsFromFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (result.ec != std::errc()) return double(value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace engine
