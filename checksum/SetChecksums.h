// Set checksums: the checksum file beside a manifest, found, read and matched
// against the manifest, as a restore, `quenlo verify` and `quenlo info` use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checksum/Crc32.h"

class Platform;

enum class ChecksumState {
    None,        // no checksum file beside the manifest (every set written before them)
    Fits,        // it belongs to the manifest: pieceCrcs, sourceLength and sourceCrc hold
    OtherSet,    // its header values or its piece lines are not the manifest's (an older set's)
    Unreadable,  // it is there but cannot be opened or read as a checksum file of a set
};

struct SetChecksums {
    ChecksumState state = ChecksumState::None;
    std::string path;                // the checksum file's Windows path
    std::vector<uint32_t> pieceCrcs;  // one per piece, in the manifest's order
    uint64_t sourceLength = 0;       // the restored file's length and CRC-32
    uint32_t sourceCrc = 0;

    // Whether `result` (a joined or expanded stream) is the source the file describes.
    bool MatchesSource(const Crc32Sum& result) const {
        return result.length == sourceLength && result.crc == sourceCrc;
    }
};

// Looks for the checksum file of the manifest at `manifestPath` (a Windows
// path; ChecksumPathFor) through `platform` and matches it against the
// manifest's header values and piece names.
SetChecksums LoadSetChecksums(Platform& platform, const char* manifestPath, const char* sourceName,
                              uint64_t storedLength, int compressedFlag, const std::vector<std::string>& pieceNames);
