// Scratch directories for tests, POSIX build.
#include "tests/support/ScratchDrive.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <stdexcept>

#include "platform/posix/Codepage.h"
#include "platform/posix/DriveTable.h"
#include "tests/support/HostFile.h"
#include "tests/support/ScriptedPlatform.h"

ScratchDrive::ScratchDrive(char letter, const std::string& hostParent) {
    std::string parent = hostParent;
    if (parent.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        parent = (tmp && *tmp) ? tmp : "/tmp";
    }
    std::string pattern = parent + "/quenlo-test-XXXXXX";
    // mkdtemp creates the directory and replaces the X characters in place, so `pattern` holds the
    // real name afterwards.
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed in " + parent);
    host_ = pattern;
    BindDrive(letter, host_);
    root_ = std::string(1, letter) + ":\\";
}

ScratchDrive::~ScratchDrive() {
    std::string command = "rm -rf '" + host_ + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", host_.c_str());
}

std::string ScratchDrive::HostPath(const std::string& name) const {
    std::string utf8;
    if (!Cp932ToUtf8(name, &utf8)) utf8 = name;
    // Must follow the conversion: in code page 932 the second byte of a character can be 0x5C, the
    // backslash, and replacing it earlier would break that character.
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return host_ + "/" + utf8;
}

void ScratchDrive::Write(const std::string& name, const std::string& bytes) const {
    if (!WriteHostFile(HostPath(name), bytes)) throw std::runtime_error("cannot write " + HostPath(name));
}

void ScratchDrive::MakeDirectory(const std::string& name) const {
    if (mkdir(HostPath(name).c_str(), 0755) != 0) throw std::runtime_error("cannot create " + HostPath(name));
}

std::string ScratchDrive::Read(const std::string& name) const {
    return ReadHostFile(HostPath(name));
}

bool ScratchDrive::Exists(const std::string& name) const {
    struct stat st;
    return stat(HostPath(name).c_str(), &st) == 0;
}

std::vector<std::string> ScratchDrive::List(const std::string& sub) const {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, not an error.
    if (DIR* d = opendir(sub.empty() ? host_.c_str() : HostPath(sub).c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            std::string cp932;
            // A name with no code page 932 form is listed with its host bytes.
            names.push_back(Utf8ToCp932(n, &cp932) ? cp932 : n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool CreateFolderIn(const std::string& parent, char* out, size_t size) {
    std::string host;
    if (!HostPathOf(parent.c_str(), &host)) return false;
    for (int n = 1; n < 1000; ++n) {
        std::string name = "quenlo-" + std::to_string(n);
        if (mkdir((host + name).c_str(), 0700) != 0) {
            // Only a taken name moves on to the next number; any other error ends the search.
            if (errno == EEXIST) continue;
            return false;
        }
        std::string path = parent + name + "\\";
        // Leaves room for the closing null: "Q:\quenlo-1\" has 12 characters and needs a size of
        // at least 13.
        if (path.size() >= size) return false;
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }
    return false;
}
