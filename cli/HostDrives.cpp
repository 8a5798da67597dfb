// Host drives of the command-line front end.
#include "cli/HostDrives.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/posix/DriveTable.h"

HostBinding BindHostPath(char letter, const std::string& hostPath, char* windowsPath) {
    std::string path;
    if (!BindHostFile(letter, hostPath, &path)) return HostBinding::NoCp932Name;
    // The job's records hold 255 characters; a longer path is refused, never cut short.
    if (path.size() > static_cast<size_t>(kTextSize - 1)) return HostBinding::TooLong;
    std::memcpy(windowsPath, path.c_str(), path.size() + 1);
    return HostBinding::Bound;
}

bool HostDirectoryExists(const std::string& hostPath) {
    size_t slash = hostPath.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
