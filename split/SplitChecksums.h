// Split checksums: the checksum file (.SFV) a split writes beside its
// manifest, collected from data already in memory as the set is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "checksum/ChecksumFile.h"
#include "checksum/Crc32.h"

class SplitChecksums {
public:
    // The bytes of the piece being written, as they leave the piece buffer;
    // the pieces in order also make the stream's CRC.
    void AddToPiece(const void* data, size_t length) {
        piece_.Add(data, length);
        stream_.Add(data, length);
    }
    // The piece written since the last one ended is the set's piece `name`.
    void EndPiece(const std::string& name) {
        set_.pieces.push_back({name, piece_.crc});
        piece_ = Crc32Sum();
    }

    // The source as the compressor reads it (CoderHooks::seeData with
    // AddToCrc32Sum); needed only when the compressed form is kept.
    Crc32Sum* SourceSum() { return &source_; }

    // The checksum file for the manifest's header values. The source's own
    // length and CRC are the stream's when the pieces hold it unchanged.
    std::string FileBytes(const char* sourceName, uint64_t storedLength, unsigned compressed) {
        set_.sourceName = sourceName;
        set_.storedLength = storedLength;
        set_.compressedFlag = compressed;
        const Crc32Sum& source = compressed == 1 ? source_ : stream_;
        set_.sourceLength = source.length;
        set_.sourceCrc = source.crc;
        return FormatChecksumFile(set_);
    }

private:
    ChecksumSet set_;
    Crc32Sum piece_;
    Crc32Sum stream_;
    Crc32Sum source_;
};
