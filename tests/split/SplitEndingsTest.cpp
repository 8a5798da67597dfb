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
#include "platform/posix/DriveTable.h"
#include "resources/resource.h"
#include "tests/split/SplitExpectedTexts.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/TestText.h"

namespace {

using Names = std::vector<std::string>;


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
        const char* refusedWork;  // the work file whose creation fails
        const char* text;
        const char* caption;
        unsigned flags;
    };
    const uint64_t none = ~uint64_t{0};
    const Case cases[] = {
        {"no source", none, false, nullptr, Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk},
        {"no source, compression ticked", none, true, nullptr, Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk},
        {"empty source", 0, false, nullptr, Expected::kReadFailed, Expected::kCaptionFileOpenError, kMbIconError},
        {"manifest work file cannot be created", 5, false, "-QUENLO.TMP", Expected::kCannotOpen, Expected::kCaptionFileOpenError, kMbOk},
        {"single piece cannot be created", 5, false, "-QUENLO_TMP.000", Expected::kCannotOpen, Expected::kCaptionFileOpenError,
         kMbIconError},
        {"second whole piece cannot be created", 2100000, false, "-QUENLO_TMP.001", Expected::kCuttingFileFailed,
         Expected::kCaptionFileOpenError, kMbIconError},
        {"last, shorter piece cannot be created", 700001, false, "-QUENLO_TMP.001", Expected::kCuttingFileFailed,
         Expected::kCaptionFileOpenError, kMbIconError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        if (c.length != none) source.Write("X.BIN", Noise(c.length));
        std::string refused = c.refusedWork ? c.refusedWork : "";
        platform_.allowOpen = [refused](const char* path, const char*) {
            std::string p = path;
            return refused.empty() || p.size() < refused.size() ||
                   p.compare(p.size() - refused.size(), refused.size(), refused) != 0;
        };
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, c.compress);

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, c.caption, c.flags)}, dialog.Messages())
            << Describe(dialog.Messages().at(0));
        // The work files made so far go with the job's folder: none serves the user.
        EXPECT_EQ(Names{}, temp.List());
        EXPECT_TRUE(target.List().empty());
        EXPECT_EQ(1, dialog.EndCount());
        EXPECT_EQ(RecEnd(), dialog.Records().back());
    }
    platform_.allowOpen = nullptr;
}

