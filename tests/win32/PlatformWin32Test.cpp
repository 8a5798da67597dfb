// The platform's Win32 back end under Wine: the temporary directory, free
// space on a real drive and on the 1.44 MB drive A:, and the rules of
// deleting, renaming and replacing files within a drive and across drives.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "core/PathHelpers.h"
#include "platform/Platform.h"
#include "tests/support/HostFile.h"
#include "tests/support/ScratchDrive.h"

namespace {

constexpr double kFloppyBytes = 1474560.0;  // 1440 KiB

// Drive A: as scripts/with-wine.sh binds it: a 1.44 MB tmpfs.
bool HaveFloppy() {
    DriveSpace drive = {};
    SetDriveRoot(&drive, "A:\\");
    return QueryFreeSpace(&drive) > 0 && drive.totalBytes == kFloppyBytes;
}
#define REQUIRE_FLOPPY() \
    if (!HaveFloppy()) GTEST_SKIP() << "drive A: is not a 1.44 MB disk (scripts/with-wine.sh binds one as root)"

std::string Bytes(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7 + (i >> 9));
    return s;
}

// A file on drive A:, deleted at the end of the test.
struct FloppyFile {
    std::string path;
    explicit FloppyFile(const std::string& name) : path("A:\\" + name) { DeleteFileA(path.c_str()); }
    ~FloppyFile() { DeleteFileA(path.c_str()); }
    std::string Read() const {
        std::string bytes;
        return ReadHostFile(path, &bytes) ? bytes : "<missing>";
    }
    void Write(const std::string& bytes) const { ASSERT_TRUE(WriteHostFile(path, bytes)) << path; }
};

TEST(PlatformWin32, TempDirectoryIsADrivePathEndingInABackslash) {
    char expected[MAX_PATH];
    DWORD length = GetTempPathA(MAX_PATH, expected);
    ASSERT_GT(length, 3u);

    char out[MAX_PATH] = "";
    ASSERT_TRUE(SystemPlatform().TempDirectory(out, sizeof out));
    EXPECT_STREQ(expected, out);
    EXPECT_EQ(':', out[1]);
    EXPECT_EQ('\\', out[std::strlen(out) - 1]);
    DWORD attributes = GetFileAttributesA(out);
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));

    // The path and its zero must fit.
    char small[MAX_PATH];
    EXPECT_FALSE(SystemPlatform().TempDirectory(small, length));
    EXPECT_TRUE(SystemPlatform().TempDirectory(small, length + 1));
}

TEST(PlatformWin32, QueryFreeSpaceOnARealDriveGivesTheFullFigure) {
    // C: is the host's disk, which other tests write to at the same time:
    // the figure is compared only when it stood still around the query.
    DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
    DriveSpace drive = {};
    SetDriveRoot(&drive, "C:");
    double freeBytes = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        DWORD after = 0;
        ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &spc, &bps, &freeClusters, &total));
        freeBytes = QueryFreeSpace(&drive);
        ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &spc, &bps, &after, &total));
        if (after == freeClusters) break;
        Sleep(20);
    }
    EXPECT_EQ(static_cast<double>(spc) * bps * freeClusters, freeBytes);
    EXPECT_EQ(static_cast<double>(spc) * bps * total, drive.totalBytes);
    EXPECT_GT(freeBytes, 0);

    ULARGE_INTEGER available, totalBytes, totalFree;
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &totalBytes, &totalFree));
    if (totalFree.QuadPart > (1ull << 32)) {
        EXPECT_GT(freeBytes, 4294967296.0) << "more than 4 GiB free must not wrap";
    }
}

TEST(PlatformWin32, QueryFreeSpaceOnADriveThatIsNotThereIsZero) {
    DWORD drives = GetLogicalDrives();
    char letter = 0;
    for (char c = 'Y'; c > 'B'; --c)
        if (!(drives & (1u << (c - 'A')))) letter = c;
    ASSERT_NE(0, letter) << "every drive letter is mapped";
    DriveSpace drive = {};
    SetDriveRoot(&drive, std::string(1, letter).c_str());
    drive.freeClusters = 12345;
    EXPECT_EQ(0, QueryFreeSpace(&drive));
    EXPECT_EQ(12345u, drive.freeClusters) << "the figures stay as they were";
}

