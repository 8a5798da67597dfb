// The pools and the bit operations: whole blocks in and out at their
// boundaries, the bit order, the partial byte at the close, and the bits
// past the end of the input.
#include <gtest/gtest.h>

#include <cstdio>

#include "lzss/BitStream.h"
#include "lzss/EngineState.h"
#include "lzss/PoolBuff.h"
#include "lzss/PoolData.h"
#include "platform/Platform.h"
#include "tests/lzss/LzssFixture.h"

namespace {

// A run on a scratch drive: input file IN (given bytes), bit stream on OUT.
class PoolRun {
public:
    PoolRun(const std::string& input, bool writer) : drive_('P') {
        drive_.Write("IN", input);
        bits_ = writer ? OpenBitWriter(SystemPlatform(), drive_.Path("OUT").c_str())
                       : OpenBitReader(SystemPlatform(), drive_.Path("IN").c_str());
        if (writer) {
            input_ = SystemPlatform().OpenStream(drive_.Path("IN").c_str(), "rb");
            started_ = StartEngineRun(input_, bits_->stream);
        } else {
            input_ = SystemPlatform().OpenStream(drive_.Path("OUT").c_str(), "wb");
            started_ = StartEngineRun(bits_->stream, input_);
        }
    }
    ~PoolRun() {
        if (bits_) Close();
    }
    bool Started() const { return started_ == 1; }
    BitStream* Bits() { return bits_; }
    // Closes the run; returns the bytes of OUT.
    std::string Close() {
        bool writer = gEngine.outputStream == bits_->stream;
        writer ? CloseBitWriter(bits_) : CloseBitReader(bits_);
        bits_ = nullptr;
        std::fclose(input_);
        return drive_.Read("OUT");
    }

private:
    ScratchDrive drive_;
    BitStream* bits_ = nullptr;
    FILE* input_ = nullptr;
    int started_ = 0;
};

TEST(PoolBuff, DeliversExactlyTheInputAroundBlockBoundaries) {
    struct Case {
        const char* name;
        size_t size;
        int firstRefill;         // whole block read by the first refill
        uint64_t wholeAfterAll;  // wholeBytesLoaded once the input has ended
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"one byte", 1, 0, 0},
        // The refill at the boundary reads nothing; no byte is added.
        {"one block", kPoolSize, 1, kPoolSize},
        {"one block and one byte", kPoolSize + 1, 1, kPoolSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = RandomBytes(c.size, 11);
        PoolRun run(input, false);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(c.size, gEngine.inputSize);
        EXPECT_EQ(c.firstRefill, PoolBuffRefill());
        size_t delivered = 0;
        bool same = true;
        for (int byte; (byte = PoolBuffGet()) >= 0; ++delivered) {
            if (delivered < input.size() && byte != static_cast<unsigned char>(input[delivered])) same = false;
        }
        EXPECT_EQ(c.size, delivered);
        EXPECT_TRUE(same);
        EXPECT_EQ(-1, PoolBuffGet());  // every time
        EXPECT_EQ(c.wholeAfterAll, gEngine.wholeBytesLoaded);
        EXPECT_EQ(0, gEngine.readFailed);
    }
}

TEST(PoolData, WritesAFullBlockOnlyWhenTheNextByteArrives) {
    struct Case {
        const char* name;
        size_t size;
        uint64_t flushedDuringRun;
    };
    const Case cases[] = {
        {"nothing", 0, 0},
        {"one block", kPoolSize, 0},  // the close writes all of it in its final write
        {"one block and one byte", kPoolSize + 1, kPoolSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = RandomBytes(c.size, 12);
        PoolRun run("", true);
        ASSERT_TRUE(run.Started());
        for (char b : bytes) ASSERT_EQ(1, PoolDataPut(static_cast<uint8_t>(b)));
        EXPECT_EQ(c.flushedDuringRun, gEngine.bytesFlushed);
        EXPECT_EQ(c.size, PoolDataProduced());
        EXPECT_TRUE(bytes == run.Close());
    }
}

TEST(BitStream, PacksMostSignificantBitFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> writes;  // value, count (0: WriteBit)
        const char* bytes;
    };
    const Case cases[] = {
        {"1 0 1 1 0 0 0 0 one by one", {{1, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "B0"},
        {"any non-zero bit is a 1", {{7, 0}, {0, 0}, {0x80, 0}}, "A0"},
        {"value 1 in 12 bits", {{1, 12}}, "00 10"},
        {"only the low bits of the value", {{0xFFF5, 4}}, "50"},
        // 39 bits: the last byte keeps its lowest bit 0; 40 bits: no partial byte.
        {"39 bits", {{0xFFFFFFFF, 32}, {0x7F, 7}}, "FF FF FF FF FE"},
        {"40 bits", {{0xFFFFFFFF, 32}, {0xFF, 8}}, "FF FF FF FF FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolRun run("", true);
        ASSERT_TRUE(run.Started());
        for (auto [value, count] : c.writes) {
            if (count == 0)
                WriteBit(run.Bits(), static_cast<int>(value));
            else
                WriteBits(run.Bits(), value, count);
        }
        EXPECT_EQ(c.bytes, Hex(run.Close()));
    }
}

TEST(BitStream, ReadsFieldsHighBitFirstAndOnesPastTheEnd) {
    PoolRun run(std::string("\xB0\x0F", 2), false);
    ASSERT_TRUE(run.Started());
    PoolBuffRefill();
    BitStream* bits = run.Bits();
    EXPECT_EQ(1, ReadBit(bits));
    EXPECT_EQ(0x60u, ReadBits(bits, 8));  // 0110 0000
    EXPECT_EQ(0x0Fu, ReadBits(bits, 7));  // 000 1111
    for (int i = 0; i < 20; ++i) EXPECT_EQ(1, ReadBit(bits)) << "bit " << i << " past the end";
    EXPECT_EQ(0xFFFu, ReadBits(bits, 12));
}

}  // namespace
