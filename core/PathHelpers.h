// Path, size and drive helpers shared by the engines.
#pragma once

#include <cstdint>

#include "core/CodePage932.h"
#include "platform/Platform.h"

constexpr int kRootSize = 21;  // at most 20 characters and a zero

struct DriveSpace {
    char root[kRootSize];       // drive letter, colon, backslash
    uint32_t totalClusters;
    uint32_t freeClusters;
    uint32_t sectorsPerCluster;
    uint32_t bytesPerSector;
    double totalBytes;
    double freeBytes;
};

// Sets drive->root from a short drive text: "D:\" stays, "D:" gains the
// backslash, "D" gains colon and backslash.
void SetDriveRoot(DriveSpace* drive, const char* text);

// The free bytes of the drive named by drive->root as the system reports
// them, or 0 when the query fails (the figures are then left as they were).
double QueryFreeSpace(DriveSpace* drive, Platform& platform = SystemPlatform());

// Splits a path at the last backslash before its first '.': `dir` gets the
// part up to and including that backslash, `name` the rest. Returns 0, or -1
// when the path has no '.' (the outputs are then untouched). Code page 932 is
// walked by characters, so the second byte of a double-byte character never
// counts as a backslash. A path with no backslash before its '.' gives an
// empty directory. Both outputs are kTextSize-byte buffers.
int SplitPath(const char* path, char* dir, char* name);

// The length of a file in bytes, or 0 when it cannot be opened.
int64_t FileLength(const char* path, Platform& platform = SystemPlatform());

// 1 when `text` is not null and up to `maxLength` of its characters, or all
// up to its terminating zero, can be read; otherwise 0.
int IsReadableText(const char* text, int maxLength);
