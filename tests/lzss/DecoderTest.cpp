// The decoder: the worked streams, copies that repeat their own output, the
// wrap of the window, the final text, and streams cut short or damaged.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lzss/Decoder.h"
#include "lzss/EngineState.h"
#include "resources/resource.h"
#include "tests/lzss/LzssFixture.h"
#include "tests/support/TestText.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// Bits the tokens take: 9 for a literal, 17 for a copy, 13 for the end marker.
size_t TokenBits(const std::vector<Token>& tokens) {
    size_t bits = 0;
    for (const Token& t : tokens) bits += t.kind == Token::Literal ? 9 : t.kind == Token::Copy ? 17 : 13;
    return bits;
}

TEST(Decoder, ExpandsTheWorkedStreams) {
    struct Case {
        const char* name;
        std::string stream;
        std::string output;
    };
    const Case cases[] = {
        {"end marker only", Bytes({0x00, 0x00}), ""},
        {"abc", Bytes({0xB0, 0xD8, 0xAC, 0x60, 0x00}), "abc"},
        {"six a", Bytes({0xB0, 0x80, 0x04, 0xC0, 0x00}), "aaaaaa"},
        {"abcabdabe", Bytes({0xB0, 0xD8, 0xAC, 0x60, 0x01, 0x0B, 0x20, 0x01, 0x02, 0xCA, 0x00, 0x00}), "abcabdabe"},
        {"twenty zeros", Bytes({0x80, 0x00, 0x07, 0xC0, 0x24, 0x00, 0x00}), std::string(20, '\0')},
        // The padding bits of the marker's last byte are not read.
        {"padding set", Bytes({0xB0, 0x80, 0x03}), "a"},
        // literal 'q' at position 1, then copy P 1 L 17: the byte just written, 17 times.
        {"copy of the byte just written", Bytes({0xB8, 0x80, 0x07, 0xC0, 0x00}), std::string(18, 'q')},
        // A copy from a position never written takes the window's zero bytes.
        {"copy from unwritten positions", Bytes({0x7F, 0xF8, 0x00, 0x00}), std::string(2, '\0')},
    };
    EngineFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeRun run = files.Decode(c.stream);
        EXPECT_EQ(DecodeResult::Completed, run.result);
        EXPECT_TRUE(run.closed);
        EXPECT_EQ(Hex(c.output), Hex(run.output));
    }
}

TEST(Decoder, FinalTextCountsTheOutputAgainstTheStream) {
    EngineFiles files;
    TextLog log(IDC_RESTORE_INFO);
    files.dialog = &log;
    files.Decode(Bytes({0xB0, 0x80, 0x04, 0xC0, 0x00}));
    files.dialog = nullptr;
    ASSERT_EQ(1u, log.texts.size());
    EXPECT_EQ(ToUtf8("Writing...  6\n展開率...  120%"), ToUtf8(log.texts[0]));
}

TEST(Decoder, TextsMatchThePlainDecoder) {
    // Long enough for several texts, with copies across the wrap of the window.
    struct Case {
        const char* name;
        std::string input;
    };
    const Case cases[] = {
        {"text", TextLike(60000, 4)},
        {"random", RandomBytes(5000, 5)},
        {"1001 tokens and the end marker", std::string(1 + 1000 * 17, 'x')},
    };
    EngineFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stream = files.PlainEncode(c.input).bytes;
        TextLog log(IDC_RESTORE_INFO);
        files.dialog = &log;
        DecodeRun run = files.Decode(stream);
        files.dialog = nullptr;
        EXPECT_EQ(DecodeResult::Completed, run.result);
        EXPECT_TRUE(run.output == c.input);
        PlainRun plain = files.PlainDecode(stream);
        ASSERT_EQ(plain.texts.size(), log.texts.size());
        for (size_t i = 0; i < log.texts.size(); ++i) EXPECT_EQ(ToUtf8(plain.texts[i]), ToUtf8(log.texts[i]));
    }
}

