// A scratch directory for one test, seen by the engines through a Windows path.
#pragma once

#include <string>
#include <vector>

class ScratchDrive {
public:
    // POSIX: a new host directory bound to drive `letter` (under `hostParent`
    // when given, else the system's temporary directory). Win32: a new
    // directory in the temporary directory; `letter` is not used.
    explicit ScratchDrive(char letter = 'Q', const std::string& hostParent = "");
    ~ScratchDrive();
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    // "Q:\" (POSIX) or "C:\...\quenlo-test-N\" (Win32).
    const std::string& Root() const { return root_; }
    // Root() followed by `name` (code page 932, backslashes).
    std::string Path(const std::string& name) const { return root_ + name; }
    // The host path of `name`, for checks from outside the platform layer.
    std::string HostPath(const std::string& name) const;

    void Write(const std::string& name, const std::string& bytes) const;
    void MakeDirectory(const std::string& name) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names in the directory, or in its folder `sub`, sorted (not recursive).
    std::vector<std::string> List(const std::string& sub = "") const;
    // The files a job left in its own folder here: empty when there is no
    // such folder; the test fails when there are two.
    std::vector<std::string> KeptJobFiles() const;
    // A file a job left in its own folder here; empty when there is none.
    std::string ReadKept(const std::string& name) const;
    // Deletes what the jobs left here: their folders with their files.
    void RemoveKeptJobFolders() const;

private:
    std::string root_;
    std::string host_;
};
