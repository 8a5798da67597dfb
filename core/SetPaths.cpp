// Set paths: the name of a new set and the folders of its files.
#include "core/SetPaths.h"

#include <cstring>

#include "core/JobSettings.h"
#include "core/PathHelpers.h"

namespace {

// The length of `path` up to and including its last backslash, 0 when none.
size_t FolderLength(const char* path) {
    size_t length = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (IsLeadByte932(static_cast<unsigned char>(path[i])) && path[i + 1] != '\0') {
            ++i;  // the trail byte may be 0x5C, which is no backslash here
            continue;
        }
        if (path[i] == '\\') length = i + 1;
    }
    return length;
}

}  // namespace

std::string FileNameOf(const char* path) {
    return std::string(path + FolderLength(path));
}

std::string FolderOf(const char* path) {
    return std::string(path, FolderLength(path));
}

std::string EarlierRuleFolder(const char* path) {
    char dir[kTextSize] = {}, name[kTextSize] = {};
    if (SplitPath(path, dir, name) < 0) return std::string();
    return dir;
}
