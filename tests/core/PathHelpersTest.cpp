// Path, size and drive helpers: SplitPath and SetDriveRoot as tables (code
// page 932 names included), QueryFreeSpace on scripted figures, FileLength
// and IsReadableText.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JobSettings.h"
#include "core/PathHelpers.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestText.h"

TEST(SplitPath, SplitsAtLastBackslashBeforeFirstDot) {
    struct Case {
        const char* path;
        int result;
        const char* dir;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\DIR\\FILE.DAT", 0, "C:\\DIR\\", "FILE.DAT"},
        {"C:\\DIR\\ARCHIVE.TAR.GZ", 0, "C:\\DIR\\", "ARCHIVE.TAR.GZ"},
        {"C:\\A.B\\FILE.TXT", 0, "C:\\", "A.B\\FILE.TXT"},  // a '.' in a directory splits before it
        {"C:\\DIR\\NOEXT", -1, "untouched", "untouched"},    // outputs left as they were
        // 表 is 0x95 0x5C: scanning bytes gave the directory "C:\DATA\表" and the name ".TXT".
        {"C:\\DATA\\表.TXT", 0, "C:\\DATA\\", "表.TXT"},
        {"C:\\ソフト\\表示.TXT", 0, "C:\\ソフト\\", "表示.TXT"},  // ソ is 0x83 0x5C
        {"C:\\表\\NOEXT", -1, "untouched", "untouched"},
        {"C:\\DATA\\ﾌｧｲﾙ.TXT", 0, "C:\\DATA\\", "ﾌｧｲﾙ.TXT"},  // half-width katakana are single bytes
        {"A:\\MOVIE.MKD", 0, "A:\\", "MOVIE.MKD"},
        {"FILE.TXT", 0, "", "FILE.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        char dir[kTextSize] = "untouched", name[kTextSize] = "untouched";
        EXPECT_EQ(c.result, SplitPath(c.path, dir, name));
        EXPECT_EQ(std::string(c.dir), dir) << ToUtf8(dir);
        EXPECT_EQ(std::string(c.name), name) << ToUtf8(name);
    }
}

TEST(SetDriveRoot, CompletesTheDriveText) {
    struct Case {
        const char* text;
        const char* root;
    };
    const Case cases[] = {
        {"D:\\", "D:\\"},
        {"D:", "D:\\"},
        {"D", "D:\\"},
        {"D:\\DATA", "D:\\DATA"},
        {"\\\\S", "\\\\S:\\"},  // the first three characters of a network path
        {"", ":\\"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},  // at most 20 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DriveSpace drive;
        std::memset(&drive, 'Z', sizeof drive);  // the old root is cleared
        SetDriveRoot(&drive, c.text);
        EXPECT_STREQ(c.root, drive.root);
    }
}

TEST(QueryFreeSpace, ExactProductsOfTheFigures) {
    struct Case {
        const char* what;
        DiskFigures figures;
        double freeBytes;
        double totalBytes;
    };
    const Case cases[] = {
        {"floppy", {1, 512, 2847, 2847}, 1457664.0, 1457664.0},
        {"12 GiB free of 16", {8, 512, 0x300000, 0x400000}, 12884901888.0, 17179869184.0},
        {"every figure at its largest", {128, 4096, 0xFFFFFFFFu, 0xFFFFFFFFu}, 2251799813160960.0,
         2251799813160960.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform platform;
        std::string asked;
        platform.diskFree = [&](const char* root, DiskFigures* f) {
            asked = root;
            *f = c.figures;
            return true;
        };
        DriveSpace drive{};
        SetDriveRoot(&drive, "Q:");
        EXPECT_EQ(c.freeBytes, QueryFreeSpace(&drive, platform));
        EXPECT_EQ("Q:\\", asked);
        EXPECT_EQ(c.freeBytes, drive.freeBytes);
        EXPECT_EQ(c.totalBytes, drive.totalBytes);
        EXPECT_EQ(c.figures.freeClusters, drive.freeClusters);
        EXPECT_EQ(c.figures.totalClusters, drive.totalClusters);
        EXPECT_EQ(c.figures.sectorsPerCluster, drive.sectorsPerCluster);
        EXPECT_EQ(c.figures.bytesPerSector, drive.bytesPerSector);
    }
}

TEST(QueryFreeSpace, FailedQueryReturnsZeroAndKeepsTheFigures) {
    ScriptedPlatform platform;
    platform.diskFree = [](const char*, DiskFigures*) { return false; };
    DriveSpace drive{};
    SetDriveRoot(&drive, "A");
    drive.freeClusters = 7;
    drive.freeBytes = 3584.0;
    EXPECT_EQ(0.0, QueryFreeSpace(&drive, platform));
    EXPECT_EQ(7u, drive.freeClusters);
    EXPECT_EQ(3584.0, drive.freeBytes);
}

TEST(QueryFreeSpace, NoDriveRootGivesZero) {
    // Real back end: a network path's first characters and an unknown drive.
    for (const char* text : {"\\\\S", "?"}) {
        SCOPED_TRACE(text);
        DriveSpace drive{};
        SetDriveRoot(&drive, text);
        EXPECT_EQ(0.0, QueryFreeSpace(&drive));
    }
}

TEST(FileLength, ZeroForEmptyAndMissingFiles) {
    ScratchDrive scratch;
    scratch.Write("EMPTY.DAT", "");
    scratch.Write("SMALL.DAT", std::string(1000, 'x'));
    scratch.Write("TEXT.DAT", "a\r\n\x1A" "b");  // CR LF and Ctrl-Z count as bytes
    struct Case {
        const char* name;
        int64_t length;
    };
    const Case cases[] = {{"EMPTY.DAT", 0}, {"MISSING.DAT", 0}, {"SMALL.DAT", 1000}, {"TEXT.DAT", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.length, FileLength(scratch.Path(c.name).c_str()));
    }
}

TEST(IsReadableText, NullTextAndUnreadableMemory) {
    EXPECT_EQ(0, IsReadableText(nullptr, 256));
    EXPECT_EQ(1, IsReadableText("最低", 256));
    EXPECT_EQ(1, IsReadableText("", 256));
    EXPECT_EQ(0, IsReadableText(reinterpret_cast<const char*>(16), 256));  // the first page is never mapped
}
