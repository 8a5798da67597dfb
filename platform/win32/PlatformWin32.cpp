// Win32 back end of the platform layer (kernel32).
#include "platform/Platform.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cctype>
#include <cstdio>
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

// How many names beside a target a cross-drive move tries for its copy.
constexpr int kPartNameTries = 100;

// fopen's mode as CreateFileA and the C runtime take it apart.
struct OpenMode {
    DWORD access = 0;
    DWORD disposition = 0;
    int runtimeFlags = 0;
    bool append = false;
    std::string streamMode;  // the mode without 'x'
};

bool ParseMode(const char* mode, OpenMode* out) {
    if (!mode || !*mode) return false;
    bool plus = false, exclusive = false, binary = false;
    for (const char* m = mode; *m; ++m) {
        if (*m == '+') plus = true;
        if (*m == 'b') binary = true;
        if (*m == 'x') exclusive = true;
        else out->streamMode += *m;
    }
    switch (mode[0]) {
    case 'r':
        out->access = GENERIC_READ | (plus ? GENERIC_WRITE : 0);
        out->disposition = OPEN_EXISTING;
        out->runtimeFlags = plus ? _O_RDWR : _O_RDONLY;
        break;
    case 'w':
    case 'a':
        out->access = GENERIC_WRITE | (plus ? GENERIC_READ : 0);
        out->disposition = mode[0] == 'w' ? CREATE_ALWAYS : OPEN_ALWAYS;
        out->runtimeFlags = plus ? _O_RDWR : _O_WRONLY;
        out->append = mode[0] == 'a';
        if (out->append) out->runtimeFlags |= _O_APPEND;
        break;
    default: return false;
    }
    if (exclusive) {
        if (mode[0] == 'r') return false;
        out->disposition = CREATE_NEW;
    }
    out->runtimeFlags |= binary ? _O_BINARY : _O_TEXT;
    return true;
}

// True when the handle is a file on a disk (not a console, a pipe or a
// device such as NUL or COM1) and not a directory.
bool IsDiskFile(HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(handle, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

FILE* OpenRegularStream(const char* path, const char* mode) {
    OpenMode m;
    if (!path || !ParseMode(mode, &m)) return nullptr;
    // An existing name that is no plain file is never opened for writing:
    // CREATE_ALWAYS would reach a device.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
    HANDLE handle = CreateFileA(path, m.access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, m.disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    bool created = m.disposition == CREATE_NEW;
    if (!IsDiskFile(handle)) {
        CloseHandle(handle);
        return nullptr;
    }
    if (m.append) SetFilePointer(handle, 0, nullptr, FILE_END);
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), m.runtimeFlags);
    if (fd < 0) {
        CloseHandle(handle);
        if (created) DeleteFileA(path);
        return nullptr;
    }
    FILE* stream = _fdopen(fd, m.streamMode.c_str());
    if (!stream) {
        _close(fd);
        if (created) DeleteFileA(path);
    }
    return stream;
}

PathKind Examine(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return PathKind::Missing;
        return PathKind::Unknown;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Directory;
    // Device names (NUL, COM1, CON) answer with attributes too: ask the handle.
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return PathKind::Unknown;
    bool disk = IsDiskFile(handle);
    DWORD type = GetFileType(handle);
    CloseHandle(handle);
    if (disk) return PathKind::File;
    return type == FILE_TYPE_PIPE ? PathKind::Pipe : PathKind::Device;
}

// The volume and file index of an existing file; 0 when missing, -1 when the check failed.
int FileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION* info) {
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : -1;
    }
    bool ok = GetFileInformationByHandle(handle, info) != 0;
    CloseHandle(handle);
    return ok ? 1 : -1;
}

Sameness Same(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    int ka = FileIdentity(a, &ia);
    if (ka <= 0) return ka == 0 ? Sameness::Different : Sameness::Unknown;
    int kb = FileIdentity(b, &ib);
    if (kb <= 0) return kb == 0 ? Sameness::Different : Sameness::Unknown;
    bool same = ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
                ia.nFileIndexLow == ib.nFileIndexLow;
    return same ? Sameness::Same : Sameness::Different;
}

