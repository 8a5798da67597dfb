// CRC-32 of one block longer than 4 GiB: no byte past a 32-bit length may be
// dropped. The block is untouched anonymous memory (zero pages), so it
// costs address space and no memory.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <vector>

#include "checksum/Crc32.h"

TEST(Crc32, OneBlockPast4GiBCountsEveryByte) {
    if (sizeof(size_t) <= 4) GTEST_SKIP() << "no block of 4 GiB fits a 32-bit address space";
    const size_t length = (size_t(1) << 32) + 3;
    void* block = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) GTEST_SKIP() << "4 GiB of address space cannot be reserved";
    uint32_t whole = Crc32Update(0, block, length);
    munmap(block, length);

    std::vector<char> zeros(1 << 20, 0);
    Crc32Sum sum;
    for (size_t left = length; left > 0;) {
        size_t part = left < zeros.size() ? left : zeros.size();
        sum.Add(zeros.data(), part);
        left -= part;
    }
    EXPECT_EQ(sum.crc, whole);
}