// Work files live in the job's own folder: whatever stands in the temporary
// directory under their names (a file, a folder, a link) is neither used nor touched.
TEST_F(SplitTest, NamesPlantedInTheTemporaryDirectoryAreNotFollowed) {
    source_.Write("X.BIN", Noise(1400001));
    for (const char* name : {"COMPRESS.$$$", "-QUENLO.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001"}) {
        temp_.Write(name, "planted");
    }
    temp_.MakeDirectory("-QUENLO_TMP.002");
    Choose("S:\\X.BIN", "T:\\X.MKD", 0, true);
    gCompression.output = Noise(100000, 3);

    ASSERT_EQ(SplitEnding::Success, Run());
    ExpectPieces(target_, "X.BIN", gCompression.output, 700000);
    for (const char* name : {"COMPRESS.$$$", "-QUENLO.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001"}) {
        EXPECT_EQ("planted", temp_.Read(name)) << name;
    }
    EXPECT_EQ((Names{"-QUENLO.TMP", "-QUENLO_TMP.000", "-QUENLO_TMP.001", "-QUENLO_TMP.002", "COMPRESS.$$$"}),
              temp_.List());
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

// A move that fails takes back what the job moved onto the disk, so that no
// manifest is left beside pieces that are not its own; the work files go
// with the job's folder.
TEST_F(SplitTest, ReportsAFailedMoveAndTakesBackWhatItMoved) {
    struct Case {
        const char* what;
        uint64_t length;
        const char* failingTarget;
        const char* text;
        const char* caption;
        bool olderSet;  // an older set of three pieces lies at the destination
        Names target;   // left at the destination: only the older set's files never replaced
    };
    const Case cases[] = {
        {"several pieces, the manifest", 1400001, "T:\\X.MKD", Expected::kTransferFailed, Expected::kCaptionFileOpenError, false, {}},
        {"several pieces, the checksum file", 1400001, "T:\\X.SFV", Expected::kTransferFailed, Expected::kCaptionFileOpenError, false, {}},
        {"several pieces, piece 001", 1400001, "T:\\X.BIN-001.DAT", Expected::kPieceTransferFailed, Expected::kCaptionFileError, false,
         {}},
        {"one piece, the piece", 10, "T:\\X.BIN-000.DAT", Expected::kTransferFailed, Expected::kCaptionFileOpenError, false, {}},
        {"one piece, the manifest after it", 10, "T:\\X.MKD", Expected::kTransferFailed, Expected::kCaptionFileOpenError, false, {}},
        {"one piece, the checksum file after the manifest", 10, "T:\\X.SFV", Expected::kTransferFailed, Expected::kCaptionFileOpenError,
         false, {}},
        {"over an older set, piece 001", 1400001, "T:\\X.BIN-001.DAT", Expected::kPieceTransferFailed, Expected::kCaptionFileError, true,
         {"X.BIN-001.DAT", "X.BIN-002.DAT"}},
        {"over an older set, one piece, the manifest", 10, "T:\\X.MKD", Expected::kTransferFailed, Expected::kCaptionFileOpenError, true,
         {"X.BIN-001.DAT", "X.BIN-002.DAT", "X.MKD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        source.Write("X.BIN", Noise(c.length));
        if (c.olderSet) {
            target.Write("X.MKD", "old manifest");
            for (const std::string& name : PieceNames("X.BIN", 3)) target.Write(name, "old " + name);
            dialog.answers = {kIdOk};
        }
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);
        std::string failing = c.failingTarget;
        platform_.allowMove = [failing](const char*, const char* to) { return failing != to; };

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(RecMessage(c.text, c.caption, kMbIconError), dialog.Messages().back());
        EXPECT_EQ(c.target, target.List());
        for (const std::string& name : target.List()) {
            EXPECT_EQ(name == "X.MKD" ? "old manifest" : "old " + name, target.Read(name)) << "never replaced";
        }
        EXPECT_EQ(Names{}, temp.List());
    }
    platform_.allowMove = nullptr;
}

// A manifest of the same name at the destination: the split asks before it
// writes anything, and replaces the older set only when told to.
TEST_F(SplitTest, AsksBeforeReplacingAnOlderSet) {
    for (int answer : {kIdOk, kIdCancel}) {
        SCOPED_TRACE(answer == kIdOk ? "OK" : "Cancel");
        ScratchDrive target('T'), temp('W');
        RecordingJobDialog dialog;
        std::string bytes = Noise(800000);
        source_.Write("X.BIN", bytes);
        target.Write("X.MKD", "old manifest");
        target.Write("X.BIN-001.DAT", "old piece");
        dialog.answers = {answer};
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0, true);
        gCompression = ScriptedCompression{};
        gCompression.output = Noise(1000000, 8);

        SplitEnding ending = RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor());
        ASSERT_FALSE(dialog.Messages().empty());
        EXPECT_EQ(RecMessage("保存先に同名のﾌｧｲﾙ構成情報ﾌｧｲﾙが存在します...\n上書きしますか?", "警告",
                             kMbOkCancel | kMbIconWarning),
                  dialog.Messages().front());
        if (answer == kIdOk) {
            EXPECT_EQ(SplitEnding::Success, ending);
            EXPECT_EQ(ManifestBytes("X.BIN", 800000, 0, PieceNames("X.BIN", 2)), target.Read("X.MKD"));
            ExpectPieces(target, "X.BIN", bytes, 700000);
        } else {
            EXPECT_EQ(SplitEnding::Failed, ending);
            EXPECT_EQ(1u, dialog.Messages().size()) << "the job ends quietly";
            EXPECT_EQ(0, gCompression.opens) << "nothing is written, not even the compressed work file";
            EXPECT_EQ("old manifest", target.Read("X.MKD"));
            EXPECT_EQ("old piece", target.Read("X.BIN-001.DAT"));
            EXPECT_EQ((Names{"X.BIN-001.DAT", "X.MKD"}), target.List());
        }
        EXPECT_EQ(Names{}, temp.List());
    }
}

