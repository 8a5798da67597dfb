// CRC-32 over zlib: the Win32 build, where zlib is linked statically.
#include "checksum/Crc32.h"

#include <zlib.h>

namespace {

// zlib takes its lengths as uInt (32 bits); 1 GiB parts stay well inside.
constexpr size_t kLargestPart = size_t(1) << 30;

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void* data, size_t length) {
    const Bytef* bytes = static_cast<const Bytef*>(data);
    uLong value = crc;
    while (length > 0) {
        size_t part = length < kLargestPart ? length : kLargestPart;
        value = crc32(value, bytes, static_cast<uInt>(part));
        bytes += part;
        length -= part;
    }
    return static_cast<uint32_t>(value);
}
