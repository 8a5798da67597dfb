// The files a job left in its own folder inside a scratch drive.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/ScratchDrive.h"

std::vector<std::string> ScratchDrive::KeptJobFiles() const {
    std::vector<std::string> folders;
    for (const std::string& name : List()) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("quenlo-", 0) == 0) folders.push_back(name);
    }
    EXPECT_LE(folders.size(), 1u) << "more than one job folder";
    if (folders.empty()) return {};
    return List(folders[0]);
}
