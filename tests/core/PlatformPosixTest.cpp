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
    // Q is bound with a closing slash and R to the root itself, the two places where joining could
    // double or drop a slash: "Q:\MOVIE.MKD" must give "/srv/quenlo/MOVIE.MKD" and "R:\ETC\X" must
    // give "/ETC/X".
    void SetUp() override {
        ASSERT_TRUE(BindDrive('Q', "/srv/quenlo/"));
        ASSERT_TRUE(BindDrive('R', "/"));
    }
    // The bindings live outside the fixture and would stay in force for later tests, some of which
    // bind the same letters.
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
    // Expected host paths are spelled as UTF-8 byte escapes because the plain literals carry code
    // page 932 text. 表 goes in as 0x95 0x5C and must come out as E8 A1 A8, with no slash made from
    // its second byte.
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
        // After a failed conversion the output is not compared, so the empty host paths in the
        // table are only fillers.
        if (c.result) {
            EXPECT_EQ(c.hostPath, host);
        }
    }
}

TEST(DriveTable, HostFilesToWindowsPaths) {
    ScratchDrive scratch('S');
    // The directory comes with its closing slash, so file names can be appended directly. None of
    // the files is created: only their directory exists.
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
        // Binds L to the file's directory and returns the name as a path on that drive, so
        // "<dir>/MOVIE.MPG" becomes "L:\MOVIE.MPG". Each successful case binds the same letter
        // again.
        EXPECT_EQ(c.result, BindHostFile('L', c.hostPath, &windowsPath));
        if (!c.result) continue;
        EXPECT_EQ(c.windowsPath, windowsPath) << ToUtf8(windowsPath);
        // The drive holds the resolved directory, without links or a closing slash, so the
        // expected value goes through realpath too. With a null buffer realpath allocates the
        // result, which has to be freed.
        char* real = realpath(hostDir.c_str(), nullptr);
        EXPECT_EQ(real, DriveDirectory('L'));
        std::free(real);
    }
    // L was bound by BindHostFile and belongs to no ScratchDrive, so it is released by hand.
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
    // TMPDIR counts only if it is absolute; otherwise /tmp is expected. Closing slashes are
    // dropped but a lone "/" stays: "/var/tmp//" becomes "/var/tmp".
    std::string expected = tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
    while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
    EXPECT_EQ(expected, DriveDirectory(temp[0]));
    // A root such as "C:\" is three characters and needs four bytes with its terminator, so three
    // bytes are just one too few.
    char small[3];
    EXPECT_FALSE(SystemPlatform().TempDirectory(small, sizeof small));
}

TEST(DiskFreeSpace, OnlyADriveRootNamesADrive) {
    ScratchDrive scratch('Q');
    DiskFigures figures{};
    EXPECT_TRUE(SystemPlatform().DiskFreeSpace("Q:\\", &figures));
    // Only the total is checked, as a full disk may rightly report no free clusters.
    EXPECT_GT(figures.totalClusters, 0u);
    for (const char* root : {"Q:", "Q:\\DIR\\", "Q", "\\\\S:\\", "Y:\\"}) {
        SCOPED_TRACE(root);
        // Marker figures: freeClusters is the third member, so it must still be 3 after a refused
        // root.
        DiskFigures untouched{1, 2, 3, 4};
        EXPECT_FALSE(SystemPlatform().DiskFreeSpace(root, &untouched));
        EXPECT_EQ(3u, untouched.freeClusters);
    }
}

