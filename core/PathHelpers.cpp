// Path, size and drive helpers shared by the engines.
#include "core/PathHelpers.h"

#include <cstring>
#include <string>

#include "core/JobSettings.h"

// Builds drive roots, queries free space, and splits, measures and probes paths for the engines.
// SetDriveRoot must come before QueryFreeSpace, which reads the root it stored. Failures come back
// as plain values, such as 0 or -1.
void SetDriveRoot(DriveSpace* drive, const char* text) {
    std::memset(drive->root, 0, sizeof drive->root);
    const size_t limit = kRootSize - 1;
    std::string work(text ? text : "");
    if (work.size() > limit) work.resize(limit);
    size_t colon = work.find(':');
    if (colon == std::string::npos) {
        // "C" becomes "C:\", and "C:" gets only the backslash below.
        work += ":\\";
    } else if (work.find('\\', colon) == std::string::npos) {
        work += "\\";
    }
    // The additions may pass the limit, so a second cut keeps the final zero byte.
    if (work.size() > limit) work.resize(limit);
    std::memcpy(drive->root, work.data(), work.size());
}

double QueryFreeSpace(DriveSpace* drive, Platform& platform) {
    char root[kRootSize] = {};
    std::memcpy(root, drive->root, kRootSize - 1);
    DiskFigures figures = {};
    // On failure the figures already in `drive` stay as they were.
    if (!platform.DiskFreeSpace(root, &figures)) return 0;
    drive->totalClusters = figures.totalClusters;
    drive->freeClusters = figures.freeClusters;
    drive->sectorsPerCluster = figures.sectorsPerCluster;
    drive->bytesPerSector = figures.bytesPerSector;
    // Exact products: a large drive has more than 4 GiB free.
    double clusterBytes = static_cast<double>(figures.sectorsPerCluster) * figures.bytesPerSector;
    drive->totalBytes = static_cast<double>(figures.totalClusters) * clusterBytes;
    drive->freeBytes = static_cast<double>(figures.freeClusters) * clusterBytes;
    return drive->freeBytes;
}

int SplitPath(const char* path, char* dir, char* name) {
    int firstDot = -1;
    // For "C:\set\a.sfv" the last backslash before the dot is at 6, so dir takes 7 characters,
    // "C:\set\", and name gets "a.sfv".
    int lastBackslash = LastBackslash932(path, '.', &firstDot);
    if (firstDot < 0) return -1;
    int dirLength = lastBackslash + 1;
    std::memset(dir, 0, kTextSize);
    std::memcpy(dir, path, dirLength < kTextSize ? dirLength : kTextSize - 1);
    std::memset(name, 0, kTextSize);
    std::strncpy(name, path + dirLength, kTextSize - 1);
    return 0;
}

int64_t FileLength(const char* path, Platform& platform) {
    FILE* file = platform.OpenStream(path, "rb");
    if (!file) return 0;
    int64_t length = StreamLength(file);
    std::fclose(file);
    // An unopenable or unmeasurable file gives 0, the same as an empty one.
    return length < 0 ? 0 : length;
}

int IsReadableText(const char* text, int maxLength) {
    if (!text) return 0;
    return IsReadableMemory(text, maxLength > 0 ? static_cast<size_t>(maxLength) : 0) ? 1 : 0;
}
