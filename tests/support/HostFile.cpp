// Host files read, written and listed whole.
#include "tests/support/HostFile.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>

// Moves whole files through binary stdio streams, so the bytes pass unchanged, and lists
// directories by name. The one-argument read drops the success flag of the other, so a missing
// file and an empty one look alike.
bool ReadHostFile(const std::string& path, std::string* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, got);
    std::fclose(f);
    return true;
}

std::string ReadHostFile(const std::string& path) {
    std::string bytes;
    ReadHostFile(path, &bytes);
    return bytes;
}

bool WriteHostFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write. It also flushes the buffer, so
    // a full disk may show only here.
    return std::fclose(f) == 0 && whole;
}

std::vector<std::string> ListHostDirectory(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}
