// CRC-32: the checksum of zip files and of SFV checksum files, computed by a
// library (libdeflate natively, zlib in the Win32 build: checksum/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of `length` bytes at `data` continued from `crc` (0 to start).
// Any length the address space holds is taken (zlib counts in 32-bit units:
// longer blocks are fed to it in parts).
uint32_t Crc32Update(uint32_t crc, const void* data, size_t length);

// A running CRC-32 with the number of bytes it has seen, for data that passes
// in blocks (pieces, pool blocks).
struct Crc32Sum {
    uint32_t crc = 0;
    uint64_t length = 0;

    void Add(const void* data, size_t count) {
        crc = Crc32Update(crc, data, count);
        length += count;
    }
};

// Adds `count` bytes to the Crc32Sum at `sum`: the shape of CoderHooks::seeData,
// so that a run of the compression engine checksums the data it passes.
void AddToCrc32Sum(void* sum, const uint8_t* bytes, size_t count);
