// Memory streams for the fuzz targets.
#include "tests/fuzz/FuzzStreams.h"

#include <cstdlib>

FILE* OpenInput(const uint8_t* data, size_t size) {
    // fmemopen takes no empty buffer; /dev/null measures 0 bytes and reads none.
    if (size == 0) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

OutputStream::OutputStream() : stream_(open_memstream(&buffer_, &size_)) {}

OutputStream::~OutputStream() {
    std::free(buffer_);
}

std::string OutputStream::Bytes(bool alreadyClosed) {
    if (!alreadyClosed && stream_) std::fclose(stream_);
    stream_ = nullptr;
    return std::string(buffer_ ? buffer_ : "", size_);
}
