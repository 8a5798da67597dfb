// Free space of a real drive: the figure of GetDiskFreeSpaceA must agree with
// the 64-bit figure of GetDiskFreeSpaceExA, so nothing above 4 GiB is lost.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/PathHelpers.h"

TEST(QueryFreeSpace, RealDriveAgreesWithThe64BitQuery) {
    char temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    DriveSpace drive{};
    SetDriveRoot(&drive, std::string(temp, 3).c_str());

    double freeBytes = QueryFreeSpace(&drive);
    ULARGE_INTEGER available, total, totalFree;
    SetLastError(0xdeadbeef);
    ASSERT_TRUE(GetDiskFreeSpaceExA(drive.root, &available, &total, &totalFree)) << "error " << GetLastError();

    ASSERT_GT(freeBytes, 0.0) << drive.root;
    // Other processes write meanwhile: allow 256 MiB of drift.
    const double drift = 256.0 * 1024 * 1024;
    EXPECT_NEAR(static_cast<double>(available.QuadPart), freeBytes, drift) << drive.root;
    if (available.QuadPart > 0x100000000ull) {
        EXPECT_GT(freeBytes, 4294967296.0);
    }
}
