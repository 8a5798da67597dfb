// Set checksums: the checksum file beside a manifest, found and matched.
#include "checksum/SetChecksums.h"

#include "checksum/ChecksumFile.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"

SetChecksums LoadSetChecksums(Platform& platform, const char* manifestPath, const char* sourceName,
                              uint64_t storedLength, int compressedFlag, const std::vector<std::string>& pieceNames) {
    SetChecksums sums;
    sums.path = ChecksumPathFor(manifestPath);
    if (sums.path.empty() || !platform.FileExists(sums.path.c_str())) return sums;

    sums.state = ChecksumState::Unreadable;
    FilePtr file(platform.OpenStream(sums.path.c_str(), "rb"));
    if (!file) return sums;
    ChecksumSet set;
    ChecksumParse parsed = ReadChecksumFile(file.get(), &set);
    if (parsed == ChecksumParse::Malformed) return sums;
    // A file without the comments that bind it could belong to any set.
    sums.state = ChecksumState::OtherSet;
    if (parsed == ChecksumParse::Unbound) return sums;
    if (!MatchChecksumSet(set, sourceName, storedLength, compressedFlag, pieceNames, &sums.pieceCrcs)) return sums;
    sums.state = ChecksumState::Fits;
    sums.sourceLength = set.sourceLength;
    sums.sourceCrc = set.sourceCrc;
    return sums;
}
