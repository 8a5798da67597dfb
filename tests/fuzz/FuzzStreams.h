// Memory streams for the fuzz targets: the engine reads and writes C streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A read-only stream over `data` (also when `size` is 0).
FILE* OpenInput(const uint8_t* data, size_t size);

// A stream that collects what is written; Bytes() is valid once it is closed.
class OutputStream {
public:
    OutputStream();
    ~OutputStream();
    FILE* Stream() { return stream_; }
    // Closes the stream if the caller has not; returns what was written.
    std::string Bytes(bool alreadyClosed);

private:
    FILE* stream_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};
