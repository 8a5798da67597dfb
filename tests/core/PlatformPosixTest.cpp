// The POSIX back end: the drive table's path conversion (code page 932 names
// to UTF-8, trail bytes 0x5C), the temporary drive, drive roots, and moves
// across file systems, onto a full one included.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/posix/DriveTable.h"
#include "tests/core/TmpfsMount.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/TestText.h"

namespace {

// Drives bound for one test, unbound after it.
class DriveTableTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BindDrive('Q', "/srv/quenlo/"));
        ASSERT_TRUE(BindDrive('R', "/"));
    }
    void TearDown() override {
        UnbindDrive('Q');
        UnbindDrive('R');
    }
};

}  // namespace

TEST_F(DriveTableTest, WindowsPathsToHostPaths) {
    struct Case {
        const char* windowsPath;
        bool result;
        const char* hostPath;
    };
    const Case cases[] = {
        {"Q:\\MOVIE.MKD", true, "/srv/quenlo/MOVIE.MKD"},
        {"q:\\DIR\\FILE.DAT", true, "/srv/quenlo/DIR/FILE.DAT"},  // either case of letter
        {"Q:\\", true, "/srv/quenlo/"},
        {"R:\\ETC\\X", true, "/ETC/X"},
        // Trail bytes 0x5C stay inside their characters; only real backslashes divide.
        {"Q:\\DATA\\表.TXT", true, "/srv/quenlo/DATA/\xE8\xA1\xA8.TXT"},
        {"Q:\\ソフト\\表\\A", true, "/srv/quenlo/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88/\xE8\xA1\xA8/A"},
        {"Q:\\ﾌｧｲﾙ", true, "/srv/quenlo/\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99"},
        {"Quenlo.dump", true, "Quenlo.dump"},  // a bare name stays relative: the current directory
        {"Z:\\UNBOUND.DAT", false, ""},
        {"\\\\SERVER\\SHARE\\X", false, ""},
        {"Q:\\BROKEN\x95", false, ""},  // a lead byte without its trail byte has no UTF-8 form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.windowsPath));
        std::string host = "untouched";
        EXPECT_EQ(c.result, HostPathOf(c.windowsPath, &host));
        if (c.result) {
            EXPECT_EQ(c.hostPath, host);
        }
    }
}

TEST(DriveTable, HostFilesToWindowsPaths) {
    ScratchDrive scratch('S');
    const std::string hostDir = scratch.HostPath("");
    struct Case {
        std::string hostPath;
        bool result;
        const char* windowsPath;
    };
    const Case cases[] = {
        {hostDir + "MOVIE.MPG", true, "L:\\MOVIE.MPG"},
        {hostDir + "\xE8\xA1\xA8.TXT", true, "L:\\表.TXT"},
        {hostDir + "\xF0\x9F\x98\x80.TXT", false, ""},  // no code page 932 form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPath);
        std::string windowsPath;
        EXPECT_EQ(c.result, BindHostFile('L', c.hostPath, &windowsPath));
        if (!c.result) continue;
        EXPECT_EQ(c.windowsPath, windowsPath) << ToUtf8(windowsPath);
        char* real = realpath(hostDir.c_str(), nullptr);
        EXPECT_EQ(real, DriveDirectory('L'));
        std::free(real);
    }
    UnbindDrive('L');
}

TEST(DriveTable, BindRefusesRelativeDirectoriesAndBadLetters) {
    EXPECT_FALSE(BindDrive('Q', "relative/dir"));
    EXPECT_FALSE(BindDrive('Q', ""));
    EXPECT_FALSE(BindDrive('1', "/tmp"));
    EXPECT_EQ("", DriveDirectory('1'));
}

TEST(TempDirectory, ADriveRootForTheTemporaryDirectory) {
    char temp[8] = "";
    ASSERT_TRUE(SystemPlatform().TempDirectory(temp, sizeof temp));
    EXPECT_EQ(3u, std::strlen(temp));
    EXPECT_EQ(":\\", std::string(temp + 1));
    const char* tmpdir = std::getenv("TMPDIR");
    std::string expected = tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
    while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
    EXPECT_EQ(expected, DriveDirectory(temp[0]));
    char small[3];
    EXPECT_FALSE(SystemPlatform().TempDirectory(small, sizeof small));
}

