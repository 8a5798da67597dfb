// Streams of quenlo verify and info: the piece chain, the CRC sink and the
// decoding of a chain to nowhere.
#include "cli/VerifyStreams.h"

#include <stdio.h>

#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"

namespace {

// Presents a list of piece files as one readable stdio stream and swallows decoded output into a
// checksum, so a set can be checked without writing files. The C callbacks cast the cookie back to
// the PieceChain or Crc32Sum and forward to it. Read opens one piece at a time and updates that
// piece's sum and the whole sum together, while Seek only moves a position that the next Read
// judges. DecodeChainToNowhere joins both ends and then drains the chain, so the sums also cover
// bytes the decoder left unread.
ssize_t CookieRead(void* cookie, char* buffer, size_t size) {
    return static_cast<ssize_t>(static_cast<PieceChain*>(cookie)->Read(buffer, size));
}

int CookieSeek(void* cookie, off64_t* offset, int whence) {
    int64_t at = *offset;
    int result = static_cast<PieceChain*>(cookie)->Seek(&at, whence);
    *offset = at;
    return result;
}

// Closing the stream leaves the cookie alone: the chain or sum belongs to the caller, who can
// still read its results afterwards.
int CookieClose(void*) { return 0; }

ssize_t SinkWrite(void* cookie, const char* buffer, size_t size) {
    static_cast<Crc32Sum*>(cookie)->Add(buffer, size);
    return static_cast<ssize_t>(size);
}

}  // namespace

FILE* OpenCrcSink(Crc32Sum* sum) {
    cookie_io_functions_t functions = {nullptr, SinkWrite, nullptr, CookieClose};
    return fopencookie(sum, "wb", functions);
}

PieceChain::PieceChain(Platform& platform, const std::vector<std::string>& paths, uint64_t totalLength)
    : platform_(platform), totalLength_(totalLength) {
    for (const std::string& path : paths) {
        ChainedPiece piece;
        piece.path = path;
        pieces_.push_back(piece);
    }
}

PieceChain::~PieceChain() {
    if (piece_) std::fclose(piece_);
}

FILE* PieceChain::OpenStream() {
    Restart();
    cookie_io_functions_t functions = {CookieRead, nullptr, CookieSeek, CookieClose};
    return fopencookie(this, "rb", functions);
}

bool PieceChain::ReadToEnd(FILE* stream) {
    std::unique_ptr<char[]> block(new char[1 << 20]);
    // A short count means end or error, so the loop stops there and ferror tells which.
    while (std::fread(block.get(), 1, 1 << 20, stream) == (1 << 20)) {
    }
    bool failed = std::ferror(stream) != 0;
    for (const ChainedPiece& piece : pieces_) failed = failed || piece.failed;
    return !failed;
}

void PieceChain::Restart() {
    if (piece_) std::fclose(piece_);
    piece_ = nullptr;
    current_ = 0;
    position_ = 0;
    delivered_ = 0;
    whole_ = Crc32Sum();
    for (ChainedPiece& piece : pieces_) {
        piece.sum = Crc32Sum();
        piece.failed = false;
    }
}

long long PieceChain::Read(char* buffer, size_t size) {
    // The stream is read only from where it was left; a seek elsewhere (past
    // the measurement) would need pieces read again.
    if (position_ != delivered_) {
        // Going back to 0 after bytes were delivered starts the pieces and sums over, so nothing
        // is counted twice.
        if (position_ != 0) return -1;
        Restart();
    }
    while (current_ < pieces_.size()) {
        ChainedPiece& piece = pieces_[current_];
        if (!piece_) {
            piece_ = platform_.OpenStream(piece.path.c_str(), "rb");
            if (!piece_) {
                piece.failed = true;
                return -1;
            }
        }
        size_t got = std::fread(buffer, 1, size, piece_);
        if (got > 0) {
            piece.sum.Add(buffer, got);
            whole_.Add(buffer, got);
            delivered_ += got;
            position_ = delivered_;
            return static_cast<long long>(got);
        }
        bool readError = std::ferror(piece_) != 0;
        std::fclose(piece_);
        piece_ = nullptr;
        if (readError) {
            piece.failed = true;
            return -1;
        }
        // An exhausted piece moves on to the next within the same call; returning 0 here would end
        // the stream early, for instance at an empty piece.
        ++current_;
    }
    return 0;
}

int PieceChain::Seek(int64_t* offset, int whence) {
    int64_t base = whence == SEEK_SET ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(position_)
                                      : static_cast<int64_t>(totalLength_);
    int64_t target = base + *offset;
    if (target < 0) return -1;
    // No file is touched. With a total of 300, seeking to the end sets 300 and seeking back sets
    // 0, which again equals delivered_, so the first Read goes on without a restart.
    position_ = static_cast<uint64_t>(target);
    *offset = target;
    return 0;
}

DecodeResult DecodeChainToNowhere(PieceChain& chain, FILE* stream, Platform& platform, Crc32Sum* expanded) {
    BitStream* bits = AttachBitStream(stream);
    FilePtr sink(OpenCrcSink(expanded));
    if (!bits || !sink) {
        if (bits) CloseBitReader(bits);
        return DecodeResult::NoPools;
    }
    DecodeResult result = DecodeFromBitStream(bits, sink.get(), QuietCoderHooks(platform));
    // A stream that ends early leaves pieces unread: they are still read.
    chain.ReadToEnd(bits->stream);
    bool closed = CloseBitReader(bits);
    // Output still in the sink's stdio buffer reaches `expanded` only with this flush.
    if (std::fflush(sink.get()) != 0 || !closed) result = DecodeResult::WriteFailed;
    return result;
}