// Moves from the host's temporary directory onto a tmpfs of its own: a rename
// across file systems, which the back end carries out as copy and delete.
class CrossDeviceMove : public testing::Test {
protected:
    // GTEST_SKIP returns from Mount only, not from the test that called it, and leaves target_
    // null. Each test therefore checks IsSkipped() straight after Mount, before To() or target_ is
    // used.
    void Mount(const char* size) {
        disk_.reset(new TmpfsMount(size));
        if (!disk_->Mounted()) GTEST_SKIP() << disk_->Reason();
        target_.reset(new ScratchDrive('T', disk_->Directory()));
    }
    void TearDown() override {
        // The scratch drive lies on the mounted disk, so it has to go before the disk is released.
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
    // Gives 7, 38, 69 and so on, repeating only after 256 bytes, so zeroed stretches or chunks
    // copied out of step show up in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    source_.Write("PIECE.DAT", bytes);
    EXPECT_TRUE(SystemPlatform().RenameFile(From().c_str(), To().c_str()));
    EXPECT_FALSE(source_.Exists("PIECE.DAT"));
    EXPECT_EQ(bytes, target_->Read("PIECE.DAT"));
}

TEST_F(CrossDeviceMove, RenameOntoAFullDiskLeavesNoPartialTarget) {
    Mount("64k");
    if (IsSkipped()) return;
    // 200000 bytes cannot fit on a disk of 64k (65536 bytes), so the copy runs out of room
    // partway. The source must survive whole, and the part already written must be deleted again.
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
    // The refusal has to hold for the copying path as well, where opening the target for writing
    // would already have emptied "old".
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
    // The old target may be given up only once the new content is complete. A copy written
    // straight over PIECE.DAT would have destroyed "old" before the disk filled up.
    EXPECT_FALSE(SystemPlatform().MoveReplacing(From().c_str(), To().c_str()));
    EXPECT_EQ(std::string(200000, 'n'), source_.Read("PIECE.DAT"));
    EXPECT_EQ("old", target_->Read("PIECE.DAT"));
    EXPECT_EQ(std::vector<std::string>{"PIECE.DAT"}, target_->List());  // no partial copy left beside it
}

TEST_F(CrossDeviceMove, ReplacingMoveNeverTakesAFileNamedLikeItsCopy) {
    Mount("4m");
    if (IsSkipped()) return;
    source_.Write("PIECE.DAT", "new");
    target_->Write("PIECE.DAT", "old");
    // This name is already taken by a file that is not the back end's own, so the move may neither
    // overwrite it nor clean it up.
    target_->Write("PIECE.DAT.~part", "the user's");
    EXPECT_TRUE(SystemPlatform().MoveReplacing(From().c_str(), To().c_str()));
    EXPECT_EQ("new", target_->Read("PIECE.DAT"));
    EXPECT_EQ("the user's", target_->Read("PIECE.DAT.~part"));
    // Vectors compare by position, so this relies on the order in which List returns the names as
    // well as on there being no third entry.
    EXPECT_EQ((std::vector<std::string>{"PIECE.DAT", "PIECE.DAT.~part"}), target_->List());
}

namespace {

// Host-side fixtures the engines' paths never make: FIFOs and links.
void MakeFifo(const ScratchDrive& drive, const std::string& name) {
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller
    // carries on.
    ASSERT_EQ(0, mkfifo(drive.HostPath(name).c_str(), 0600));
}
// The target is a host path and need not exist, which is how the dangling and looping links below
// are made. Note the order: name first, then target, the reverse of symlink.
void MakeLink(const ScratchDrive& drive, const std::string& name, const std::string& target) {
    ASSERT_EQ(0, symlink(target.c_str(), drive.HostPath(name).c_str()));
}

}  // namespace

TEST(OpenStream, NeverWaitsForAFifoNorOpensADevice) {
    ScratchDrive scratch;
    MakeFifo(scratch, "PIECE-000.DAT");
    ASSERT_TRUE(BindDrive('F', "/dev"));
    struct Case {
        std::string path;
        const char* mode;
    };
    const Case cases[] = {
        {scratch.Path("PIECE-000.DAT"), "rb"},  // would wait for a writer
        {scratch.Path("PIECE-000.DAT"), "wb"},  // would wait for a reader
        {scratch.Path("PIECE-000.DAT"), "wbx"},
        {"F:\\null", "rb"},
        {"F:\\zero", "rb"},
        {"F:\\full", "wb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.mode);
        // A plain open of a FIFO with nobody at the other end blocks, so a fault here would hang
        // the test rather than fail it. The devices are the opposite case: a plain open of
        // /dev/null succeeds at once, so they have to be refused by their type.
        FILE* file = SystemPlatform().OpenStream(c.path.c_str(), c.mode);
        EXPECT_EQ(nullptr, file);
        if (file) std::fclose(file);
    }
    UnbindDrive('F');
}

TEST(ExaminePath, FifosDevicesAndLinksThatLeadNowhere) {
    ScratchDrive scratch;
    MakeFifo(scratch, "FIFO");
    MakeLink(scratch, "DANGLING", scratch.HostPath("NOWHERE"));
    // The link points to itself, so following it fails with ELOOP, which says neither that
    // something is there nor that the name is free.
    MakeLink(scratch, "LOOP", scratch.HostPath("LOOP"));
    scratch.Write("FILE.DAT", "x");
    MakeLink(scratch, "LINK.DAT", scratch.HostPath("FILE.DAT"));
    ASSERT_TRUE(BindDrive('F', "/dev"));
    struct Case {
        std::string path;
        PathKind kind;
    };
    const Case cases[] = {
        {scratch.Path("FIFO"), PathKind::Pipe},
        {"F:\\null", PathKind::Device},
        {scratch.Path("DANGLING"), PathKind::Special},  // holds its name, though nothing is behind it
        {scratch.Path("LOOP"), PathKind::Unknown},      // the check itself fails: never "missing"
        {scratch.Path("LINK.DAT"), PathKind::File},
        {"Z:\\UNBOUND.DAT", PathKind::Missing},  // no drive there, as Windows finds no path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.kind, SystemPlatform().ExaminePath(c.path.c_str()));
    }
    UnbindDrive('F');
}

TEST(PlaceOf, LinksThatLeadOutOfTheFolder) {
    ScratchDrive scratch;
    ScratchDrive elsewhere('E');
    scratch.MakeDirectory("SET");
    scratch.Write("SET\\PIECE.DAT", "p");
    elsewhere.Write("VICTIM.TXT", "v");
    // Four links inside SET: to a file outside, to a directory outside, to a file within SET, and
    // to a file outside that does not exist yet.
    MakeLink(scratch, "SET\\OUT.DAT", elsewhere.HostPath("VICTIM.TXT"));
    MakeLink(scratch, "SET\\LINKDIR", elsewhere.HostPath(""));
    MakeLink(scratch, "SET\\SAME.DAT", scratch.HostPath("SET/PIECE.DAT"));
    MakeLink(scratch, "SET\\DANGLING.DAT", elsewhere.HostPath("NEW.TXT"));
    const std::string folder = scratch.Path("SET\\");
    struct Case {
        const char* name;
        PathPlace place;
    };
    const Case cases[] = {
        {"SET\\OUT.DAT", PathPlace::Outside},
        {"SET\\LINKDIR\\VICTIM.TXT", PathPlace::Outside},
        {"SET\\LINKDIR\\NEW.TXT", PathPlace::Outside},  // would be created outside
        {"SET\\DANGLING.DAT", PathPlace::Outside},      // writing through it would create NEW.TXT outside
        {"SET\\SAME.DAT", PathPlace::Inside},           // a link that stays inside
    };
    // All the names begin with the folder's text, so only following the links can tell the one
    // Inside case from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.place, SystemPlatform().PlaceOf(scratch.Path(c.name).c_str(), folder.c_str()));
    }
}

TEST(JobFolder, IsPrivateAndItsRemovalFollowsNoLink) {
    ScratchDrive elsewhere('E');
    elsewhere.Write("VICTIM.TXT", "keep");
    char folder[300] = {};
    ASSERT_TRUE(SystemPlatform().CreateJobFolder(folder, sizeof folder));
    std::string host;
    ASSERT_TRUE(HostPathOf(folder, &host));
    struct stat st;
    ASSERT_EQ(0, stat(host.c_str(), &st));
    // The mask keeps the permission bits alone; 0700 gives access to the owner and nobody else.
    EXPECT_EQ(0700u, st.st_mode & 0777);
    ASSERT_EQ(0, symlink(elsewhere.HostPath("VICTIM.TXT").c_str(), (host + "LINK").c_str()));
    // A removal that descended through this link would empty the other drive; it has to delete the
    // link itself.
    ASSERT_EQ(0, symlink(elsewhere.HostPath("").c_str(), (host + "DIRLINK").c_str()));
    EXPECT_TRUE(SystemPlatform().RemoveJobFolder(folder));
    // Looks at the folder itself: the call fails only once the folder is gone, links included.
    EXPECT_NE(0, lstat(host.c_str(), &st));
    EXPECT_EQ("keep", elsewhere.Read("VICTIM.TXT"));
}

TEST(SameFile, TwoDrivesOnOneDirectoryAndLinks) {
    ScratchDrive scratch('S');
    scratch.Write("A.MKD", "a");
    MakeLink(scratch, "LINK.MKD", scratch.HostPath("A.MKD"));
    // The same directory now has two letters, so the paths differ in text and only the file behind
    // them can show that they are the same.
    ASSERT_TRUE(BindDrive('T', scratch.HostPath("")));
    EXPECT_EQ(Sameness::Same, SystemPlatform().SameFile("S:\\A.MKD", "T:\\A.MKD"));
    EXPECT_EQ(Sameness::Same, SystemPlatform().SameFile("S:\\A.MKD", "T:\\LINK.MKD"));
    MakeLink(scratch, "LOOP", scratch.HostPath("LOOP"));
    // A path that cannot be resolved gives Unknown, not Different, so that a caller can tell a
    // failed check from two files known to be distinct.
    EXPECT_EQ(Sameness::Unknown, SystemPlatform().SameFile("S:\\LOOP", "T:\\A.MKD"));
    UnbindDrive('T');
}