TEST(DiskFreeSpace, OnlyADriveRootNamesADrive) {
    ScratchDrive scratch('Q');
    DiskFigures figures{};
    EXPECT_TRUE(SystemPlatform().DiskFreeSpace("Q:\\", &figures));
    EXPECT_GT(figures.totalClusters, 0u);
    for (const char* root : {"Q:", "Q:\\DIR\\", "Q", "\\\\S:\\", "Y:\\"}) {
        SCOPED_TRACE(root);
        DiskFigures untouched{1, 2, 3, 4};
        EXPECT_FALSE(SystemPlatform().DiskFreeSpace(root, &untouched));
        EXPECT_EQ(3u, untouched.freeClusters);
    }
}

// Moves from the host's temporary directory onto a tmpfs of its own: a rename
// across file systems, which the back end carries out as copy and delete.
class CrossDeviceMove : public testing::Test {
protected:
    void Mount(const char* size) {
        disk_.reset(new TmpfsMount(size));
        if (!disk_->Mounted()) GTEST_SKIP() << disk_->Reason();
        target_.reset(new ScratchDrive('T', disk_->Directory()));
    }
    void TearDown() override {
        target_.reset();
        disk_.reset();
    }
    std::string From() const { return source_.Path("PIECE.DAT"); }
    std::string To() const { return target_->Path("PIECE.DAT"); }

    ScratchDrive source_{'S'};
    std::unique_ptr<TmpfsMount> disk_;
    std::unique_ptr<ScratchDrive> target_;
};

TEST_F(CrossDeviceMove, RenameCopiesAndDeletesTheSource) {
    Mount("4m");
    if (IsSkipped()) return;
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    source_.Write("PIECE.DAT", bytes);
    EXPECT_TRUE(SystemPlatform().RenameFile(From().c_str(), To().c_str()));
    EXPECT_FALSE(source_.Exists("PIECE.DAT"));
    EXPECT_EQ(bytes, target_->Read("PIECE.DAT"));
}

TEST_F(CrossDeviceMove, RenameOntoAFullDiskLeavesNoPartialTarget) {
    Mount("64k");
    if (IsSkipped()) return;
    source_.Write("PIECE.DAT", std::string(200000, 'p'));
    EXPECT_FALSE(SystemPlatform().RenameFile(From().c_str(), To().c_str()));
    EXPECT_EQ(std::string(200000, 'p'), source_.Read("PIECE.DAT"));
    EXPECT_TRUE(target_->List().empty());
}

TEST_F(CrossDeviceMove, RenameRefusesAnExistingTarget) {
    Mount("4m");
    if (IsSkipped()) return;
    source_.Write("PIECE.DAT", "new");
    target_->Write("PIECE.DAT", "old");
    EXPECT_FALSE(SystemPlatform().RenameFile(From().c_str(), To().c_str()));
    EXPECT_EQ("new", source_.Read("PIECE.DAT"));
    EXPECT_EQ("old", target_->Read("PIECE.DAT"));
}

TEST_F(CrossDeviceMove, ReplacingMoveReplacesTheTarget) {
    Mount("4m");
    if (IsSkipped()) return;
    source_.Write("PIECE.DAT", std::string(100000, 'n'));
    target_->Write("PIECE.DAT", "old");
    EXPECT_TRUE(SystemPlatform().MoveReplacing(From().c_str(), To().c_str()));
    EXPECT_FALSE(source_.Exists("PIECE.DAT"));
    EXPECT_EQ(std::string(100000, 'n'), target_->Read("PIECE.DAT"));
    EXPECT_EQ(std::vector<std::string>{"PIECE.DAT"}, target_->List());
}

TEST_F(CrossDeviceMove, ReplacingMoveOntoAFullDiskKeepsTheOldTarget) {
    Mount("64k");
    if (IsSkipped()) return;
    source_.Write("PIECE.DAT", std::string(200000, 'n'));
    target_->Write("PIECE.DAT", "old");
    EXPECT_FALSE(SystemPlatform().MoveReplacing(From().c_str(), To().c_str()));
    EXPECT_EQ(std::string(200000, 'n'), source_.Read("PIECE.DAT"));
    EXPECT_EQ("old", target_->Read("PIECE.DAT"));
    EXPECT_EQ(std::vector<std::string>{"PIECE.DAT"}, target_->List());  // no partial copy left beside it
}
