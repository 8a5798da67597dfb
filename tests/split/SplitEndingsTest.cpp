// The split engine's endings other than success: errors before and during
// the cut, the limits checked before anything is written, failed moves, the
// abort button in the cut, the disk prompts on scripted free space and the
// declined exchange; each with its message and the files it leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "core/DialogConstants.h"
#include "core/JobSettings.h"
#include "manifest/ManifestFile.h"
#include "resources/resource.h"
#include "tests/split/SplitExpectedTexts.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/TestText.h"

namespace {

using Names = std::vector<std::string>;

std::string Header(const std::string& name, uint64_t length) {
    return ManifestBytes(name, length, 0, {});
}

// Free space answered from a list, one value a query; afterwards plenty.
void ScriptFreeSpace(ScriptedPlatform& platform, std::deque<uint32_t> freeKiB) {
    auto queue = std::make_shared<std::deque<uint32_t>>(std::move(freeKiB));
    platform.diskFree = [queue](const char*, DiskFigures* f) {
        uint32_t kib = 1u << 20;
        if (!queue->empty()) {
            kib = queue->front();
            queue->pop_front();
        }
        *f = {2, 512, kib, 1u << 21};
        return true;
    };
}

TEST_F(SplitTest, ReportsErrorsBeforeAndDuringTheCut) {
    struct Case {
        const char* what;
        uint64_t length;          // of S:\X.BIN; ~0 for no source
        bool compress;
        const char* blockedWork;  // a directory in the place of this work file
        const char* text;
        const char* caption;
        unsigned flags;
        Names temp;               // files left in the temporary directory
        std::string manifestWork; // its content, when it is left
    };
    const uint64_t none = ~uint64_t{0};
    const Case cases[] = {
        {"no source", none, false, nullptr, Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk, {}, ""},
        {"no source, compression ticked", none, true, nullptr, Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk, {}, ""},
        {"empty source", 0, false, nullptr, Expected::kReadFailed, Expected::kCaptionFileOpenError, kMbIconError, {"-QUENLO.TMP"},
         Header("X.BIN", 0)},
        {"manifest work file cannot be created", 5, false, "-QUENLO.TMP", Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk,
         {"-QUENLO.TMP"}, ""},
        {"single piece cannot be created", 5, false, "-QUENLO_TMP.000", Expected::kCannotOpen, Expected::kCaptionFileOpenError,
         kMbIconError, {"-QUENLO.TMP", "-QUENLO_TMP.000"}, Header("X.BIN", 5)},
        {"second whole piece cannot be created", 2100000, false, "-QUENLO_TMP.001", Expected::kCuttingFileFailed,
         Expected::kCaptionFileOpenError, kMbIconError, {"-QUENLO.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001"},
         ManifestBytes("X.BIN", 2100000, 0, {"X.BIN-000.DAT"})},
        {"last, shorter piece cannot be created", 700001, false, "-QUENLO_TMP.001", Expected::kCuttingFileFailed,
         Expected::kCaptionFileOpenError, kMbIconError, {"-QUENLO.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001"},
         ManifestBytes("X.BIN", 700001, 0, {"X.BIN-000.DAT"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        if (c.length != none) source.Write("X.BIN", Noise(c.length));
        if (c.blockedWork) {
            ASSERT_EQ(0, mkdir(temp.HostPath(c.blockedWork).c_str(), 0755));
        }
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, c.compress);

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, c.caption, c.flags)}, dialog.Messages())
            << Describe(dialog.Messages().at(0));
        EXPECT_EQ(c.temp, temp.List());
        if (!c.manifestWork.empty()) {
            EXPECT_EQ(ToUtf8(c.manifestWork), ToUtf8(temp.Read("-QUENLO.TMP")));
        }
        EXPECT_TRUE(target.List().empty());
        EXPECT_EQ(1, dialog.EndCount());
        EXPECT_EQ(RecEnd(), dialog.Records().back());
    }
}

