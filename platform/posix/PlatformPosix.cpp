// POSIX back end of the platform layer: drive table paths, statvfs free
// space, pthreads and a polled event.
#include "platform/Platform.h"

#include "platform/posix/DriveTable.h"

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

// Copies a file's bytes into a new file; the new file is removed when the copy
// fails, so a full disk never leaves a partial target.
bool CopyToNewFile(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    static thread_local char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buffer + done, got - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(to.c_str());
    return ok;
}

bool Exists(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

class PosixPlatform final : public Platform {
public:
    bool TempDirectory(char* out, size_t size) override {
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
        uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
        uint32_t bytesPerSector = 512;
        uint64_t sectorsPerCluster = unit / 512;
        if (unit % 512 != 0 || sectorsPerCluster == 0) {
            bytesPerSector = static_cast<uint32_t>(unit);
            sectorsPerCluster = 1;
        }
        auto clamp = [](uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); };
        figures->sectorsPerCluster = static_cast<uint32_t>(sectorsPerCluster);
        figures->bytesPerSector = bytesPerSector;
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

    bool RenameFile(const char* from, const char* to) override {
        std::string src, dst;
        if (!HostPathOf(from, &src) || !HostPathOf(to, &dst)) return false;
        if (!Exists(src) || Exists(dst)) return false;
        if (rename(src.c_str(), dst.c_str()) == 0) return true;
        if (errno != EXDEV) return false;
        if (!CopyToNewFile(src, dst)) return false;
        unlink(src.c_str());
        return true;
    }

    bool MoveReplacing(const char* from, const char* to) override {
        std::string src, dst;
        if (!HostPathOf(from, &src) || !HostPathOf(to, &dst)) return false;
        if (rename(src.c_str(), dst.c_str()) == 0) return true;
        if (errno != EXDEV) return false;
        // Another file system: copy beside the target, then replace it at once.
        std::string part = dst + ".~part";
        unlink(part.c_str());
        if (!CopyToNewFile(src, part)) return false;
        if (rename(part.c_str(), dst.c_str()) != 0) {
            unlink(part.c_str());
            return false;
        }
        unlink(src.c_str());
        return true;
    }

    FILE* OpenStream(const char* path, const char* mode) override {
        std::string host;
        if (!HostPathOf(path, &host)) return nullptr;
        return std::fopen(host.c_str(), mode);
    }

    void Pause(uint32_t milliseconds) override {
        if (milliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

Platform& SystemPlatform() {
    static PosixPlatform platform;
    return platform;
}

int64_t StreamTell(FILE* stream) {
    return ftello(stream);
}

bool StreamSeek(FILE* stream, int64_t offset, int whence) {
    return fseeko(stream, offset, whence) == 0;
}

int64_t StreamLength(FILE* stream) {
    if (!StreamSeek(stream, 0, SEEK_END)) return -1;
    int64_t length = StreamTell(stream);
    if (!StreamSeek(stream, 0, SEEK_SET)) return -1;
    return length;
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
        size_t toPageEnd = page - (at % page);
        size_t want = std::min({toPageEnd, maxLength - checked, sizeof chunk});
        struct iovec local = {chunk, want};
        struct iovec remote = {reinterpret_cast<void*>(at), want};
        if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(want)) return false;
        if (std::memchr(chunk, 0, want)) return true;
        checked += want;
    }
    return true;
}

struct PlatformEvent {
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
    try {
        std::unique_ptr<PlatformThread> t(new PlatformThread);
        t->thread = std::thread(entry, argument);
        if (threadId) *threadId = nextId++;
        return t.release();
    } catch (...) {
        return nullptr;
    }
}

void JoinThread(PlatformThread* thread) {
    if (!thread) return;
    if (thread->thread.joinable()) thread->thread.join();
    delete thread;
}