TEST(PlatformWin32, QueryFreeSpaceOnTheFloppyFollowsItsFiles) {
    REQUIRE_FLOPPY();
    FloppyFile piece("PIECE.DAT");
    DriveSpace drive = {};
    SetDriveRoot(&drive, "A");
    double before = QueryFreeSpace(&drive);
    EXPECT_EQ(kFloppyBytes, drive.totalBytes);
    piece.Write(Bytes(700000, 1));
    double after = QueryFreeSpace(&drive);
    EXPECT_LE(after, before - 700000);
    EXPECT_GE(after, before - 700000 - 8192) << "the file's size, rounded to clusters";
}

TEST(PlatformWin32, RemoveAndExistsOnFiles) {
    ScratchDrive scratch;
    scratch.Write("A.DAT", "a");
    Platform& platform = SystemPlatform();
    EXPECT_TRUE(platform.FileExists(scratch.Path("A.DAT").c_str()));
    EXPECT_TRUE(platform.FileExists(scratch.Root().c_str())) << "a directory exists too";
    EXPECT_TRUE(platform.RemoveFile(scratch.Path("A.DAT").c_str()));
    EXPECT_FALSE(platform.FileExists(scratch.Path("A.DAT").c_str()));
    EXPECT_FALSE(platform.RemoveFile(scratch.Path("A.DAT").c_str())) << "nothing left to delete";
}

TEST(PlatformWin32, RenameWithinADriveNeverReplaces) {
    ScratchDrive scratch;
    Platform& platform = SystemPlatform();
    scratch.Write("FROM.DAT", "from");
    ASSERT_TRUE(platform.RenameFile(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
    EXPECT_FALSE(scratch.Exists("FROM.DAT"));
    EXPECT_EQ("from", scratch.Read("TO.DAT"));

    scratch.Write("FROM.DAT", "new");
    EXPECT_FALSE(platform.RenameFile(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()))
        << "the target exists";
    EXPECT_EQ("new", scratch.Read("FROM.DAT"));
    EXPECT_EQ("from", scratch.Read("TO.DAT"));

    ASSERT_TRUE(platform.MoveReplacing(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
    EXPECT_FALSE(scratch.Exists("FROM.DAT"));
    EXPECT_EQ("new", scratch.Read("TO.DAT"));
}

TEST(PlatformWin32, MovesToTheFloppyAreWholeOrNothing) {
    REQUIRE_FLOPPY();
    ScratchDrive scratch;
    Platform& platform = SystemPlatform();
    FloppyFile target("TARGET.DAT"), piece("PIECE.DAT");
    const std::string small = Bytes(300000, 3), big = Bytes(1500000, 5);

    // Across drives a rename copies, then deletes the source.
    scratch.Write("SMALL.DAT", small);
    ASSERT_TRUE(platform.RenameFile(scratch.Path("SMALL.DAT").c_str(), target.path.c_str()));
    EXPECT_FALSE(scratch.Exists("SMALL.DAT"));
    EXPECT_TRUE(target.Read() == small);

    // Too big for the room left: no partial target stays, the source is whole.
    scratch.Write("BIG.DAT", big);
    EXPECT_FALSE(platform.RenameFile(scratch.Path("BIG.DAT").c_str(), piece.path.c_str()));
    EXPECT_FALSE(platform.FileExists(piece.path.c_str())) << "a partial piece was left on A:";
    EXPECT_TRUE(scratch.Read("BIG.DAT") == big);

    // Replacing across drives: a failed copy keeps the old target and leaves
    // no work file; a copy that fits replaces it.
    EXPECT_FALSE(platform.MoveReplacing(scratch.Path("BIG.DAT").c_str(), target.path.c_str()));
    EXPECT_TRUE(target.Read() == small) << "the old target was lost";
    EXPECT_FALSE(platform.FileExists((target.path + ".~part").c_str()));
    EXPECT_TRUE(scratch.Read("BIG.DAT") == big);

    const std::string replacement = Bytes(200000, 9);
    scratch.Write("NEW.DAT", replacement);
    ASSERT_TRUE(platform.MoveReplacing(scratch.Path("NEW.DAT").c_str(), target.path.c_str()));
    EXPECT_TRUE(target.Read() == replacement);
    EXPECT_FALSE(scratch.Exists("NEW.DAT"));
    EXPECT_FALSE(platform.FileExists((target.path + ".~part").c_str()));
}

}  // namespace