// What the manifest cannot hold or a path cannot take is refused before
// anything is written; names at the limit still pass and read back.
TEST_F(SplitTest, RefusesSourcesAndNamesBeyondTheLimitsBeforeWriting) {
    struct Case {
        const char* what;
        std::string name;  // under S:
        uint64_t length;   // sparse
        const char* text;  // null: accepted
    };
    const std::string n215(215, 'N');
    const Case cases[] = {
        {"4 GiB is one byte too many", "BIG.BIN", 4294967296ull, Expected::kSourceTooLarge},
        {"a piece path of 256 characters", std::string(241, 'L') + ".BIN", 10, Expected::kPathTooLong},
        {"a piece path of 255 characters", std::string(240, 'L') + ".BIN", 10, Expected::kNameNotRecordable},
        {"header field 1 and 2 of 224 bytes", n215 + "1.BIN", 1000, Expected::kNameNotRecordable},
        {"header field 1 and 2 of 223 bytes", n215 + ".BIN", 1000, nullptr},
        {"a double quote in the name", "A\"B.BIN", 1000, Expected::kNameNotRecordable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        FILE* f = std::fopen(source.HostPath(c.name).c_str(), "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(0, ftruncate(fileno(f), static_cast<off_t>(c.length)));
        std::fclose(f);
        Choose(dialog, "S:\\" + c.name, "T:\\X.MKD", 4, true);
        gCompression = ScriptedCompression{};
        gCompression.output = std::string(2000, 'x');  // not smaller: the source is cut

        SplitEnding ending = RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor());
        if (!c.text) {
            EXPECT_EQ(SplitEnding::Success, ending);
            FILE* manifest = std::fopen(target.HostPath("X.MKD").c_str(), "rb");
            ASSERT_NE(nullptr, manifest);
            ManifestContents contents;
            EXPECT_EQ(ManifestResult::Complete, ReadWholeManifest(manifest, &contents));
            std::fclose(manifest);
            EXPECT_EQ(c.name, contents.sourceName);
            EXPECT_EQ(c.length, contents.storedLength);
            EXPECT_EQ(c.name + "-000.DAT", contents.pieceNames.at(0));
            continue;
        }
        EXPECT_EQ(SplitEnding::Failed, ending);
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, Expected::kCaptionError, kMbIconError)}, dialog.Messages());
        EXPECT_EQ(0, gCompression.opens) << "nothing is compressed";
        EXPECT_TRUE(temp.List().empty());
        EXPECT_TRUE(target.List().empty());
    }
}

TEST_F(SplitTest, ReportsAFailedMoveAndLeavesWhatWasNotMoved) {
    struct Case {
        const char* what;
        uint64_t length;
        const char* failingTarget;
        const char* text;
        const char* caption;
        Names target;
        Names temp;
    };
    const Case cases[] = {
        {"several pieces, the manifest", 1400001, "T:\\X.MKD", Expected::kTransferFailed, Expected::kCaptionFileOpenError, {},
         {"-QUENLO.TMP", "-QUENLO_SFV.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001", "-QUENLO_TMP.002"}},
        {"several pieces, the checksum file", 1400001, "T:\\X.SFV", Expected::kTransferFailed, Expected::kCaptionFileOpenError,
         {"X.MKD"}, {"-QUENLO_SFV.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001", "-QUENLO_TMP.002"}},
        {"several pieces, piece 001", 1400001, "T:\\X.BIN-001.DAT", Expected::kPieceTransferFailed, Expected::kCaptionFileError,
         {"X.BIN-000.DAT", "X.MKD", "X.SFV"}, {"-QUENLO_TMP.001", "-QUENLO_TMP.002"}},
        {"one piece, the piece", 10, "T:\\X.BIN-000.DAT", Expected::kTransferFailed, Expected::kCaptionFileOpenError, {},
         {"-QUENLO.TMP", "-QUENLO_SFV.TMP", "-QUENLO_TMP.000"}},
        {"one piece, the manifest after it", 10, "T:\\X.MKD", Expected::kTransferFailed, Expected::kCaptionFileOpenError,
         {"X.BIN-000.DAT"}, {"-QUENLO.TMP", "-QUENLO_SFV.TMP"}},
        {"one piece, the checksum file after the manifest", 10, "T:\\X.SFV", Expected::kTransferFailed,
         Expected::kCaptionFileOpenError, {"X.BIN-000.DAT", "X.MKD"}, {"-QUENLO_SFV.TMP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        source.Write("X.BIN", Noise(c.length));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);
        std::string failing = c.failingTarget;
        platform_.allowMove = [failing](const char*, const char* to) { return failing != to; };

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, c.caption, kMbIconError)}, dialog.Messages());
        EXPECT_EQ(c.target, target.List());
        EXPECT_EQ(c.temp, temp.List());
    }
}

