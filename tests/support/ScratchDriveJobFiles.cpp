// The files a job left in its own folder inside a scratch drive.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "tests/support/ScratchDrive.h"

namespace {

// Finds the folder a job left in the scratch drive by its name prefix, in upper or lower case, so
// that a test can list, read or delete its files.
std::vector<std::string> JobFolders(const ScratchDrive& drive) {
    std::vector<std::string> folders;
    for (const std::string& name : drive.List()) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Searching back from position 0 can match only at the start: "my-quenlo-1" is passed
        // over.
        if (lower.rfind("quenlo-", 0) == 0) folders.push_back(name);
    }
    // Does not stop the test: listing and reading go on with the first folder, removal takes them
    // all.
    EXPECT_LE(folders.size(), 1u) << "more than one job folder";
    return folders;
}

}  // namespace

std::vector<std::string> ScratchDrive::KeptJobFiles() const {
    std::vector<std::string> folders = JobFolders(*this);
    if (folders.empty()) return {};
    return List(folders[0]);
}

std::string ScratchDrive::ReadKept(const std::string& name) const {
    std::vector<std::string> folders = JobFolders(*this);
    if (folders.empty()) return std::string();
    return Read(folders[0] + "\\" + name);
}

void ScratchDrive::RemoveKeptJobFolders() const {
    for (const std::string& folder : JobFolders(*this)) std::filesystem::remove_all(HostPath(folder));
}
