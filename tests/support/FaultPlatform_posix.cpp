// The fault matrix's platform, POSIX build: its streams are glibc cookie
// streams over the descriptor of the real open, so that every read, write,
// seek and close the engines make passes through one counter.
#include "tests/support/FaultPlatform.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Puts one counter in front of the real file services, so that a chosen operation fails without
// reaching them, except that a close is still carried out. Counted overrides ask NextFails first
// and report a failure in their own return type. OpenStream counts the open, then returns a stream
// whose callbacks reach the same counter through this struct. As stdio buffers, a callback stands
// for a buffer transfer and not for one fread or fwrite.
struct Cookie {
    FaultPlatform* platform;
    int fd;
};

// A result of 0 means end of file to stdio, so an injected failure has to be -1.
ssize_t CookieRead(void* c, char* buffer, size_t size) {
    auto* cookie = static_cast<Cookie*>(c);
    if (cookie->platform->NextFails()) {
        errno = EIO;
        return -1;
    }
    return read(cookie->fd, buffer, size);
}

// Counts once however many writes the loop needs. If 1000 of 4096 bytes go out before an error, it
// returns 1000, and stdio takes the short count as the failure.
ssize_t CookieWrite(void* c, const char* buffer, size_t size) {
    auto* cookie = static_cast<Cookie*>(c);
    // A cookie's write reports an error as 0 bytes, never as a negative count.
    if (cookie->platform->NextFails()) {
        errno = ENOSPC;
        return 0;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t put = write(cookie->fd, buffer + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return static_cast<ssize_t>(done);
        done += static_cast<size_t>(put);
    }
    return static_cast<ssize_t>(done);
}

// Stdio expects the resulting position back in offset: seeking to the end of a 10-byte file with
// offset 0 stores 10.
int CookieSeek(void* c, off64_t* offset, int whence) {
    auto* cookie = static_cast<Cookie*>(c);
    if (cookie->platform->NextFails()) {
        errno = EIO;
        return -1;
    }
    off64_t at = lseek64(cookie->fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

// An injected failure changes only the result. The descriptor and the cookie are released either
// way, as stdio does not call again for this stream.
int CookieClose(void* c) {
    auto* cookie = static_cast<Cookie*>(c);
    bool fails = cookie->platform->NextFails();
    int result = close(cookie->fd);
    delete cookie;
    if (fails) {
        errno = EIO;
        return -1;
    }
    return result;
}

}  // namespace

bool FaultPlatform::NextFails() {
    std::lock_guard<std::mutex> guard(lock_);
    ++count_;

    // With failAt_ 3, only operation 3 fails, or 3, 4, 5 and onward with fromThenOn_. With 0 the
    // operations are merely counted.
    bool fails = failAt_ != 0 && (count_ == failAt_ || (fromThenOn_ && count_ > failAt_));
    if (fails) injected_ = true;
    return fails;
}

bool FaultPlatform::TempDirectory(char* out, size_t size) {
    return !NextFails() && inner_.TempDirectory(out, size);
}

bool FaultPlatform::DiskFreeSpace(const char* root, DiskFigures* figures) {
    return !NextFails() && inner_.DiskFreeSpace(root, figures);
}

bool FaultPlatform::FileExists(const char* path) {
    // A yes/no answer cannot carry a failure: not counted, never failed.
    return inner_.FileExists(path);
}

PathKind FaultPlatform::ExaminePath(const char* path) {
    return NextFails() ? PathKind::Unknown : inner_.ExaminePath(path);
}

PathPlace FaultPlatform::PlaceOf(const char* path, const char* folder) {
    return NextFails() ? PathPlace::Unknown : inner_.PlaceOf(path, folder);
}

Sameness FaultPlatform::SameFile(const char* a, const char* b) {
    return NextFails() ? Sameness::Unknown : inner_.SameFile(a, b);
}

bool FaultPlatform::CreateJobFolder(char* out, size_t size) {
    return !NextFails() && inner_.CreateJobFolder(out, size);
}

bool FaultPlatform::RemoveJobFolder(const char* folder) {
    if (NextFails()) {
        // Refused takes lock_ itself, which works because NextFails has already released it.
        Refused(folder);
        return false;
    }
    return inner_.RemoveJobFolder(folder);
}

bool FaultPlatform::RemoveFile(const char* path) {
    // Only injected refusals are recorded; a deletion that fails in inner_ is not.
    if (NextFails()) {
        Refused(path);
        return false;
    }
    return inner_.RemoveFile(path);
}

bool FaultPlatform::RenameFile(const char* from, const char* to) {
    return !NextFails() && inner_.RenameFile(from, to);
}

bool FaultPlatform::MoveReplacing(const char* from, const char* to) {
    return !NextFails() && inner_.MoveReplacing(from, to);
}

FILE* FaultPlatform::OpenStream(const char* path, const char* mode) {
    // Failing before the real open means that no file is created or truncated.
    if (NextFails()) return nullptr;
    FILE* real = inner_.OpenStream(path, mode);
    if (!real) return nullptr;
    // The cookie takes over the descriptor; the real stream has buffered nothing yet.
    int fd = dup(fileno(real));
    std::fclose(real);
    if (fd < 0) return nullptr;
    std::string cookieMode;
    for (const char* m = mode; *m; ++m) {
        // The real open has already enforced exclusive creation, so "wbx" becomes "wb" here.
        if (*m != 'x') cookieMode += *m;
    }
    cookie_io_functions_t functions = {CookieRead, CookieWrite, CookieSeek, CookieClose};
    // The stream owns the cookie until CookieClose deletes it. The cookie points to this platform,
    // which must outlive the stream.
    auto* cookie = new Cookie{this, fd};
    FILE* stream = fopencookie(cookie, cookieMode.c_str(), functions);
    // Without a stream no close callback will run, so both are released here.
    if (!stream) {
        close(fd);
        delete cookie;
    }
    return stream;
}
