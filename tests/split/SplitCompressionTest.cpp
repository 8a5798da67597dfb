// The split engine's compression phase: when the compressed form is kept
// (only a complete stream that is smaller), what the labels and the message
// say, the encoder's pause, the abort while compressing, and the real
// compression engine end to end.
#include <gtest/gtest.h>

#include "core/DialogConstants.h"
#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/Decoder.h"
#include "resources/resource.h"
#include "tests/split/SplitExpectedTexts.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/TestText.h"

namespace {

// Each row scripts the encoder through the global gCompression and runs a whole job. The job
// succeeds in every row; kept decides whether the pieces and the manifest must hold the encoder's
// output or the untouched source.
TEST_F(SplitTest, KeepsOnlyACompleteSmallerCompressedStream) {
    struct Case {
        const char* what;
        size_t packed;  // bytes the encoder writes, for a source of 1,000,000
        EncodeResult result;
        bool closeOk;
        bool kept;
    };
    const Case cases[] = {
        {"complete and smaller", 250000, EncodeResult::Completed, true, true},
        {"complete, one byte smaller", 999999, EncodeResult::Completed, true, true},
        {"complete, as long as the source", 1000000, EncodeResult::Completed, true, false},
        {"complete, longer", 1000001, EncodeResult::Completed, true, false},
        // Streams cut short are smaller, yet never complete sets.
        {"the close failed to write", 250000, EncodeResult::Completed, false, false},
        {"a write failed", 250000, EncodeResult::WriteFailed, true, false},
        {"no pools: nothing written", 0, EncodeResult::NoPools, true, false},
        {"a guarded step dumped", 250000, EncodeResult::HandlerRan, true, false},
    };
    // Exactly 1,000,000 bytes, so that the packed sizes 999999, 1000000 and 1000001 fall just
    // below, on and just above the limit for keeping.
    const std::string source = Noise(1000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New drives for each row, so that pieces or work files of the row before can't satisfy or
        // spoil the checks on their contents.
        ScratchDrive target('T'), temp('W');
        RecordingJobDialog dialog;
        source_.Write("X.BIN", source);
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, true);
        // The script is global: without the reset, values set by an earlier row or test would
        // carry over into this job.
        gCompression = ScriptedCompression{};
        gCompression.output = Noise(c.packed, 5);
        gCompression.result = c.result;
        gCompression.closeOk = c.closeOk;

        ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        const std::string& stream = c.kept ? gCompression.output : source;
        // Rounds up to whole pieces of 700,000: 250000 bytes give 1 piece, while 999999 bytes, or
        // the source's 1,000,000, give 2.
        uint32_t pieces = static_cast<uint32_t>((stream.size() + 699999) / 700000);
        EXPECT_EQ(ToUtf8(ManifestBytes("X.BIN", stream.size(), c.kept ? 1 : 0, PieceNames("X.BIN", pieces))),
                  ToUtf8(target.Read("X.MKD")));
        ExpectPieces(target, "X.BIN", stream, 700000);
        EXPECT_TRUE(temp.List().empty()) << "the compressed work file goes with the job's folder";
        EXPECT_EQ(c.kept ? 1u : 0u, dialog.TextsOf(IDC_SPLIT_PACKED_SIZE).size());
        // A kept stream adds the message about the finished compression before the closing one; a
        // dropped stream leaves the closing message alone.
        EXPECT_EQ(c.kept ? 2u : 1u, dialog.Messages().size());
        EXPECT_EQ(Expected::kStatusCompressing, dialog.TextsOf(IDC_SPLIT_STATUS).at(0));
        EXPECT_EQ(Expected::kInfoCompressing, dialog.TextsOf(IDC_SPLIT_INFO).at(0));
    }
}

// Label, ratio and message must agree on one percentage. For 333333 of 1000000 the kept share
// rounds down to 33, so 67% is shown; 1 of 3 bytes gives the same.
TEST_F(SplitTest, ShowsTheSizesAndTheSavingOfTheKeptForm) {
    struct Case {
        size_t source, packed;
        const char* label;
        const char* ratio;
        const char* message;
    };
    const Case cases[] = {
        {1000000, 250000, "250000Byte", "75%", "元のﾌｧｲﾙｻｲｽﾞ 1000000 圧縮後のｻｲｽﾞ 250000 圧縮率 75%"},
        // The saving is 100 minus the rounded-down share: 33.3 % kept saves 67 %.
        {1000000, 333333, "333333Byte", "67%", "元のﾌｧｲﾙｻｲｽﾞ 1000000 圧縮後のｻｲｽﾞ 333333 圧縮率 67%"},
        {3, 1, "1Byte", "67%", "元のﾌｧｲﾙｻｲｽﾞ 3 圧縮後のｻｲｽﾞ 1 圧縮率 67%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDrive target('T'), temp('W');
        RecordingJobDialog dialog;
        source_.Write("X.BIN", Noise(c.source));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 4, true);
        // The rows below set the output alone, so they rely on a fresh script standing for a
        // complete run whose close succeeds.
        gCompression = ScriptedCompression{};
        gCompression.output = Noise(c.packed, 3);

        ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<std::string>{c.label}, dialog.TextsOf(IDC_SPLIT_PACKED_SIZE));
        EXPECT_EQ(std::vector<std::string>{c.ratio}, dialog.TextsOf(IDC_SPLIT_RATIO));
        // Stops the row here if the count is wrong, as the next line indexes the list. The
        // compression message is the first of the two.
        ASSERT_EQ(2u, dialog.Messages().size());
        EXPECT_EQ(RecMessage(c.message, "ﾌｧｲﾙ圧縮終了", kMbOk), dialog.Messages()[0]);
    }
}

