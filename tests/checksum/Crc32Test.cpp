// CRC-32 from its library: the standard check values, and data fed in blocks.
#include <gtest/gtest.h>

#include <string>

#include "checksum/Crc32.h"
#include "tests/support/Noise.h"

TEST(Crc32, MatchesTheCheckValuesOfZipAndSfv) {
    struct Case {
        const char* text;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},  // the check value of the CRC-32 of zip
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    // A start value of 0 with no bytes must give 0, so the empty text checks that nothing is mixed
    // in without data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.crc, Crc32Update(0, c.text, std::char_traits<char>::length(c.text)));
    }
}

TEST(Crc32, BlocksOfAnySizeGiveTheCrcOfTheWhole) {
    std::string data = Noise(3 * 1000 * 1000 + 17, 9);
    uint32_t whole = Crc32Update(0, data.data(), data.size());
    // Of these sizes only 1 divides the 3000017 bytes evenly; 2097152 leaves a second block of
    // 902865, so short last blocks are covered too.
    for (size_t block : {size_t(1), size_t(4095), size_t(700000), size_t(2097152)}) {
        SCOPED_TRACE(block);
        Crc32Sum sum;
        for (size_t at = 0; at < data.size(); at += block) {
            // The last block is cut to what is left, or Add would read past the end of data.
            sum.Add(data.data() + at, std::min(block, data.size() - at));
        }
        EXPECT_EQ(whole, sum.crc);
        EXPECT_EQ(data.size(), sum.length);
    }
}
