// A platform for the fault matrix: the real file services, with every
// operation counted and the Nth one made to fail, once or from then on.
//
// Counted: each open, read, write, seek and close of the streams it hands
// out, each rename, replacing move, deletion, existence and place check,
// job folder creation and removal, temporary directory and free-space query.
// Pauses are not counted and never slept.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"

class FaultPlatform : public Platform {
public:
    explicit FaultPlatform(Platform& inner = SystemPlatform()) : inner_(inner) {}

    // Operation `n` (counted from 1) fails; with `fromThenOn`, so does every
    // operation after it. 0 makes none fail.
    void FailAt(uint64_t n, bool fromThenOn) {
        std::lock_guard<std::mutex> guard(lock_);
        failAt_ = n;
        fromThenOn_ = fromThenOn;
    }
    uint64_t Operations() const {
        std::lock_guard<std::mutex> guard(lock_);
        return count_;
    }
    // Whether any operation was made to fail.
    bool Injected() const {
        std::lock_guard<std::mutex> guard(lock_);
        return injected_;
    }
    // Paths whose deletion this platform refused (a file left there was
    // meant to go).
    std::vector<std::string> RefusedRemovals() const {
        std::lock_guard<std::mutex> guard(lock_);
        return refused_;
    }

    bool TempDirectory(char* out, size_t size) override;
    bool DiskFreeSpace(const char* root, DiskFigures* figures) override;
    bool FileExists(const char* path) override;
    PathKind ExaminePath(const char* path) override;
    PathPlace PlaceOf(const char* path, const char* folder) override;
    Sameness SameFile(const char* a, const char* b) override;
    bool CreateJobFolder(char* out, size_t size) override;
    bool RemoveJobFolder(const char* folder) override;
    bool RemoveFile(const char* path) override;
    bool RenameFile(const char* from, const char* to) override;
    bool MoveReplacing(const char* from, const char* to) override;
    FILE* OpenStream(const char* path, const char* mode) override;
    void Pause(uint32_t) override {}

    // Counts one operation; true when it is to fail. Used by the streams too.
    bool NextFails();

private:
    void Refused(const char* path) {
        std::lock_guard<std::mutex> guard(lock_);
        refused_.push_back(path);
    }

    Platform& inner_;
    mutable std::mutex lock_;
    uint64_t count_ = 0;
    uint64_t failAt_ = 0;
    bool fromThenOn_ = false;
    bool injected_ = false;
    std::vector<std::string> refused_;
};
