/*
 * Draws evenly spread integers between two inclusive bounds and keeps two shared generators, which
 * seedAll reseeds together from one value.
 */
#include "engine/Random.h"

namespace engine {

int Random::nextInt(int low, int high) {
    if (high <= low) return low;
    // Rejection keeps every value equally likely.
    uint64_t span = uint64_t(int64_t(high) - int64_t(low)) + 1;
    if (span > 0xffffffffull) return int(int64_t(low) + int64_t(next()));
    uint32_t range = uint32_t(span);
    // The largest multiple of range up to 2^32. A range that divides 2^32 wraps it to 0, and then
    // nothing is rejected.
    uint32_t limit = uint32_t(0x100000000ull - (0x100000000ull % range));
    uint32_t r;
    do r = next();
    while (limit != 0 && r >= limit);
    return int(int64_t(low) + int64_t(r % range));
}

Random& Random::global() {
    static Random instance;
    return instance;
}

Random& Random::particles() {
    static Random instance(0x9e3779b9u);
    return instance;
}

void Random::seedAll(uint32_t seed) {
    global().seed(seed);
    particles().seed(seed ^ 0x9e3779b9u);
}

}  // namespace engine
