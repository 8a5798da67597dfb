// A private tmpfs for one test.
#include "tests/core/TmpfsMount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Makes a fresh directory under TMPDIR, or under /tmp when that is unset or empty, and mounts a
// tmpfs on it. mounted_ turns true only after both steps succeed, and the destructor undoes them
// only then; a failed step leaves its errno text in reason_.
TmpfsMount::TmpfsMount(const std::string& size) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quenlo-tmpfs-XXXXXX";
    if (!mkdtemp(&pattern[0])) {
        reason_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    dir_ = pattern;
    std::string options = "size=" + size + ",mode=0700";
    if (mount("quenlo-test", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        reason_ = "cannot mount a tmpfs (" + std::string(std::strerror(errno)) + "); it needs root";
        // Removed after reason_ is built, since rmdir can overwrite errno.
        rmdir(dir_.c_str());
        return;
    }
    mounted_ = true;
}

bool TmpfsMount::RemountReadOnly() {
    if (mount("quenlo-test", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
    reason_ = "cannot remount the tmpfs read-only (" + std::string(std::strerror(errno)) + ")";
    return false;
}

TmpfsMount::~TmpfsMount() {
    if (!mounted_) return;
    // A lazy unmount succeeds even while a file in it is still open.
    umount2(dir_.c_str(), MNT_DETACH);
    rmdir(dir_.c_str());
}
