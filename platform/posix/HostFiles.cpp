// Host-file primitives of the POSIX back end.
#include "platform/posix/HostFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// How many names beside a target a cross-device move tries for its copy.
constexpr int kPartNameTries = 100;

// Copies a file's bytes into a file that this call creates; the new file is
// removed when the copy fails, so a full disk never leaves a partial target.
// Returns 0, or the errno of the failure (EEXIST: the name was taken).
int CopyToNewFile(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return errno;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return EINVAL;
    }
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        int error = errno;
        close(in);
        return error;
    }
    int error = 0;
    static thread_local char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            ssize_t put = write(out, buffer + done, got - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) error = put < 0 ? errno : ENOSPC;
            else done += put;
        }
        if (error) break;
    }
    close(in);
    if (close(out) != 0 && error == 0) error = errno;
    if (error) unlink(to.c_str());
    return error;
}

bool IsRegular(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// rename that fails with EEXIST instead of replacing. Falls back to a hard
// link where the file system has no such rename, and reports EXDEV as rename does.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST || errno == EXDEV) return errno;
    // Neither is supported here (FAT): the check cannot be made atomic.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// realpath into a std::string; empty on failure.
std::string Resolved(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return std::string();
    std::string out = real;
    std::free(real);
    return out;
}

bool IsWithin(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

}  // namespace

FILE* OpenHostStream(const std::string& path, const char* mode) {
    if (!mode || !*mode) return nullptr;
    bool plus = false, exclusive = false;
    std::string streamMode;
    for (const char* m = mode; *m; ++m) {
        if (*m == '+') plus = true;
        if (*m == 'x') exclusive = true;
        else streamMode += *m;
    }
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (mode[0]) {
    case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return nullptr;
    }
    if (exclusive) {
        if (!(flags & O_CREAT)) return nullptr;
        flags |= O_EXCL;
    } else {
        // Nothing but a regular file is opened, and an existing FIFO or device
        // is not even touched: opening some devices has effects of its own.
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return nullptr;
        }
    }
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    // The file opened may not be the one looked at: check what was opened.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    int state = fcntl(fd, F_GETFL);
    if (state != -1) fcntl(fd, F_SETFL, state & ~O_NONBLOCK);
    FILE* stream = fdopen(fd, streamMode.c_str());
    if (!stream) {
        close(fd);
        if (exclusive) unlink(path.c_str());  // this call created it
    }
    return stream;
}

PathKind ExamineHostPath(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // A missing name, or a missing directory on the way to it.
        if (errno == ENOENT || errno == ENOTDIR) {
            // A link that leads nowhere still holds its name.
            struct stat link;
            if (lstat(path.c_str(), &link) == 0) return PathKind::Special;
            return PathKind::Missing;
        }
        return PathKind::Unknown;
    }
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Directory;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return PathKind::Pipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return PathKind::Device;
    return PathKind::Special;
}

Sameness HostSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) != 0) return errno == ENOENT || errno == ENOTDIR ? Sameness::Different : Sameness::Unknown;
    if (stat(b.c_str(), &sb) != 0) return errno == ENOENT || errno == ENOTDIR ? Sameness::Different : Sameness::Unknown;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? Sameness::Same : Sameness::Different;
}

PathPlace HostPlaceOf(const std::string& path, const std::string& folder) {
    std::string root = Resolved(folder);
    if (root.empty()) return PathPlace::Unknown;
    struct stat st;
    std::string where;
    if (lstat(path.c_str(), &st) == 0) {
        where = Resolved(path);
        if (where.empty()) return PathPlace::Outside;  // a link that leads nowhere
    } else {
        if (errno != ENOENT) return PathPlace::Unknown;
        // Not there yet: where its directory leads, followed by its name.
        std::string trimmed = WithoutTrailingSlash(path);
        size_t slash = trimmed.find_last_of('/');
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
        std::string name = trimmed.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name == "." || name == "..") return PathPlace::Outside;
        std::string resolvedDir = Resolved(dir);
        if (resolvedDir.empty()) return errno == ENOENT ? PathPlace::Outside : PathPlace::Unknown;
        where = resolvedDir == "/" ? "/" + name : resolvedDir + "/" + name;
    }
    return IsWithin(where, root) ? PathPlace::Inside : PathPlace::Outside;
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
    struct stat st;
    if (lstat(from.c_str(), &st) != 0) return false;
    int error = RenameNoReplace(from, to);
    if (error == 0) return true;
    if (error != EXDEV) return false;
    if (CopyToNewFile(from, to) != 0) return false;
    unlink(from.c_str());
    return true;
}

bool MoveOverTarget(const std::string& from, const std::string& to) {
    if (!IsRegular(from)) return false;
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    // Another file system: copy beside the target into a name of our own,
    // then replace the target at once.
    for (int n = 0; n < kPartNameTries; ++n) {
        std::string part = to + ".~part" + (n == 0 ? std::string() : std::to_string(n));
        int error = CopyToNewFile(from, part);
        if (error == EEXIST) continue;
        if (error != 0) return false;
        if (rename(part.c_str(), to.c_str()) != 0) {
            unlink(part.c_str());
            return false;
        }
        unlink(from.c_str());
        return true;
    }
    return false;
}

std::string MakeJobFolder(const std::string& parent) {
    std::string pattern = WithoutTrailingSlash(parent);
    if (pattern != "/") pattern += '/';
    pattern += "quenlo-XXXXXX";
    if (!mkdtemp(&pattern[0])) return std::string();  // mode 0700
    return pattern.substr(pattern.find_last_of('/') + 1);
}

bool RemoveHostJobFolder(const std::string& folder) {
    std::string dir = WithoutTrailingSlash(folder);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* listing = fdopendir(fd);
    if (!listing) {
        close(fd);
        return false;
    }
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // unlinkat removes a link itself, never what it points to.
        if (unlinkat(fd, entry->d_name, 0) != 0) unlinkat(fd, entry->d_name, AT_REMOVEDIR);
    }
    closedir(listing);
    return rmdir(dir.c_str()) == 0;
}
