// Noise: bytes that differ from piece to piece and pack no smaller, so a
// piece out of place or a needless compression shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// `length` bytes of xorshift output; the same `seed` gives the same bytes.
std::string Noise(size_t length, uint32_t seed = 1);
