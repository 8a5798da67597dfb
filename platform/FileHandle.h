// File handles: the one owner type of an open C stream, and the close that
// reports whether the stream's last buffered bytes reached the file.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(FILE* file) const {
        if (file) std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Closes the stream `file` holds and leaves `file` empty. Returns false when
// the close failed (its buffered bytes were not written) or no stream was open.
inline bool CloseChecked(FilePtr& file) {
    FILE* raw = file.release();
    return raw && std::fclose(raw) == 0;
}
