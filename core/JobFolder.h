// A job's own folder in the temporary directory: its work files live there
// under their usual names, so that no two jobs, in one process or two, meet
// on a work file, and nothing planted in the temporary directory is followed.
#pragma once

#include <cstddef>

#include "core/JobSettings.h"
#include "platform/Platform.h"

// The text of a check that found no regular file (a folder, a pipe, a
// device, a link that leads nowhere) or could not be made, from
// core/FileCheckTexts.h; null for a file and for a missing name.
const char* KindProblemText(PathKind kind);

class JobFolder {
public:
    explicit JobFolder(Platform& platform) : platform_(platform) {}
    // Removes the folder with its files, unless Keep() was called.
    ~JobFolder() { Remove(); }
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;

    // Creates the folder. False when none could be created.
    bool Create() { return created_ = platform_.CreateJobFolder(path_, sizeof path_); }
    // The folder's path, ending with a backslash; empty before Create().
    const char* Path() const { return path_; }
    // The folder stays with its files: they serve the user, who is told where they are.
    void Keep() { kept_ = true; }
    bool Kept() const { return kept_; }

private:
    void Remove() {
        if (created_ && !kept_) platform_.RemoveJobFolder(path_);
        created_ = false;
    }

    Platform& platform_;
    // The temporary directory (up to 261 characters) and the folder's name.
    char path_[kTextSize + 64] = {};
    bool created_ = false;
    bool kept_ = false;
};
