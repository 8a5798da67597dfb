// CRC-32 over libdeflate: the native build. zlib's CRC runs at some 3 GB/s
// here, libdeflate's (carry-less multiplication) at some 14 GB/s, which keeps
// a split or restore with checksums close to a plain copy of the pieces.
#include "checksum/Crc32.h"

#include <libdeflate.h>

uint32_t Crc32Update(uint32_t crc, const void* data, size_t length) {
    // libdeflate takes any size_t length and starts from 0, as zlib does.
    return length == 0 ? crc : libdeflate_crc32(crc, data, length);
}
