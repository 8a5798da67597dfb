// Scratch directories for tests, Win32 build.
#include "tests/support/ScratchDrive.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tests/support/HostFile.h"
#include "tests/support/ScriptedPlatform.h"

// Gives a test a new directory of its own, which the engines and the test reach through the same
// Windows path. root_ is host_ with a backslash added, so names are appended to it directly. The
// destructor deletes the tree below host_, and CreateFolderIn makes the numbered job folders that
// ScriptedPlatform hands out.
ScratchDrive::ScratchDrive(char, const std::string& hostParent) {
    char temp[MAX_PATH];
    std::string parent = hostParent;
    if (parent.empty()) {
        GetTempPathA(MAX_PATH, temp);
        parent = temp;
    }
    // A given parent may lack the closing backslash; without it the new name would run into the
    // parent's.
    if (parent.back() != '\\') parent += '\\';
    // The process id keeps test programs running side by side apart, the counter the drives within
    // one process.
    static int counter = 0;
    for (;;) {
        std::string dir = parent + "quenlo-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(++counter);
        if (CreateDirectoryA(dir.c_str(), nullptr)) {
            host_ = dir;
            break;
        }
        // A name that is taken, perhaps left by an earlier run, leads to the next count; any other
        // error would repeat forever, so it throws.
        if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + dir);
    }
    root_ = host_ + "\\";
}

namespace {

// Deletes a directory with everything below it.
void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string n = data.cFileName;
            // Following these two entries would recurse into the same directory or climb above it.
            // `continue` goes to the loop condition, so the search still advances.
            if (n == "." || n == "..") continue;
            std::string path = dir + "\\" + n;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &data));
        // The search handle is closed first, because an open one can keep the directory from being
        // removed.
        FindClose(h);
    }
    // Removes only an empty directory, so it comes after everything inside is gone.
    RemoveDirectoryA(dir.c_str());
}

}  // namespace

ScratchDrive::~ScratchDrive() {
    RemoveTree(host_);
}

std::string ScratchDrive::HostPath(const std::string& name) const {
    return Path(name);
}

void ScratchDrive::Write(const std::string& name, const std::string& bytes) const {
    if (!WriteHostFile(Path(name), bytes)) throw std::runtime_error("cannot write " + Path(name));
}

void ScratchDrive::MakeDirectory(const std::string& name) const {
    if (!CreateDirectoryA(Path(name).c_str(), nullptr)) throw std::runtime_error("cannot create " + Path(name));
}

std::string ScratchDrive::Read(const std::string& name) const {
    return ReadHostFile(Path(name));
}

bool ScratchDrive::Exists(const std::string& name) const {
    return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ScratchDrive::List(const std::string& sub) const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // host_ has no closing backslash, so the pattern adds one for both cases.
    HANDLE h = FindFirstFileA(((sub.empty() ? host_ : Path(sub)) + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string n = data.cFileName;
            if (n != "." && n != "..") names.push_back(n);
        } while (FindNextFileA(h, &data));
        FindClose(h);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool CreateFolderIn(const std::string& parent, char* out, size_t size) {
    for (int n = 1; n < 1000; ++n) {
        std::string name = "quenlo-" + std::to_string(n);
        // `parent` must end with a backslash, since the name is appended as it is.
        if (!CreateDirectoryA((parent + name).c_str(), nullptr)) {
            if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return false;
        }
        std::string path = parent + name + "\\";
        // Equal is already too small, because the closing null is copied too: a path of 12
        // characters needs 13 bytes.
        if (path.size() >= size) return false;
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }
    return false;
}
