// Byte order of the coder's word loads (internal to lzss/).
#pragma once

#include <cstdint>
#include <cstring>

// The eight bytes at `p` as one big-endian number: the first byte is the most
// significant. The decoder's bit reader and the match tree's key compare both
// rely on that order. One unaligned load and, on a little-endian machine, one
// byte swap: inline, as both callers sit on the hot path.
inline uint64_t LoadBigEndian64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}
