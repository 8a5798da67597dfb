// Round trips at the sizes that matter: the encoder's stream is the plain
// coder's, bit for bit, and it expands back to the input.
#include <gtest/gtest.h>

#include "lzss/EngineState.h"
#include "tests/lzss/LzssFixture.h"

namespace {

struct Kind {
    const char* name;
    std::string (*make)(size_t size, uint32_t seed);
};

std::string Zeros(size_t size, uint32_t) {
    return std::string(size, '\0');
}
// Long runs of one byte, with short breaks.
std::string Runs(size_t size, uint32_t seed) {
    std::string bytes = RandomBytes(size / 300 + 1, seed);
    std::string out;
    for (size_t i = 0; out.size() < size; ++i) out.append(40 + (i * 37) % 600, bytes[i % bytes.size()]);
    out.resize(size);
    return out;
}

// Runs longer than the window between stretches of text: removals inside a
// run reach tree members from the text before it.
std::string TextAndLongRuns(size_t size, uint32_t seed) {
    std::string out;
    for (uint32_t i = 0; out.size() < size; ++i) {
        out += TextLike(1500 + (i * 977) % 3000, seed + i);
        out.append(3000 + (i * 1213) % 4000, "ab\0x"[i % 4]);
    }
    out.resize(size);
    return out;
}

const Kind kKinds[] = {
    {"text", TextLike}, {"binary", BinaryLike}, {"random", RandomBytes},
    {"zeros", Zeros},   {"runs", Runs},         {"text and long runs", TextAndLongRuns},
};

void ExpectRoundTrip(EngineFiles& files, const std::string& input) {
    EncodeRun encoded = files.Encode(input);
    ASSERT_EQ(EncodeResult::Completed, encoded.result);
    ASSERT_TRUE(encoded.closed);
    PlainRun plain = files.PlainEncode(input);
    ASSERT_EQ(plain.bytes.size(), encoded.stream.size());
    if (plain.bytes != encoded.stream) {
        size_t at = 0;
        while (plain.bytes[at] == encoded.stream[at]) ++at;
        FAIL() << "streams differ first at byte " << at;
    }
    DecodeRun decoded = files.Decode(encoded.stream);
    EXPECT_EQ(DecodeResult::Completed, decoded.result);
    EXPECT_TRUE(decoded.closed);
    ASSERT_EQ(input.size(), decoded.output.size());
    EXPECT_TRUE(input == decoded.output);
}

TEST(RoundTrip, SmallSizesOfEveryKind) {
    // Around the look-ahead (17) and the window (4096): the first wrap removes
    // the first tree members as their positions are refilled.
    const size_t sizes[] = {0, 1, 2, 16, 17, 18, 4079, 4095, 4096, 4097, 4113, 12289, 70000};
    EngineFiles files;
    for (const Kind& kind : kKinds) {
        for (size_t size : sizes) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size));
            ExpectRoundTrip(files, kind.make(size, static_cast<uint32_t>(size)));
        }
    }
}

TEST(RoundTrip, AroundTheBlockSize) {
    // Input and output cross the 2 MiB blocks: a source of a whole number of
    // blocks gets nothing added, one byte more comes in a short second read.
    struct Case {
        const Kind& kind;
        size_t size;
    };
    const Case cases[] = {
        {kKinds[0], kPoolSize - 1}, {kKinds[0], kPoolSize}, {kKinds[0], kPoolSize + 1},
        {kKinds[2], kPoolSize},  // random: the output block fills before the input ends
        {kKinds[4], kPoolSize + 1},
        {kKinds[1], 2 * kPoolSize + 12345},
    };
    EngineFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + " " + std::to_string(c.size));
        ExpectRoundTrip(files, c.kind.make(c.size, 99));
    }
}

TEST(RoundTrip, ExpansionCrossesTheOutputBlockInsideACopy) {
    // A run of one byte around the 2 MiB boundary of the output: 17-byte
    // copies span it, and copies after it reach into the block before.
    EngineFiles files;
    for (size_t size : {kPoolSize + 5, kPoolSize + 16}) {
        SCOPED_TRACE(size);
        std::string input = TextLike(size, 5);
        for (size_t i = kPoolSize - 300; i < kPoolSize + 300 && i < size; ++i) input[i] = 'r';
        ExpectRoundTrip(files, input);
    }
}

}  // namespace
