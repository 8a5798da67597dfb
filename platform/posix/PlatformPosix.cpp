// POSIX back end of the platform layer: drive table paths, statvfs free
// space, pthreads and a polled event.
#include "platform/Platform.h"

#include "platform/posix/DriveTable.h"
#include "platform/posix/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

// lstat looks at the name itself, so a link that leads nowhere still counts as existing.
bool Exists(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

class PosixPlatform final : public Platform {
public:
    bool TempDirectory(char* out, size_t size) override {
        // Room for the letter, the colon, the backslash and the terminating zero.
        if (size < 4) return false;
        out[0] = TempDriveLetter();
        out[1] = ':';
        out[2] = '\\';
        out[3] = '\0';
        return true;
    }

    bool DiskFreeSpace(const char* root, DiskFigures* figures) override {
        // Like GetDiskFreeSpaceA, only a drive root names a drive.
        if (!root || std::strlen(root) != 3 || root[1] != ':' || root[2] != '\\') return false;
        std::string dir = DriveDirectory(root[0]);
        struct statvfs st;
        if (dir.empty() || statvfs(dir.c_str(), &st) != 0) return false;
        // statvfs counts its blocks in units of f_frsize; f_bsize stands in when that is zero.
        uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
        uint32_t bytesPerSector = 512;
        uint64_t sectorsPerCluster = unit / 512;
        // Sectors times bytes must always give back the unit. A unit of 4096 becomes 8 sectors of
        // 512; one that is smaller than 512 or no multiple of it is reported as a single sector of
        // its own size.
        if (unit % 512 != 0 || sectorsPerCluster == 0) {
            bytesPerSector = static_cast<uint32_t>(unit);
            sectorsPerCluster = 1;
        }
        // The figures have 32 bits: a larger block count is capped at UINT32_MAX, since a plain
        // cast would wrap and could make a huge disk look nearly full.
        auto clamp = [](uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); };
        figures->sectorsPerCluster = static_cast<uint32_t>(sectorsPerCluster);
        figures->bytesPerSector = bytesPerSector;
        // f_bavail leaves out the blocks reserved for privileged users, which f_bfree would
        // include.
        figures->freeClusters = clamp(st.f_bavail);
        figures->totalClusters = clamp(st.f_blocks);
        return true;
    }

    bool FileExists(const char* path) override {
        std::string host;
        return HostPathOf(path, &host) && Exists(host);
    }

    bool RemoveFile(const char* path) override {
        std::string host;
        return HostPathOf(path, &host) && unlink(host.c_str()) == 0;
    }

    PathKind ExaminePath(const char* path) override {
        std::string host;
        // No host form (an unbound drive, a network path): nothing can be
        // there, as GetFileAttributesA finds no path on a drive that is not.
        if (!HostPathOf(path, &host)) return PathKind::Missing;
        return ExamineHostPath(host);
    }

    PathPlace PlaceOf(const char* path, const char* folder) override {
        std::string host, hostFolder;
        // A path with no host form cannot be judged, so the answer is Unknown; SameFile, by
        // contrast, treats such a path as a file that does not exist.
        if (!HostPathOf(path, &host) || !HostPathOf(folder, &hostFolder)) return PathPlace::Unknown;
        return HostPlaceOf(host, hostFolder);
    }

    Sameness SameFile(const char* a, const char* b) override {
        std::string hostA, hostB;
        if (!HostPathOf(a, &hostA) || !HostPathOf(b, &hostB)) return Sameness::Different;
        return HostSameFile(hostA, hostB);
    }

    bool CreateJobFolder(char* out, size_t size) override {
        char temp[262];
        std::string hostTemp;
        // The order matters: TempDirectory may bind W: on first use, and HostPathOf fails on an
        // unbound drive.
        if (!TempDirectory(temp, sizeof temp) || !HostPathOf(temp, &hostTemp)) return false;
        std::string name = MakeJobFolder(hostTemp);
        if (name.empty()) return false;
        std::string path = std::string(temp) + name + "\\";
        // The path needs one byte more for its zero: "W:\quenlo-XXXXXX\" has 17 characters, so
        // `size` must be at least 18. The folder already exists here and is removed again, as the
        // caller never learns its name.
        if (path.size() >= size) {
            RemoveHostJobFolder(hostTemp + "/" + name);
            return false;
        }
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }

    bool RemoveJobFolder(const char* folder) override {
        std::string host;
        return HostPathOf(folder, &host) && RemoveHostJobFolder(host);
    }

    bool RenameFile(const char* from, const char* to) override {
        std::string src, dst;
        return HostPathOf(from, &src) && HostPathOf(to, &dst) && MoveToFreeName(src, dst);
    }

    bool MoveReplacing(const char* from, const char* to) override {
        std::string src, dst;
        return HostPathOf(from, &src) && HostPathOf(to, &dst) && MoveOverTarget(src, dst);
    }

    FILE* OpenStream(const char* path, const char* mode) override {
        std::string host;
        if (!HostPathOf(path, &host)) return nullptr;
        return OpenHostStream(host, mode);
    }

    void Pause(uint32_t milliseconds) override {
        if (milliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

Platform& SystemPlatform() {
    // Built on the first call, with initialisation that is thread-safe in C++11 and later; every
    // caller shares this one object.
    static PosixPlatform platform;
    return platform;
}

int64_t StreamTell(FILE* stream) {
    return ftello(stream);
}

bool StreamSeek(FILE* stream, int64_t offset, int whence) {
    return fseeko(stream, offset, whence) == 0;
}

bool IsReadableMemory(const char* text, size_t maxLength) {
    if (!text) return false;
    // Read our own memory through the kernel, page by page, up to the
    // terminating zero: an unmapped page fails with EFAULT instead of a crash.
    const long page = sysconf(_SC_PAGESIZE);
    size_t checked = 0;
    char chunk[4096];
    while (checked < maxLength) {
        uintptr_t at = reinterpret_cast<uintptr_t>(text) + checked;
        // No read crosses a page boundary, so a text that ends just before an unmapped page still
        // passes. With 4096-byte pages, a text starting at offset 4000 is read as 96 bytes first,
        // then page by page.
        size_t toPageEnd = page - (at % page);
        size_t want = std::min({toPageEnd, maxLength - checked, sizeof chunk});
        struct iovec local = {chunk, want};
        struct iovec remote = {reinterpret_cast<void*>(at), want};
        if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(want)) return false;
        if (std::memchr(chunk, 0, want)) return true;
        checked += want;
    }
    // All maxLength characters were readable without a zero among them; a maxLength of 0 also ends
    // here.
    return true;
}

struct PlatformEvent {
    // Nothing can block on this flag; waiting means polling IsEventSignalled. It stays set until
    // ResetSignal.
    std::atomic<bool> signalled{false};
};

PlatformEvent* CreateManualResetEvent() {
    return new PlatformEvent;
}

void SignalEvent(PlatformEvent* event) {
    if (event) event->signalled.store(true);
}

void ResetSignal(PlatformEvent* event) {
    if (event) event->signalled.store(false);
}

bool IsEventSignalled(PlatformEvent* event) {
    return !event || event->signalled.load();
}

struct PlatformThread {
    std::thread thread;
};

PlatformThread* StartThread(void (*entry)(void*), void* argument, uint32_t* threadId) {
    static std::atomic<uint32_t> nextId{1};
    // std::thread reports failure by throwing. The unique_ptr then frees the record, and the
    // caller gets null instead of an exception.
    try {
        std::unique_ptr<PlatformThread> t(new PlatformThread);
        t->thread = std::thread(entry, argument);
        // Ids are a counter from 1, not the system's thread ids. The thread is already running
        // here, so `entry` must not rely on *threadId being set.
        if (threadId) *threadId = nextId++;
        return t.release();
    } catch (...) {
        return nullptr;
    }
}

void JoinThread(PlatformThread* thread) {
    if (!thread) return;
    // The join must come before the delete: destroying a std::thread that is still joinable
    // terminates the program. `thread` is invalid after this call.
    if (thread->thread.joinable()) thread->thread.join();
    delete thread;
}
