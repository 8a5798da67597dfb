// A platform for tests: the real file services, with free space, renames,
// opens and pauses open to scripting.
#pragma once

#include <functional>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"

// Creates a new folder "quenlo-N" (the first N free) inside `parent`, a drive
// path ending with a backslash, and writes its path with a backslash into
// `out`. The test suites' stand-in for the system's job folder.
bool CreateFolderIn(const std::string& parent, char* out, size_t size);

class ScriptedPlatform : public Platform {
public:
    // When set, answers DiskFreeSpace instead of the system.
    std::function<bool(const char* root, DiskFigures* figures)> diskFree;
    // When set, decides whether a rename (or a replacing move) fails: return
    // false to make it fail without touching the files.
    std::function<bool(const char* from, const char* to)> allowMove;
    // When set, decides whether a file may be opened: return false to make
    // the open fail as a refused create would.
    std::function<bool(const char* path, const char* mode)> allowOpen;
    // When set (a drive path ending with a backslash), the temporary
    // directory: TempDirectory answers it and job folders are made in it.
    std::string tempRoot;
    // Pauses are recorded, not slept, unless `realPauses` is set.
    bool realPauses = false;

    // The last job folder created ("W:\quenlo-abc123\"), empty when none was.
    std::string LastJobFolder() const {
        std::lock_guard<std::mutex> guard(lock_);
        return folders_.empty() ? std::string() : folders_.back();
    }

    std::vector<uint32_t> Pauses() const {
        std::lock_guard<std::mutex> guard(lock_);
        return pauses_;
    }

    // Shorthand: report `freeBytes` free on every drive (512-byte clusters).
    void SetFreeBytes(uint64_t freeBytes) {
        diskFree = [freeBytes](const char*, DiskFigures* f) {
            f->sectorsPerCluster = 1;
            f->bytesPerSector = 512;
            f->freeClusters = static_cast<uint32_t>(freeBytes / 512);
            f->totalClusters = f->freeClusters;
            return true;
        };
    }

    bool TempDirectory(char* out, size_t size) override {
        if (tempRoot.empty()) return real_.TempDirectory(out, size);
        if (tempRoot.size() + 1 > size) return false;
        std::memcpy(out, tempRoot.c_str(), tempRoot.size() + 1);
        return true;
    }
    bool DiskFreeSpace(const char* root, DiskFigures* figures) override {
        return diskFree ? diskFree(root, figures) : real_.DiskFreeSpace(root, figures);
    }
    bool FileExists(const char* path) override { return real_.FileExists(path); }
    PathKind ExaminePath(const char* path) override { return real_.ExaminePath(path); }
    PathPlace PlaceOf(const char* path, const char* folder) override { return real_.PlaceOf(path, folder); }
    Sameness SameFile(const char* a, const char* b) override { return real_.SameFile(a, b); }
    bool CreateJobFolder(char* out, size_t size) override {
        if (tempRoot.empty() ? !real_.CreateJobFolder(out, size) : !CreateFolderIn(tempRoot, out, size)) return false;
        std::lock_guard<std::mutex> guard(lock_);
        folders_.push_back(out);
        return true;
    }
    bool RemoveJobFolder(const char* folder) override { return real_.RemoveJobFolder(folder); }
    bool RemoveFile(const char* path) override { return real_.RemoveFile(path); }
    bool RenameFile(const char* from, const char* to) override {
        if (allowMove && !allowMove(from, to)) return false;
        return real_.RenameFile(from, to);
    }
    bool MoveReplacing(const char* from, const char* to) override {
        if (allowMove && !allowMove(from, to)) return false;
        return real_.MoveReplacing(from, to);
    }
    FILE* OpenStream(const char* path, const char* mode) override {
        if (allowOpen && !allowOpen(path, mode)) return nullptr;
        return real_.OpenStream(path, mode);
    }
    void Pause(uint32_t milliseconds) override {
        {
            std::lock_guard<std::mutex> guard(lock_);
            pauses_.push_back(milliseconds);
        }
        if (realPauses) real_.Pause(milliseconds);
    }

private:
    Platform& real_ = SystemPlatform();
    mutable std::mutex lock_;
    std::vector<uint32_t> pauses_;
    std::vector<std::string> folders_;
};