bool FullPath(const char* path, std::string* full) {
    char buffer[MAX_PATH];
    DWORD got = GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
    if (got == 0 || got >= MAX_PATH) return false;
    *full = buffer;
    return true;
}

// Case-insensitive comparison of the first `length` bytes (code page 932 aware).
bool SamePrefix(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text.c_str(), static_cast<int>(prefix.size()),
                          prefix.c_str(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

PathPlace Place(const char* path, const char* folder) {
    std::string full, root;
    if (!FullPath(path, &full) || !FullPath(folder, &root)) return PathPlace::Unknown;
    if (root.empty() || root.back() != '\\') root += '\\';
    if (!SamePrefix(full, root)) return PathPlace::Outside;
    // A reparse point (a symbolic link, a junction) on the way below the
    // folder may lead anywhere: such a path counts as outside.
    for (size_t at = root.size(); at <= full.size(); ++at) {
        if (at < full.size() && full[at] != '\\') {
            if (IsDBCSLeadByte(static_cast<BYTE>(full[at])) && at + 1 < full.size()) ++at;
            continue;
        }
        DWORD attributes = GetFileAttributesA(full.substr(0, at).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) break;  // nothing further exists
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PathPlace::Outside;
    }
    return PathPlace::Inside;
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

    PathKind ExaminePath(const char* path) override { return Examine(path); }

    PathPlace PlaceOf(const char* path, const char* folder) override { return Place(path, folder); }

    Sameness SameFile(const char* a, const char* b) override { return Same(a, b); }

    bool CreateJobFolder(char* out, size_t size) override {
        char temp[MAX_PATH + 1];
        DWORD got = GetTempPathA(sizeof temp, temp);
        if (got == 0 || got >= sizeof temp) return false;
        // A name no folder holds yet: CreateDirectoryA fails on an existing one.
        static LONG counter = 0;
        DWORD seed = GetTickCount();
        for (int tries = 0; tries < 1000; ++tries) {
            char name[64];
            std::snprintf(name, sizeof name, "QUENLO-%lX-%lX", static_cast<unsigned long>(GetCurrentProcessId()),
                          static_cast<unsigned long>(seed + static_cast<DWORD>(InterlockedIncrement(&counter))));
            std::string path = std::string(temp) + name;
            if (path.size() + 2 > size) return false;
            if (CreateDirectoryA(path.c_str(), nullptr)) {
                path += '\\';
                std::memcpy(out, path.c_str(), path.size() + 1);
                return true;
            }
            if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
        }
        return false;
    }

    bool RemoveJobFolder(const char* folder) override {
        std::string dir = folder;
        if (!dir.empty() && dir.back() != '\\') dir += '\\';
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if (name == "." || name == "..") continue;
                std::string path = dir + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryA(path.c_str());
                else DeleteFileA(path.c_str());
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        dir.pop_back();
        return RemoveDirectoryA(dir.c_str()) != 0;
    }

    bool RemoveFile(const char* path) override { return DeleteFileA(path) != 0; }

    bool RenameFile(const char* from, const char* to) override {
        if (Exists(to)) return false;
        if (MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED)) return true;
        // A copy to another drive that ran out of room leaves a partial target
        // (ERROR_DISK_FULL); the source is still whole, so drop the partial
        // copy, unless the name was taken by someone else meanwhile.
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && Exists(from)) DeleteFileA(to);
        return false;
    }

    bool MoveReplacing(const char* from, const char* to) override {
        if (SameDrive(from, to)) return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
        // Across drives MoveFileEx would copy over the target directly; copy
        // beside it, into a name nothing held, so that a failed copy never
        // costs the old file nor a file of that name.
        for (int n = 0; n < kPartNameTries; ++n) {
            std::string part = std::string(to) + ".~part" + (n == 0 ? std::string() : std::to_string(n));
            if (!CopyFileA(from, part.c_str(), TRUE)) {
                DWORD error = GetLastError();
                if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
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
        return false;
    }

    FILE* OpenStream(const char* path, const char* mode) override { return OpenRegularStream(path, mode); }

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