// Before anything is written: a manifest path that is the source itself,
// also through another drive bound to its directory, and paths that name no
// regular file.
TEST_F(SplitTest, RefusesPathsThatAreTheSourceOrNoFile) {
    struct Case {
        const char* what;
        const char* sourcePath;
        const char* targetPath;
        const char* text;
    };
    const Case cases[] = {
        {"the manifest is the source", "S:\\A.MKD", "S:\\A.MKD", "分割するﾌｧｲﾙ自身には保存できません..."},
        {"the manifest is the source through another drive", "S:\\A.MKD", "U:\\A.MKD",
         "分割するﾌｧｲﾙ自身には保存できません..."},
        {"the manifest is a folder", "S:\\A.BIN", "T:\\DIR.MKD", "ﾌｫﾙﾀﾞが指定されています...\n通常のﾌｧｲﾙではありません"},
        {"the source is a folder", "T:\\DIR.MKD", "T:\\B.MKD", "ﾌｫﾙﾀﾞが指定されています...\n通常のﾌｧｲﾙではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        source.Write("A.MKD", "the user's data");
        source.Write("A.BIN", "the user's data");
        target.MakeDirectory("DIR.MKD");
        ASSERT_TRUE(BindDrive('U', source.HostPath("")));
        RecordingJobDialog dialog;
        dialog.answers = {kIdOk};
        Choose(dialog, c.sourcePath, c.targetPath, 0, true);

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, "ｴﾗｰ", kMbIconError)}, dialog.Messages());
        EXPECT_EQ("the user's data", source.Read("A.MKD"));
        EXPECT_EQ((Names{"A.BIN", "A.MKD"}), source.List());
        EXPECT_EQ(Names{"DIR.MKD"}, target.List());
        EXPECT_EQ(Names{}, temp.List());
        EXPECT_EQ(0, gCompression.opens);
        UnbindDrive('U');
    }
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
        EXPECT_EQ(Names{}, temp.List()) << "the compressed work file goes with the job's folder";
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
        {"Cancel", "T:\\X.MKD", {100}, {kIdCancel}, SplitEnding::Failed,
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
            // The half-made work files serve nobody: they go with the job's folder.
            EXPECT_EQ(Names{}, temp.List());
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
        Names temp;    // kept for the user in the job's folder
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
        const bool olderSet = c.length < 700000;
        if (olderSet) {
            target.Write("X.MKD", "an older manifest");
            target.Write("X.SFV", "an older checksum file");
            dialog.answers.push_front(kIdOk);  // replace it
        }
        source.Write("X.BIN", Noise(c.length));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);

        EXPECT_EQ(SplitEnding::Declined, RunSplitJob(settings_, dialog, platform, pause_, kProgramJobSignals, ScriptedCompressor()));
        const bool several = c.length > 700000;
        std::vector<DialogRecord> expected;
        if (olderSet) expected.push_back(RecMessage(Expected::kOverwriteSet, Expected::kCaptionWarning, kMbOkCancel | kMbIconWarning));
        for (int answer : c.answers) {
            (void)answer;
            expected.push_back(several ? RecMessage(Expected::kExchangeDisk, Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError)
                                       : RecMessage(Expected::kExchangeDisk, Expected::kCaptionDiskFull,
                                                    kMbRetryCancel | kMbIconInformation));
        }
        expected.push_back(RecMessage(Expected::kAbnormalEnd, Expected::kCaptionAbnormalEnd, kMbIconError));
        EXPECT_EQ(expected, dialog.Messages());
        // The pieces not moved stay in the job's folder, which the information line names.
        std::vector<std::string> info = dialog.TextsOf(IDC_SPLIT_INFO);
        ASSERT_GE(info.size(), 2u);
        EXPECT_EQ(Expected::kInfoAbnormalEnd, info[info.size() - 2]);
        EXPECT_EQ("作業ﾌｧｲﾙを" + platform.LastJobFolder() + "に残しました", info.back());
        EXPECT_EQ(c.target, target.List());
        EXPECT_EQ(c.temp, temp.KeptJobFiles());
        if (!several) {
            EXPECT_EQ("an older manifest", target.Read("X.MKD"));
            EXPECT_EQ("an older checksum file", target.Read("X.SFV"));
        }
    }
}

}  // namespace
