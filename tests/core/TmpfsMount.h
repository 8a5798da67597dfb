// A private tmpfs for one test (POSIX, needs root): a file system of a chosen
// size, so that free space above 4 GiB, a full disk and moves across file
// systems are real. Tests skip with Reason() when it cannot be mounted.
#pragma once

#include <string>

class TmpfsMount {
public:
    // `size` as mount takes it: "16g", "64k".
    explicit TmpfsMount(const std::string& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Makes the mounted file system read-only (a CD-ROM, a write-protected
    // disk): even root cannot write to it then. False, with Reason(), when
    // the remount is refused.
    bool RemountReadOnly();
    const std::string& Reason() const { return reason_; }
    const std::string& Directory() const { return dir_; }

private:
    std::string dir_;
    std::string reason_;
    bool mounted_ = false;
};
