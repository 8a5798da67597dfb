// Host drives of the command-line front end.
#include "cli/HostDrives.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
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

bool BindHostFolder(char letter, const std::string& hostFolder, std::string* windowsPath) {
    // The real path, so that free space and renames see the file system the
    // folder lives on.
    char* real = realpath(hostFolder.c_str(), nullptr);
    if (!real) return false;
    std::string dir = real;
    std::free(real);
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !BindDrive(letter, dir)) return false;
    *windowsPath = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":\\";
    return true;
}

namespace {

// Every letter but those of the source, the manifest, the output and the
// temporary directory.
constexpr char kPieceFolderDrives[] = "ABCDEFGHIJKLMNPQRUVXYZ";
size_t gNextPieceFolderDrive = 0;

}  // namespace

FolderBinding BindPieceFolder(const std::string& hostFolder, std::string* windowsPath) {
    if (gNextPieceFolderDrive >= sizeof kPieceFolderDrives - 1) return FolderBinding::NoDriveLeft;
    if (!BindHostFolder(kPieceFolderDrives[gNextPieceFolderDrive], hostFolder, windowsPath)) {
        return FolderBinding::NotAFolder;
    }
    ++gNextPieceFolderDrive;
    return FolderBinding::Bound;
}
