// Full disks for real: the destination T: (and, for the write failures, the
// temporary directory W:) on tmpfs file systems of 1440 KiB, as small as a
// floppy disk. The disk prompts of the cutting and the moving phase are
// answered Retry after room was made or the "disk" was exchanged (T: bound to
// a second tmpfs), or Cancel; sets of one piece and of several. Skipped with
// the reason where a tmpfs cannot be mounted (it needs root).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/DialogConstants.h"
#include "platform/posix/DriveTable.h"
#include "tests/core/TmpfsMount.h"
#include "tests/split/SplitExpectedTexts.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/HostFile.h"

namespace {

using Names = std::vector<std::string>;

// A file of `length` bytes of noise at host path `path`.
void WriteNoise(const std::string& path, size_t length) {
    ASSERT_TRUE(WriteHostFile(path, Noise(length, 99))) << path;
}

const std::string kRoomPrompt = "ディスクの容量が足りません。\nリトライしますか?";

class SplitFloppyTest : public SplitTest {
protected:
    void SetUp() override {
        SplitTest::SetUp();
        for (auto* disk : {&disk1_, &disk2_}) {
            *disk = std::make_unique<TmpfsMount>("1440k");
            if (!(*disk)->Mounted()) GTEST_SKIP() << (*disk)->Reason();
        }
        BindDrive('T', disk1_->Directory());
    }

    std::string OnDisk1(const std::string& name) const { return disk1_->Directory() + "/" + name; }
    std::string OnDisk2(const std::string& name) const { return disk2_->Directory() + "/" + name; }

    // The free space a prompt shows for disk 1 right now.
    std::string FreeOnDisk1() const {
        DiskFigures f{};
        SystemPlatform().DiskFreeSpace("T:\\", &f);
        return std::to_string(static_cast<uint64_t>(f.freeClusters) * f.sectorsPerCluster * f.bytesPerSector);
    }