TEST(Decoder, StreamCutShortEndsAtTheLastWholeTokenAndIsReported) {
    // Every prefix of a stream is cut short; its output is what the whole
    // tokens in it produce, never more, and the ending says so.
    EngineFiles files;
    const std::string input = TextLike(300, 6) + std::string(40, 'k') + RandomBytes(60, 7);
    const std::string stream = files.PlainEncode(input).bytes;
    for (size_t cut = 0; cut < stream.size() - 1; ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::string shortened = stream.substr(0, cut);
        DecodeRun run = files.Decode(shortened);
        EXPECT_EQ(DecodeResult::Truncated, run.result);
        EXPECT_TRUE(run.closed);
        bool complete = true;
        std::vector<Token> tokens = ReadTokens(shortened, &complete);
        uint64_t expected = tokens.empty() ? 0 : tokens.back().produced + tokens.back().length;
        if (!tokens.empty() && tokens.back().kind == Token::End) expected = tokens.back().produced;
        EXPECT_EQ(expected, run.output.size());
        EXPECT_EQ(input.substr(0, run.output.size()), run.output);
    }
}

TEST(Decoder, DamagedStreamsEndAndMatchThePlainDecoder) {
    // Flipped bits make other tokens; the expansion still ends, like the
    // plain decoder's, at an end marker or at the end of the input.
    EngineFiles files;
    const std::string input = TextLike(20000, 8);
    const std::string stream = files.PlainEncode(input).bytes;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string damaged = stream;
        std::string noise = RandomBytes(8, seed);
        for (int i = 0; i < 4; ++i) {
            size_t at = (static_cast<unsigned char>(noise[2 * i]) * 131u + seed * 977u) % damaged.size();
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (noise[2 * i + 1] & 7)));
        }
        DecodeRun run = files.Decode(damaged);
        PlainRun plain = files.PlainDecode(damaged);
        // An end marker made early by the damage leaves bytes behind it.
        DecodeResult expected = DecodeResult::Truncated;
        if (plain.complete) {
            bool complete = false;
            size_t endByte = (TokenBits(ReadTokens(damaged, &complete)) + 7) / 8;
            expected = endByte == damaged.size() ? DecodeResult::Completed : DecodeResult::TrailingData;
        }
        EXPECT_EQ(expected, run.result);
        EXPECT_TRUE(plain.bytes == run.output);
    }
}

TEST(Decoder, BytesAfterTheEndMarkerMeanADamagedStream) {
    // Zeros written over a stream read as an end marker; the bytes behind
    // it show that the stream did not end there. Everything before the
    // marker is still written, as for a stream cut short.
    EngineFiles files;
    const std::string input = TextLike(200000, 9) + RandomBytes(kPoolSize, 9);  // a stream over two blocks
    const std::string stream = files.PlainEncode(input).bytes;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"one byte after the marker", Bytes({0xB0, 0x80, 0x00, 0x00})},
        {"a marker at the end of a byte, then one byte", Bytes({0x00, 0x00, 0x12})},
        {"noise after the marker", Bytes({0xB0, 0x80, 0x00, 0xFF, 0xFF, 0x12})},
        {"a whole stream, then more", stream + std::string(3, '\0')},
        {"512 zero bytes written into the middle", stream.substr(0, 70000) + std::string(512, '\0') +
                                                       stream.substr(70512)},
        {"zeros in the second input block",
         stream.substr(0, kPoolSize + 100) + std::string(512, '\0') + stream.substr(kPoolSize + 612)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeRun run = files.Decode(c.bytes);
        EXPECT_EQ(DecodeResult::TrailingData, run.result);
        EXPECT_TRUE(run.closed);
    }
    // The worked streams themselves end exactly with their last byte.
    for (const WorkedExample& w : kWorkedExamples) {
        SCOPED_TRACE(w.name);
        bool complete = false;
        std::string bytes;
        for (const char* p = w.stream; *p;) {
            bytes += static_cast<char>(std::strtoul(p, const_cast<char**>(&p), 16));
            while (*p == ' ') ++p;
        }
        EXPECT_EQ((TokenBits(ReadTokens(bytes, &complete)) + 7) / 8, bytes.size());
        EXPECT_EQ(DecodeResult::Completed, files.Decode(bytes).result);
    }
}

TEST(Decoder, EmptyInputIsCutShort) {
    EngineFiles files;
    DecodeRun run = files.Decode("");
    EXPECT_EQ(DecodeResult::Truncated, run.result);
    EXPECT_EQ("", run.output);
}

}  // namespace
