// Noise bytes for tests.
#include "tests/support/Noise.h"

// Steps a 32-bit xorshift state once per byte and keeps its top eight bits as the output.
std::string Noise(size_t length, uint32_t seed) {
    std::string out(length, '\0');
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < length; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = static_cast<char>(x >> 24);
    }
    return out;
}
