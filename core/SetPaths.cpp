// Set paths: the name of a new set and the folders of its files.
#include "core/SetPaths.h"

#include <cstring>

#include "core/CodePage932.h"
#include "core/JobSettings.h"
#include "core/PathHelpers.h"

namespace {

// The length of `path` up to and including its last backslash, 0 when none.
size_t FolderLength(const char* path) {
    return static_cast<size_t>(LastBackslash932(path, '\0', nullptr) + 1);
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
