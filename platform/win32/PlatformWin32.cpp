// Win32 back end of the platform layer (kernel32).
#include "platform/Platform.h"

#include <windows.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <string>

namespace {

bool SameDrive(const char* a, const char* b) {
    char fullA[MAX_PATH], fullB[MAX_PATH];
    if (!GetFullPathNameA(a, MAX_PATH, fullA, nullptr) || !GetFullPathNameA(b, MAX_PATH, fullB, nullptr)) return false;
    return fullA[1] == ':' && fullB[1] == ':' &&
           std::toupper(static_cast<unsigned char>(fullA[0])) == std::toupper(static_cast<unsigned char>(fullB[0]));
}

bool Exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

class Win32Platform final : public Platform {
public:
    bool TempDirectory(char* out, size_t size) override {
        DWORD got = GetTempPathA(static_cast<DWORD>(size), out);
        return got != 0 && got < size;
    }

    bool DiskFreeSpace(const char* root, DiskFigures* figures) override {
        DWORD spc = 0, bps = 0, freeClusters = 0, totalClusters = 0;
        if (!GetDiskFreeSpaceA(root, &spc, &bps, &freeClusters, &totalClusters)) return false;
        figures->sectorsPerCluster = spc;
        figures->bytesPerSector = bps;
        figures->freeClusters = freeClusters;
        figures->totalClusters = totalClusters;
        return true;
    }

    bool FileExists(const char* path) override { return Exists(path); }

    bool RemoveFile(const char* path) override { return DeleteFileA(path) != 0; }

    bool RenameFile(const char* from, const char* to) override {
        if (Exists(to)) return false;
        if (MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED)) return true;
        // A copy to another drive that ran out of room leaves a partial target
        // (ERROR_DISK_FULL); the source is still whole, so drop the partial copy.
        if (Exists(from)) DeleteFileA(to);
        return false;
    }

    bool MoveReplacing(const char* from, const char* to) override {
        if (SameDrive(from, to)) return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
        // Across drives MoveFileEx would copy over the target directly; copy
        // beside it first so that a failed copy never costs the old file.
        std::string part = std::string(to) + ".~part";
        DeleteFileA(part.c_str());
        if (!CopyFileA(from, part.c_str(), TRUE)) {
            DeleteFileA(part.c_str());
            return false;
        }
        if (!MoveFileExA(part.c_str(), to, MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileA(part.c_str());
            return false;
        }
        DeleteFileA(from);
        return true;
    }

    FILE* OpenStream(const char* path, const char* mode) override { return std::fopen(path, mode); }

    void Pause(uint32_t milliseconds) override {
        if (milliseconds) Sleep(milliseconds);
    }
};

struct ThreadStart {
    void (*entry)(void*);
    void* argument;
};

DWORD WINAPI ThreadTrampoline(LPVOID parameter) {
    ThreadStart start = *static_cast<ThreadStart*>(parameter);
    delete static_cast<ThreadStart*>(parameter);
    start.entry(start.argument);
    return 0;
}

}  // namespace

Platform& SystemPlatform() {
    static Win32Platform platform;
    return platform;
}

int64_t StreamTell(FILE* stream) {
    return _ftelli64(stream);
}

bool StreamSeek(FILE* stream, int64_t offset, int whence) {
    return _fseeki64(stream, offset, whence) == 0;
}

int64_t StreamLength(FILE* stream) {
    if (!StreamSeek(stream, 0, SEEK_END)) return -1;
    int64_t length = StreamTell(stream);
    if (!StreamSeek(stream, 0, SEEK_SET)) return -1;
    return length;
}

bool IsReadableMemory(const char* text, size_t maxLength) {
    return text && !IsBadStringPtrA(text, maxLength);
}

// The event's state is mirrored in an atomic flag: every signal and reset
// goes through these functions, and the encoder polls once per token, where a
// kernel wait (a server round trip under Wine) would cost more than the token.
struct PlatformEvent {
    HANDLE handle;
    std::atomic<bool> signalled;
};

PlatformEvent* CreateManualResetEvent() {
    HANDLE h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!h) return nullptr;
    auto* event = new PlatformEvent;
    event->handle = h;
    event->signalled.store(false);
    return event;
}

void SignalEvent(PlatformEvent* event) {
    if (!event) return;
    event->signalled.store(true);
    SetEvent(event->handle);
}

void ResetSignal(PlatformEvent* event) {
    if (!event) return;
    ResetEvent(event->handle);
    event->signalled.store(false);
}

bool IsEventSignalled(PlatformEvent* event) {
    // A failed wait (no event) counts as signalled: no job may run.
    return !event || event->signalled.load();
}

struct PlatformThread {
    HANDLE handle;
};

PlatformThread* StartThread(void (*entry)(void*), void* argument, uint32_t* threadId) {
    auto* start = new ThreadStart{entry, argument};
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, ThreadTrampoline, start, 0, &id);
    if (!h) {
        delete start;
        return nullptr;
    }
    if (threadId) *threadId = id;
    return new PlatformThread{h};
}

void JoinThread(PlatformThread* thread) {
    if (!thread) return;
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    delete thread;
}