// An existing manifest or piece of the same name is replaced.
TEST_F(SplitTest, ReplacesFilesOfTheSameNameAtTheDestination) {
    std::string bytes = Noise(800000);
    source_.Write("X.BIN", bytes);
    target_.Write("X.MKD", "old manifest");
    target_.Write("X.BIN-001.DAT", "old piece");
    Choose("S:\\X.BIN", "T:\\X.MKD", 0);
    ASSERT_EQ(SplitEnding::Success, Run());
    EXPECT_EQ(ManifestBytes("X.BIN", 800000, 0, PieceNames("X.BIN", 2)), target_.Read("X.MKD"));
    ExpectPieces(target_, "X.BIN", bytes, 700000);
}

// The abort button is noticed at the pause before each cutting step and
// after a Retry; the work files made so far are deleted, 100 ms apart.
TEST_F(SplitTest, AbortInTheCutDeletesTheWorkFiles) {
    struct Case {
        const char* what;
        uint64_t length;
        int abortAtPause;
        bool abortAtDiskPrompt;
        bool compressKept;
        int deletions;  // pieces i..0 and the manifest work file
    };
    const Case cases[] = {
        {"before the first piece", 2100000, 1, false, false, 2},
        {"before the second piece", 2100000, 2, false, false, 3},
        {"before the third piece", 2100000, 3, false, false, 4},
        {"before a single piece", 10, 1, false, false, 2},
        {"at a Retry of the disk prompt", 2100000, 0, true, false, 2},
        {"with the compressed form kept", 2100000, 2, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        AbortingPlatform platform;
        platform.abortAtPause = c.abortAtPause;
        std::string bytes(c.length, 'a');
        source.Write("X.BIN", bytes);
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, c.compressKept);
        gCompression = ScriptedCompression{};
        gCompression.output = Noise(c.length * 3 / 4);  // three pieces when kept
        if (c.abortAtDiskPrompt) {
            ScriptFreeSpace(platform, {0});
            dialog.onMessage = [](const DialogRecord&) {
                RequestCancel();  // pressed while the prompt is open
                return kIdRetry;
            };
        }

        EXPECT_EQ(SplitEnding::Aborted, RunSplitJob(settings_, dialog, platform, pause_, kProgramJobSignals, ScriptedCompressor()));
        std::vector<DialogRecord> messages = dialog.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(RecMessage(Expected::kAbortDuringCut, Expected::kCaptionWarning, kMbIconError), messages.back());
        EXPECT_EQ(Expected::kStatusDeleting, dialog.TextsOf(IDC_SPLIT_STATUS).back());
        std::vector<uint32_t> pauses = platform.Pauses();
        ASSERT_GE(pauses.size(), static_cast<size_t>(c.deletions));
        EXPECT_EQ(std::vector<uint32_t>(c.deletions, 100), std::vector<uint32_t>(pauses.end() - c.deletions, pauses.end()));
        EXPECT_EQ(c.compressKept ? Names{"COMPRESS.$$$"} : Names{}, temp.List());
        EXPECT_TRUE(target.List().empty());
        EXPECT_EQ(1, dialog.EndCount());
    }
}

