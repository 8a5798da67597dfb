// The encoder: the worked streams byte for byte, the progress texts and their
// rhythm, the abort, and the choice of match among equals.
#include <gtest/gtest.h>

#include "core/CancelSignal.h"
#include "platform/Platform.h"
#include "lzss/Encoder.h"
#include "resources/resource.h"
#include "tests/lzss/LzssFixture.h"
#include "tests/support/TestText.h"

namespace {

TEST(Encoder, WorkedExamplesByteForByte) {
    EngineFiles files;
    for (const WorkedExample& c : kWorkedExamples) {
        SCOPED_TRACE(c.name);
        EncodeRun run = files.Encode(c.input);
        EXPECT_EQ(EncodeResult::Completed, run.result);
        EXPECT_TRUE(run.closed);
        EXPECT_EQ(c.stream, Hex(run.stream));
    }
}

TEST(Encoder, TextsComeOnEvery1002ndTokenWithTheCountsOfThatMoment) {
    // Random bytes: nearly all literals, so about 3,000 tokens and a few texts;
    // text: many copies and a partial first block; the plain coder counts the
    // same tokens bit by bit.
    struct Case {
        const char* name;
        std::string input;
    };
    const Case cases[] = {
        {"random", RandomBytes(3100, 1)},
        {"text", TextLike(40000, 2)},
        // A literal and copies of 17: 1,001 tokens show no text, 1,002 one.
        {"1001 tokens", std::string(1 + 1000 * 17, 'x')},
        {"1002 tokens", std::string(1 + 1001 * 17, 'x')},
    };
    EngineFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLog log(IDC_SPLIT_INFO);
        files.dialog = &log;
        EncodeRun run = files.Encode(c.input);
        files.dialog = nullptr;
        ASSERT_EQ(EncodeResult::Completed, run.result);
        PlainRun plain = files.PlainEncode(c.input);
        EXPECT_EQ(plain.bytes, run.stream);
        ASSERT_EQ(plain.texts.size(), log.texts.size());
        for (size_t i = 0; i < log.texts.size(); ++i) EXPECT_EQ(ToUtf8(plain.texts[i]), ToUtf8(log.texts[i]));
    }
}

TEST(Encoder, FirstAndLastTexts) {
    EngineFiles files;
    TextLog log(IDC_SPLIT_INFO);
    files.dialog = &log;
    files.Encode("");
    files.dialog = nullptr;
    // The end marker alone: one whole byte so far, shown plus one; an empty
    // source counts as wholly read.
    ASSERT_EQ(2u, log.texts.size());
    EXPECT_EQ(ToUtf8("レディ"), ToUtf8(log.texts[0]));
    EXPECT_EQ(ToUtf8("Writing 2\n圧縮状況... 100%"), ToUtf8(log.texts[1]));
}

TEST(Encoder, AbortLeavesTheTokensSoFarWithoutEndMarker) {
    // The cancel signal arrives with the first progress text (top of token
    // 1002): the run stops at the top of the next token, after 1,002 tokens.
    EngineFiles files;
    const std::string input = RandomBytes(5000, 3);
    TextLog log(IDC_SPLIT_INFO);
    log.cancelAtText = 2;  // "レディ", then the text of token 1002
    files.dialog = &log;
    EncodeRun run = files.Encode(input);
    files.dialog = nullptr;
    ResetSignal(CancelEvent);
    EXPECT_EQ(EncodeResult::Aborted, run.result);
    EXPECT_TRUE(run.closed);

    bool complete = true;
    std::vector<Token> tokens = ReadTokens(run.stream, &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(1002u, tokens.size());
    EncodeRun whole = files.Encode(input);
    EXPECT_EQ(whole.stream.substr(0, run.stream.size() - 1), run.stream.substr(0, run.stream.size() - 1));
}

TEST(Encoder, SignalledBeforeTheFirstTokenWritesNothing) {
    EngineFiles files;
    RequestCancel();
    EncodeRun run = files.Encode("abcabc");
    ResetSignal(CancelEvent);
    EXPECT_EQ(EncodeResult::Aborted, run.result);
    EXPECT_EQ("", Hex(run.stream));
}

TEST(Encoder, TokenAtWindowPositionZeroIsALiteral) {
    // Position 0 is never in the tree: a token that starts there is a literal
    // although the run repeats its byte all along. Tokens of 17 bytes start
    // there only after many windows.
    EngineFiles files;
    EncodeRun run = files.Encode(std::string(70000, 'z'));
    bool complete = false;
    std::vector<Token> tokens = ReadTokens(run.stream, &complete);
    ASSERT_TRUE(complete);
    bool sawPositionZero = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::End) break;
        uint64_t position = (1 + t.produced) % 4096;
        if (position == 0) {
            sawPositionZero = true;
            EXPECT_EQ(Token::Literal, t.kind) << "at output offset " << t.produced;
        }
        if (t.kind == Token::Copy) {
            // A copy reaches back 1 to 4079 positions.
            uint32_t back = static_cast<uint32_t>((position - t.value + 4096) % 4096);
            EXPECT_GE(back, 1u);
            EXPECT_LE(back, 4079u);
        }
    }
    EXPECT_TRUE(sawPositionZero);
}

}  // namespace