    std::unique_ptr<TmpfsMount> disk1_, disk2_;
};

// Four pieces of 700,000 bytes and less: disk 1 takes the manifest, its
// checksum file and two pieces, then the disk is exchanged and disk 2 takes
// the rest. The pieces gathered from both disks restore the file.
TEST_F(SplitFloppyTest, ExchangesTheDiskWhenItIsFullWhileMoving) {
    std::string bytes = Noise(2100001);
    source_.Write("MOVIE.MPG", bytes);
    Choose("S:\\MOVIE.MPG", "T:\\MOVIE.MKD", 0);
    std::string disk2 = disk2_->Directory();
    dialog_.onMessage = [disk2](const DialogRecord& r) {
        if (r.text != Expected::kExchangeDisk) return 0;
        BindDrive('T', disk2);
        return kIdRetry;
    };

    ASSERT_EQ(SplitEnding::Success, Run());
    EXPECT_EQ((std::vector<DialogRecord>{RecMessage(Expected::kExchangeDisk, Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError),
                                         RecMessage(Expected::kSuccess, Expected::kCaptionEnd, kMbIconInformation)}),
              dialog_.Messages());
    EXPECT_EQ((Names{"MOVIE.MKD", "MOVIE.MPG-000.DAT", "MOVIE.MPG-001.DAT", "MOVIE.SFV"}),
              ListHostDirectory(disk1_->Directory()));
    EXPECT_EQ((Names{"MOVIE.MPG-002.DAT", "MOVIE.MPG-003.DAT"}), ListHostDirectory(disk2_->Directory()));
    EXPECT_TRUE(temp_.List().empty());

    // Gather the disks into one directory and restore.
    ScratchDrive gathered('G');
    for (const std::string& name : ListHostDirectory(disk1_->Directory()))
        gathered.Write(name, ReadHostFile(OnDisk1(name)));
    for (const std::string& name : ListHostDirectory(disk2_->Directory()))
        gathered.Write(name, ReadHostFile(OnDisk2(name)));
    ASSERT_EQ(1, RestoreSet("G:\\MOVIE.MKD", platform_));
    EXPECT_TRUE(gathered.Read("MOVIE.MPG") == bytes);
}

TEST_F(SplitFloppyTest, MovingPhasePromptRetriesAfterRoomWasMadeOrDeclines) {
    struct Case {
        const char* what;
        int media;
        size_t length;
        size_t filler;  // bytes already on disk 1
        int answer;
        const char* caption;
        unsigned flags;
        Names disk1;
        Names temp;  // kept for the user in the job's folder
    };
    const Case cases[] = {
        {"one piece, Retry after the filler was deleted", 2, 1000000, 100000, kIdRetry, Expected::kCaptionDiskFull,
         kMbRetryCancel | kMbIconInformation, {"X.BIN-000.DAT", "X.MKD", "X.SFV"}, {}},
        {"one piece, Cancel", 2, 1000000, 100000, kIdCancel, Expected::kCaptionDiskFull, kMbRetryCancel | kMbIconInformation,
         {"FILLER"}, {"-QUENLO.TMP", "-QUENLO_SFV.TMP", "-QUENLO_TMP.000"}},
        // Disk 1 takes the manifest, its checksum file and two pieces; Cancel
        // at the third takes them back.
        {"several pieces, Cancel", 0, 2100001, 0, kIdCancel, Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError, {},
         {"-QUENLO_TMP.002", "-QUENLO_TMP.003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : ListHostDirectory(disk1_->Directory())) unlink(OnDisk1(name).c_str());
        ScratchDrive temp('W');
        RecordingJobDialog dialog;
        if (c.filler) WriteNoise(OnDisk1("FILLER"), c.filler);
        source_.Write("X.BIN", Noise(c.length));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", c.media);
        std::string filler = OnDisk1("FILLER");
        int answer = c.answer;
        dialog.onMessage = [filler, answer](const DialogRecord& r) {
            if (r.text != Expected::kExchangeDisk) return 0;
            if (answer == kIdRetry) unlink(filler.c_str());
            return answer;
        };

        SplitEnding ending = RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor());
        EXPECT_EQ(c.answer == kIdRetry ? SplitEnding::Success : SplitEnding::Declined, ending);
        std::vector<DialogRecord> messages = dialog.Messages();
        ASSERT_EQ(2u, messages.size());
        EXPECT_EQ(RecMessage(Expected::kExchangeDisk, c.caption, c.flags), messages[0]);
        EXPECT_EQ(c.answer == kIdRetry ? RecMessage(Expected::kSuccess, Expected::kCaptionEnd, kMbIconInformation)
                                       : RecMessage(Expected::kAbnormalEnd, Expected::kCaptionAbnormalEnd, kMbIconError),
                  messages[1]);
        EXPECT_EQ(c.disk1, ListHostDirectory(disk1_->Directory()));
        EXPECT_EQ(c.temp, temp.KeptJobFiles());
    }
}

TEST_F(SplitFloppyTest, CuttingPhasePromptRetriesAfterRoomWasMadeOrCancels) {
    struct Case {
        const char* what;
        size_t length;  // 720 KB pieces
        int answer;
    };
    const Case cases[] = {
        {"one piece of exactly P, Retry", 700000, kIdRetry},
        {"several pieces, Retry", 1400001, kIdRetry},
        {"one piece of exactly P, Cancel", 700000, kIdCancel},
        {"several pieces, Cancel", 1400001, kIdCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* disk : {&disk1_, &disk2_}) {
            for (const std::string& name : ListHostDirectory((*disk)->Directory()))
                unlink(((*disk)->Directory() + "/" + name).c_str());
        }
        BindDrive('T', disk1_->Directory());
        ScratchDrive temp('W');
        RecordingJobDialog dialog;
        WriteNoise(OnDisk1("FILLER"), 800000);
        const std::string prompt = kRoomPrompt + FreeOnDisk1() + " T:\\";
        std::string bytes = Noise(c.length);
        source_.Write("X.BIN", bytes);
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);
        std::string filler = OnDisk1("FILLER"), disk2 = disk2_->Directory();
        int answer = c.answer;
        dialog.onMessage = [filler, disk2, answer](const DialogRecord& r) {
            if (r.text == Expected::kExchangeDisk) {
                BindDrive('T', disk2);
                return kIdRetry;
            }
            if (r.text.rfind(kRoomPrompt, 0) != 0) return 0;
            if (answer == kIdRetry) unlink(filler.c_str());
            return answer;
        };

        SplitEnding ending = RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor());
        std::vector<DialogRecord> messages = dialog.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(RecMessage(prompt, Expected::kCaptionDiskError, kMbRetryCancel | kMbIconError), messages[0]);
        if (c.answer == kIdCancel) {
            EXPECT_EQ(SplitEnding::Failed, ending);
            EXPECT_EQ(1u, messages.size());
            EXPECT_EQ(Names{}, temp.List());
            EXPECT_EQ((Names{"FILLER"}), ListHostDirectory(disk1_->Directory()));
            continue;
        }
        EXPECT_EQ(SplitEnding::Success, ending);
        EXPECT_EQ(RecMessage(Expected::kSuccess, Expected::kCaptionEnd, kMbIconInformation), messages.back());
        EXPECT_TRUE(temp.List().empty());
        // Whatever did not fit on disk 1 went to disk 2; together they hold the set.
        std::string joined;
        for (const std::string& name : PieceNames("X.BIN", c.length > 700000 ? 3 : 1)) {
            std::string piece = ReadHostFile(OnDisk1(name));
            joined += piece.empty() ? ReadHostFile(OnDisk2(name)) : piece;
        }
        EXPECT_TRUE(joined == bytes);
    }
}

// The temporary directory on a full disk: a piece that cannot be written
// ends the job, and the job's folder goes with the work files made so far.
TEST_F(SplitFloppyTest, ReportsAFullTemporaryDirectory) {
    struct Case {
        const char* what;
        size_t length;  // 720 KB pieces; W: holds two whole pieces and some 70 KB more
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"a whole piece", 2100000, Expected::kCannotWrite, Expected::kCaptionError},
        {"the last, shorter piece", 1500000, Expected::kCuttingFileFailed, Expected::kCaptionFileOpenError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmpfsMount tempDisk("1440k");
        ASSERT_TRUE(tempDisk.Mounted()) << tempDisk.Reason();
        BindDrive('W', tempDisk.Directory());
        ScratchDrive target('T');
        RecordingJobDialog dialog;
        source_.Write("X.BIN", Noise(c.length));
        Choose(dialog, "S:\\X.BIN", "T:\\X.MKD", 0);

        EXPECT_EQ(SplitEnding::Failed, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        EXPECT_EQ(std::vector<DialogRecord>{RecMessage(c.text, c.caption, kMbIconError)}, dialog.Messages());
        EXPECT_EQ(Names{}, ListHostDirectory(tempDisk.Directory()));
        EXPECT_TRUE(target.List().empty());
    }
}

}  // namespace