TEST_F(SplitTest, CuttingPhaseDiskPromptRetriesUntilThereIsRoom) {
    struct Case {
        const char* what;
        const char* targetPath;
        std::deque<uint32_t> freeKiB;  // scripted answers, KiB
        std::deque<int> answers;
        SplitEnding ending;
        std::vector<std::string> prompts;
    };
    const std::string room = "ディスクの容量が足りません。\nリトライしますか?";
    const Case cases[] = {
        {"Retry after room was made", "T:\\X.MKD", {100, 683, 684}, {kIdRetry, kIdRetry}, SplitEnding::Success,
         {room + "102400 T:\\", room + "699392 T:\\"}},
        {"Cancel keeps the work files", "T:\\X.MKD", {100}, {kIdCancel}, SplitEnding::Failed,
         {room + "102400 T:\\"}},
        // A network path has no drive root, so its free space reads 0 every time.
        {"a network path", "\\\\SERVER\\SHARE\\X.MKD", {}, {kIdRetry, kIdRetry, kIdCancel}, SplitEnding::Failed,
         {room + "0 \\\\S", room + "0 \\\\S", room + "0 \\\\S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        ScriptedPlatform platform;
        if (c.targetPath[0] == 'T') ScriptFreeSpace(platform, c.freeKiB);
        dialog.answers = c.answers;
        source.Write("X.BIN", Noise(1400001));
        Choose(dialog, "S:\\X.BIN", c.targetPath, 0);
        pause_ = 3;

        EXPECT_EQ(c.ending, RunSplitJob(settings_, dialog, platform, pause_, kProgramJobSignals, ScriptedCompressor()));
        std::vector<DialogRecord> messages = dialog.Messages();
        ASSERT_GE(messages.size(), c.prompts.size());
        for (size_t k = 0; k < c.prompts.size(); ++k) {
            EXPECT_EQ(RecMessage(c.prompts[k], Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError), messages[k])
                << Describe(messages[k]);
        }
        if (c.ending == SplitEnding::Failed) {
            EXPECT_EQ(c.prompts.size(), messages.size()) << "Cancel ends without a further message";
            // Nothing is deleted: the open piece, its manifest line and the header stay.
            EXPECT_EQ((Names{"-QUENLO.TMP", "-QUENLO_TMP.000"}), temp.List());
            EXPECT_EQ(ManifestBytes("X.BIN", 1400001, 0, {"X.BIN-000.DAT"}), temp.Read("-QUENLO.TMP"));
            EXPECT_TRUE(target.List().empty());
        }
    }
}

// Cancel at the exchange prompt of the moving phase takes back what this job
// put on the disk in the drive, and ends abnormally.
TEST_F(SplitTest, DeclinedExchangeTakesBackThisDisksFilesOnly) {
    struct Case {
        const char* what;
        uint64_t length;
        std::deque<uint32_t> freeKiB;  // the cut's queries first, then the moves'
        std::deque<int> answers;
        Names target;  // left at T:
        Names temp;
    };
    const uint32_t full = 0, plenty = 1u << 20;
    const Case cases[] = {
        {"several pieces, at piece 002", 1400001, {plenty, plenty, plenty, plenty, full}, {kIdCancel},
         {"OLD.TXT"}, {"-QUENLO_TMP.002"}},
        {"several pieces, at piece 000", 1400001, {plenty, plenty, full}, {kIdCancel},
         {"OLD.TXT"}, {"-QUENLO.TMP", "-QUENLO_SFV.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001", "-QUENLO_TMP.002"}},
        // After the Retry at 001 the drive may hold another disk: 000 and the
        // manifest are not touched, 001 and 002 (moved onto the disk now in) are.
        {"several pieces, after a Retry", 2100001, {plenty, plenty, plenty, plenty, full, plenty, plenty, full},
         {kIdRetry, kIdCancel}, {"OLD.TXT", "X.BIN-000.DAT", "X.MKD", "X.SFV"}, {"-QUENLO_TMP.003"}},
        // A set of one piece has moved nothing yet: an older manifest and
        // checksum file of the same name on the disk stay.
        {"one piece", 10, {full}, {kIdCancel}, {"OLD.TXT", "X.MKD", "X.SFV"},
         {"-QUENLO.TMP", "-QUENLO_SFV.TMP", "-QUENLO_TMP.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        ScriptedPlatform platform;
        ScriptFreeSpace(platform, c.freeKiB);
        dialog.answers = c.answers;
        target.Write("OLD.TXT", "a file of the user");
        if (c.length < 700000) target.Write("X.MKD", "an older manifest");
        if (c.length < 700000) target.Write("X.SFV", "an older checksum file");
        source.Write("X.BIN", Noise(c.length));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);

        EXPECT_EQ(SplitEnding::Declined, RunSplitJob(settings_, dialog, platform, pause_, kProgramJobSignals, ScriptedCompressor()));
        const bool several = c.length > 700000;
        std::vector<DialogRecord> expected;
        for (int answer : c.answers) {
            (void)answer;
            expected.push_back(several ? RecMessage(Expected::kExchangeDisk, Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError)
                                       : RecMessage(Expected::kExchangeDisk, Expected::kCaptionDiskFull,
                                                    kMbRetryCancel | kMbIconInformation));
        }
        expected.push_back(RecMessage(Expected::kAbnormalEnd, Expected::kCaptionAbnormalEnd, kMbIconError));
        EXPECT_EQ(expected, dialog.Messages());
        EXPECT_EQ(Expected::kInfoAbnormalEnd, dialog.TextsOf(IDC_SPLIT_INFO).back());
        EXPECT_EQ(c.target, target.List());
        EXPECT_EQ(c.temp, temp.List());
        if (!several) {
            EXPECT_EQ("an older manifest", target.Read("X.MKD"));
            EXPECT_EQ("an older checksum file", target.Read("X.SFV"));
        }
    }
}

}  // namespace
