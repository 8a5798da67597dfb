// Restore checksums: what a restore checks against the set's checksum file
// (.SFV): each piece as it is read, before it is appended, and the result
// (the joined stream of a plain set, the expansion of a compressed one)
// before it replaces the destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "checksum/Crc32.h"
#include "checksum/SetChecksums.h"

class RestoreChecksums {
public:
    // Looks for the checksum file beside the manifest and matches it against
    // the manifest's header values and pieces.
    void Load(Platform& platform, const char* manifestPath, const char* sourceName, uint64_t storedLength,
              int compressedFlag, const std::vector<std::string>& pieceNames) {
        sums_ = LoadSetChecksums(platform, manifestPath, sourceName, storedLength, compressedFlag, pieceNames);
    }

    ChecksumState State() const { return sums_.state; }
    const std::string& Path() const { return sums_.path; }
    // True while the restore checks against the file.
    bool Checking() const { return sums_.state == ChecksumState::Fits; }

    // The bytes of the piece being read, in order; they also count towards
    // the joined stream.
    void AddToPiece(const void* data, size_t length) {
        if (!Checking()) return;
        piece_.Add(data, length);
        joined_.Add(data, length);
    }
    // Whether the piece read since the last one is piece `index` (from 0, in
    // the manifest's order) as the checksum file has it.
    bool PieceMatches(size_t index) {
        uint32_t crc = piece_.crc;
        piece_ = Crc32Sum();
        return !Checking() || crc == sums_.pieceCrcs[index];
    }

    // The joined pieces of a plain set against the source's length and CRC.
    bool JoinedMatches() const { return !Checking() || Matches(joined_); }

    // Where the expansion's output is checksummed (CoderHooks::seeData with
    // AddToCrc32Sum), and the result against the source's length and CRC.
    Crc32Sum* ExpandedSum() { return &expanded_; }
    bool ExpandedMatches() const { return !Checking() || Matches(expanded_); }

private:
    bool Matches(const Crc32Sum& sum) const {
        return sums_.MatchesSource(sum);
    }

    SetChecksums sums_;
    Crc32Sum piece_;
    Crc32Sum joined_;
    Crc32Sum expanded_;
};
