// Split then restore, on the real engines and real files: every medium, with
// and without compression (kept, and not smaller), gives back the same bytes.
// The compressed sources stay small: under Wine the encoder's poll of the
// cancel event costs a server round trip per token. Large compressed sets
// over several pieces go through the command line in RestoreCliTest.cpp.
#include "tests/restore/RestoreTestSupport.h"

#include "split/SplitEngine.h"

namespace {

// Text-like bytes: words from a small vocabulary, so that compression is kept.
std::string Words(size_t length, unsigned seed) {
    static const char* const kWords[] = {"piece ", "disk ", "manifest ", "restore ", "split ", "floppy ",
                                         "\xB1\xB2\xB3 ", "\x83\x5C\x83\x74\x83\x67 ", "0123 ", "\r\n"};
    std::string text;
    uint32_t x = seed * 2654435761u + 7;
    while (text.size() < length) {
        x = x * 1103515245u + 12345;
        text += kWords[(x >> 16) % 10];
    }
    text.resize(length);
    return text;
}

class RoundTrip : public RestoreTest {
protected:
    ScratchDrive source{'S'};

    // Splits S:\MOVIE.MPG into Q:\MOVIE.MKD, then restores it into Q:\MOVIE.MPG.
    void SplitAndRestore(const std::string& bytes, int mediaIndex, bool compress, bool expectCompressed) {
        source.Write("MOVIE.MPG", bytes);
        JobSettings split{};
        std::strcpy(split.sourcePath, source.Path("MOVIE.MPG").c_str());
        std::strcpy(split.targetPath, set.Path("MOVIE.MKD").c_str());
        split.mediaIndex = mediaIndex;
        RecordingJobDialog splitDialog;
        splitDialog.checked[1032] = compress;
        splitDialog.checked[1033] = true;  // fast: no pause after each progress text of the encoder
        ResetSignal(CancelEvent);
        ASSERT_EQ(SplitEnding::Success, RunSplitJob(split, splitDialog, platform, 0, kProgramJobSignals));

        FILE* manifest = platform.OpenStream(set.Path("MOVIE.MKD").c_str(), "rb");
        ASSERT_NE(nullptr, manifest);
        ManifestContents contents;
        ASSERT_EQ(ManifestResult::Complete, ReadWholeManifest(manifest, &contents));
        std::fclose(manifest);
        EXPECT_EQ(expectCompressed ? 1 : 0, contents.compressedFlag);
        const uint32_t pieceSize = MediaSize[mediaIndex].pieceSize;
        EXPECT_EQ((contents.storedLength + pieceSize - 1) / pieceSize, contents.pieceNames.size());

        RecordingJobDialog restoreDialog;
        EXPECT_EQ(1, Run("MOVIE.MKD", restoreDialog));
        std::vector<DialogRecord> messages = restoreDialog.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(Expected::kSuccess, messages.back().text) << Describe(messages.back());
        EXPECT_TRUE(set.Read("MOVIE.MPG") == bytes) << "restored bytes differ";
        EXPECT_FALSE(temp.Exists("EXPAND.$$$"));
        // The next row starts from an empty destination.
        for (const std::string& name : set.List()) std::remove(set.HostPath(name).c_str());
    }
};

TEST_F(RoundTrip, EveryMediumWithoutCompression) {
    for (int media = 0; media < kMediaCount; ++media) {
        const uint32_t p = MediaSize[media].pieceSize;
        SCOPED_TRACE(MediaSize[media].pieceSize);
        struct Case {
            const char* what;
            size_t length;
        };
        const Case cases[] = {{"S < P", p / 3}, {"S = P", p}, {"S = 2P + r", 2 * size_t(p) + 777}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SplitAndRestore(Pattern(c.length, media + 1), media, false, false);
        }
    }
}

TEST_F(RoundTrip, EveryMediumWithCompression) {
    for (int media = 0; media < kMediaCount; ++media) {
        SCOPED_TRACE(MediaSize[media].pieceSize);
        SplitAndRestore(Words(200000 + 777, media + 1), media, true, true);
    }
}

// Compression ticked but the stream not smaller: the source itself is cut.
TEST_F(RoundTrip, CompressionNotSmaller) {
    SplitAndRestore(Pattern(100000, 3), 2, true, false);
}

TEST_F(RoundTrip, OneByteAndTiny) {
    for (size_t length : {size_t(1), size_t(2), size_t(17)}) {
        SCOPED_TRACE(length);
        SplitAndRestore(Pattern(length, 5), 1, false, false);
        SplitAndRestore(std::string(length, 'a'), 1, true, length > 2);
    }
}

}  // namespace
