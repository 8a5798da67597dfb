// Streams of quenlo verify, which reads a set without writing anything: the
// pieces read one after another as one stream (a piece chain), so that the
// compressed stream is decoded without joining the pieces into a file, and a
// sink that takes the decoder's output only to count it and take its CRC-32.
// Both are glibc cookie streams (fopencookie).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checksum/Crc32.h"
#include "lzss/Decoder.h"

class Platform;

// A stream open for writing that keeps nothing: each write adds to `sum`,
// which must outlive it. Null when it cannot be made.
FILE* OpenCrcSink(Crc32Sum* sum);

// The piece chain. Each piece's bytes are counted and their CRC-32 taken as
// they pass, and so are the whole stream's.
struct ChainedPiece {
    std::string path;    // Windows path, opened through the platform
    Crc32Sum sum;        // the bytes read from it so far
    bool failed = false; // it could not be opened, or a read of it failed
};

class PieceChain {
public:
    // `paths` in the order of the set; `totalLength` is what the stream
    // reports as its length (the sum of the pieces' measured lengths).
    PieceChain(Platform& platform, const std::vector<std::string>& paths, uint64_t totalLength);
    ~PieceChain();
    PieceChain(const PieceChain&) = delete;
    PieceChain& operator=(const PieceChain&) = delete;

    // A stream reading the chain from its start (glibc's fopencookie): reads
    // go through the pieces in order; the only seeks are those that measure
    // it (to its end and back to its start). Null when it cannot be made.
    // The caller closes it (fclose, or the bit stream it is attached to)
    // before the chain goes.
    FILE* OpenStream();

    // Reads the stream to its end and discards the bytes. False when a
    // piece failed.
    bool ReadToEnd(FILE* stream);

    const std::vector<ChainedPiece>& Pieces() const { return pieces_; }
    const Crc32Sum& Whole() const { return whole_; }

    // The cookie's operations (public for the C callbacks).
    long long Read(char* buffer, size_t size);
    int Seek(int64_t* offset, int whence);

private:
    void Restart();

    Platform& platform_;
    std::vector<ChainedPiece> pieces_;
    uint64_t totalLength_;
    uint64_t position_ = 0;  // where the stream stands, as its user sees it
    uint64_t delivered_ = 0; // bytes handed out from the start
    size_t current_ = 0;     // the piece being read
    FILE* piece_ = nullptr;  // its stream, open while it is read
    Crc32Sum whole_;
};

// Decodes the compressed stream that `stream` reads from `chain` (from
// PieceChain::OpenStream; this call closes it) to nowhere, with the length
// and CRC-32 of what it expands to added to `expanded`. The chain is then
// read to its end, so that pieces past a stream that ends early are still
// read. NoPools when the bit stream or the sink cannot be made; WriteFailed
// also when the sink or the bit stream's close reports a failure.
DecodeResult DecodeChainToNowhere(PieceChain& chain, FILE* stream, Platform& platform, Crc32Sum* expanded);
