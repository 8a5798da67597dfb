// Free space of a real file system larger than 4 GiB (tmpfs sizes are virtual,
// so 16 GiB cost nothing).
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include "core/PathHelpers.h"
#include "platform/posix/DriveTable.h"
#include "tests/core/TmpfsMount.h"

TEST(QueryFreeSpace, FullFigureAbove4GiB) {
    TmpfsMount disk("16g");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    ASSERT_TRUE(BindDrive('G', disk.Directory()));
    DriveSpace drive{};
    SetDriveRoot(&drive, "G:\\");
    double freeBytes = QueryFreeSpace(&drive);
    UnbindDrive('G');

    struct statvfs st;
    ASSERT_EQ(0, statvfs(disk.Directory().c_str(), &st));
    EXPECT_EQ(static_cast<double>(st.f_bavail) * st.f_frsize, freeBytes);
    EXPECT_GT(freeBytes, 15.0 * 1024 * 1024 * 1024);  // not reduced modulo 2^32
    EXPECT_EQ(freeBytes, drive.freeBytes);
    EXPECT_EQ(16.0 * 1024 * 1024 * 1024, drive.totalBytes);
}
