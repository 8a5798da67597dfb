// Drive table of the POSIX back end.
#include "platform/posix/DriveTable.h"

#include "platform/posix/Codepage.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace {

// Guards gDrives and gTempDrive. It is not recursive, so code that holds it must not call
// BindDrive, DriveDirectory or anything else here that locks.
std::mutex gTableLock;
// Slot 0 is A:, slot 25 is Z:. An empty text means unbound; a bound slot holds an absolute path
// with no trailing slash, except for "/" itself.
std::string gDrives[26];
char gTempDrive = 0;

int SlotOf(char letter) {
    int upper = std::toupper(static_cast<unsigned char>(letter));
    return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

// The size test keeps the root: "/tmp//" becomes "/tmp", but "/" stays "/".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

bool BindDrive(char letter, const std::string& hostDirectory) {
    int slot = SlotOf(letter);
    if (slot < 0 || hostDirectory.empty() || hostDirectory[0] != '/') return false;
    std::lock_guard<std::mutex> lock(gTableLock);
    gDrives[slot] = WithoutTrailingSlash(hostDirectory);
    return true;
}

void UnbindDrive(char letter) {
    int slot = SlotOf(letter);
    if (slot < 0) return;
    std::lock_guard<std::mutex> lock(gTableLock);
    gDrives[slot].clear();
}

void UnbindAllDrives() {
    std::lock_guard<std::mutex> lock(gTableLock);
    for (std::string& dir : gDrives) dir.clear();
    // With the choice forgotten too, the next TempDriveLetter reads TMPDIR again and binds W:
    // afresh.
    gTempDrive = 0;
}

std::string DriveDirectory(char letter) {
    int slot = SlotOf(letter);
    if (slot < 0) return std::string();
    std::lock_guard<std::mutex> lock(gTableLock);
    return gDrives[slot];
}

void SetTempDrive(char letter) {
    int slot = SlotOf(letter);
    std::lock_guard<std::mutex> lock(gTableLock);
    // Only the letter is stored, in upper case; its directory must be bound separately. A
    // character that is no letter returns to the default choice.
    gTempDrive = slot < 0 ? 0 : static_cast<char>('A' + slot);
}

char TempDriveLetter() {
    std::lock_guard<std::mutex> lock(gTableLock);
    if (gTempDrive == 0) {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = (tmp && tmp[0] == '/') ? tmp : "/tmp";
        // Written straight into the slot because BindDrive would lock the mutex this function
        // already holds.
        gDrives['W' - 'A'] = WithoutTrailingSlash(dir);
        gTempDrive = 'W';
    }
    return gTempDrive;
}

bool HostPathOf(const char* windowsPath, std::string* hostPath) {
    if (!windowsPath) return false;
    std::string prefix;
    const char* rest = windowsPath;
    if (windowsPath[0] != '\0' && windowsPath[1] == ':') {
        int slot = SlotOf(windowsPath[0]);
        if (slot < 0) return false;
        {
            std::lock_guard<std::mutex> lock(gTableLock);
            prefix = gDrives[slot];
        }
        if (prefix.empty()) return false;
        rest = windowsPath + 2;
        // Emptied so that the slash added next is not doubled. With A: on "/srv", "A:\DIR\X" gives
        // "/srv/DIR/X"; with A: on "/", it gives "/DIR/X". "A:X" is treated like "A:\X".
        if (prefix == "/") prefix.clear();
        prefix += '/';
        if (*rest == '\\') ++rest;
    } else if (windowsPath[0] == '\\') {
        return false;  // a network path or a path on the current drive: no host form
    }
    std::string utf8;
    if (!Cp932ToUtf8(rest, &utf8)) return false;
    // After the conversion a 0x5C byte is always a real backslash: the second
    // byte of a double-byte character has become part of its UTF-8 form.
    for (char& c : utf8) {
        if (c == '\\') c = '/';
    }
    *hostPath = prefix + utf8;
    return true;
}

bool BindHostFile(char letter, const std::string& hostPath, std::string* windowsPath) {
    std::string absolute = hostPath;
    if (absolute.empty()) return false;
    // BindDrive refuses relative directories, so a relative path is first joined to the current
    // directory.
    if (absolute[0] != '/') {
        char* cwd = realpath(".", nullptr);
        if (!cwd) return false;
        absolute = std::string(cwd) + "/" + absolute;
        std::free(cwd);
    }
    size_t slash = absolute.find_last_of('/');
    std::string dir = slash == 0 ? "/" : absolute.substr(0, slash);
    std::string name = absolute.substr(slash + 1);
    // A directory given as such keeps its real path so that free space and
    // renames see the file system it lives on.
    if (char* real = realpath(dir.c_str(), nullptr)) {
        dir = real;
        std::free(real);
    }
    std::string cp932Name;
    // The name is converted before the drive is bound, so a name without a CP932 form leaves the
    // table as it was.
    if (!Utf8ToCp932(name, &cp932Name)) return false;
    if (!BindDrive(letter, dir)) return false;
    std::string path;
    path += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    path += ":\\";
    path += cp932Name;
    *windowsPath = path;
    return true;
}
