// Work files beside a destination: a result is written under a name of its
// own and replaces the destination only when it is complete. The name is
// created exclusively, so a file of the user's that happens to carry it is
// never overwritten nor deleted.
#pragma once

#include <cstdio>
#include <string>

class Platform;

// How many names CreateWorkFileBeside tries.
constexpr unsigned kWorkFileTries = 100;

// Creates a new file for binary writing named `path` + `suffix`, or, when a
// file, folder or link already holds that name, `path` + ".1" + `suffix`,
// ".2", ... Writes the name taken into `chosen`. Returns the open stream, or
// null when the file cannot be created for another reason or every name is taken.
FILE* CreateWorkFileBeside(Platform& platform, const std::string& path, const char* suffix, std::string* chosen);
