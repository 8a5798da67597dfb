// Work files beside a destination.
#include "core/WorkFile.h"

#include "platform/Platform.h"

FILE* CreateWorkFileBeside(Platform& platform, const std::string& path, const char* suffix, std::string* chosen) {
    for (unsigned n = 0; n < kWorkFileTries; ++n) {
        std::string name = path;
        if (n > 0) name += "." + std::to_string(n);
        name += suffix;
        if (FILE* stream = platform.OpenStream(name.c_str(), "wbx")) {
            *chosen = name;
            return stream;
        }
        // Only a name that is taken sends us on to the next one.
        if (platform.ExaminePath(name.c_str()) == PathKind::Missing) return nullptr;
    }
    return nullptr;
}