TEST_F(SplitTest, EncodesFastWithoutPausesWhenTicked) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        ScratchDrive target('T');
        RecordingJobDialog dialog;
        source_.Write("X.BIN", Noise(1000));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, true, fast);
        gCompression = ScriptedCompression{};
        // Longer than the 1000-byte source, so the stream is dropped, but the pause handed to the
        // encoder is recorded all the same.
        gCompression.output = Noise(2000);
        ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        // The braces build a list of one element, the pause itself, so this also checks that the
        // encoder ran once. Parentheses would make the number a length: no elements, or two zeros.
        EXPECT_EQ(std::vector<uint32_t>{fast ? 0u : 2u}, gCompression.pauses);
    }
}

// The scripted encoder leaves 1000 bytes, far fewer than the source, and then reports the abort.
// Size alone would favour keeping them, so the empty target shows that the ending decides.
TEST_F(SplitTest, AbortWhileCompressingDeletesTheWorkFileAndCutsNothing) {
    source_.Write("X.BIN", Noise(1000000));
    Choose("S:\\X.BIN", "T:\\X.MKD", 0, true);
    gCompression.output = Noise(1000);
    gCompression.result = EncodeResult::Aborted;
    gCompression.requestCancel = true;

    EXPECT_EQ(SplitEnding::Aborted, Run());
    EXPECT_EQ(std::vector<DialogRecord>{RecMessage("処理放棄が押されました...\n元に復元します...\n", "警告", kMbIconError)},
              dialog_.Messages());
    EXPECT_TRUE(temp_.List().empty());
    EXPECT_TRUE(target_.List().empty());
    // After an abort the job must still close the dialog, and as its last operation.
    EXPECT_EQ(RecEnd(), dialog_.Records().back());
}

// The real compression engine: the kept stream's pieces, joined and
// expanded, give back the source.
TEST_F(SplitTest, RealEncoderStreamExpandsBackToTheSource) {
    std::string text;
    // The number wraps at 977, so the lines repeat and the text packs well, while its length
    // passes two pieces of 700,000.
    for (int i = 0; text.size() < 1500000; ++i) text += "line " + std::to_string(i % 977) + " of a compressible text\n";
    source_.Write("TEXT.TXT", text);
    Choose("S:\\TEXT.TXT", "T:\\TEXT.MKD", 0, true, true);

    ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog_, platform_, pause_, kProgramJobSignals));
    std::string joined;
    // Three names are enough for any kept stream, since it is shorter than the text of just over
    // 1,500,000 bytes. Names past the real last piece must add nothing to the joined bytes.
    for (const std::string& name : PieceNames("TEXT.TXT", 3)) joined += target_.Read(name);
    ASSERT_LT(joined.size(), text.size());
    // Has to come before JOINED and EXPANDED are written to the same drive below.
    EXPECT_TRUE(temp_.List().empty()) << "no copy of the data is left in the temporary directory";
    // The length and the piece count are both worked out from the joined bytes, so a missing or
    // short piece would make the manifest differ.
    EXPECT_EQ(ToUtf8(ManifestBytes("TEXT.TXT", joined.size(), 1,
                                   PieceNames("TEXT.TXT", static_cast<uint32_t>((joined.size() + 699999) / 700000)))),
              ToUtf8(target_.Read("TEXT.MKD")));

    temp_.Write("JOINED", joined);
    BitStream* bits = OpenBitReader(platform_, "W:\\JOINED");
    ASSERT_NE(nullptr, bits);
    FILE* out = SystemPlatform().OpenStream("W:\\EXPANDED", "wb");
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(DecodeResult::Completed, DecodeFromBitStream(bits, out, QuietCoderHooks(platform_)));
    EXPECT_TRUE(CloseBitReader(bits));
    // Closing flushes the buffered output; reading EXPANDED before this could miss its last bytes.
    std::fclose(out);
    EXPECT_TRUE(temp_.Read("EXPANDED") == text);
}

}  // namespace
