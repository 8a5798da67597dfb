// Checksum file (.SFV): the CRC-32 of every piece of a set, beside its
// manifest, in the SFV convention that checksum tools read.
//
//   ; Quenlo checksum file (CRC-32)
//   ; set "MOVIE.MPG","1400000","0"          the manifest's three header values
//   ; source "1400000","5A8B0C1D"            the source file's length and CRC-32
//   MOVIE.MPG-000.DAT 0F1E2D3C               one line per piece
//   MOVIE.MPG-001.DAT 9A8B7C6D
//
// Code page 932 text with CR LF line ends. SFV tools skip the ';' lines and
// check the pieces; the program also reads the two bound comments. The format
// is described in full in docs/checksum-file.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ChecksumPiece {
    std::string name;  // the piece's file name, as its manifest line holds it
    uint32_t crc;
};

// What a checksum file says about its set.
struct ChecksumSet {
    std::string sourceName;       // manifest header field 1
    uint64_t storedLength = 0;    // field 2: the length of the stream that was cut
    unsigned compressedFlag = 0;  // field 3
    uint64_t sourceLength = 0;    // the source file itself (the expanded result)
    uint32_t sourceCrc = 0;
    std::vector<ChecksumPiece> pieces;  // in the order of the set
};

// The file's bytes: the comment lines, then one "NAME CRC" line per piece,
// CRCs as eight upper-case hexadecimal digits, every line ended by CR LF.
std::string FormatChecksumFile(const ChecksumSet& set);

enum class ChecksumParse {
    Complete,   // both bound comments and every piece line read
    Unbound,    // a readable SFV file without the set or the source comment
    Malformed,  // a line that is neither a comment nor "NAME CRC", or a bad bound comment
};

// Reads a checksum file's bytes as SFV tools do: blank lines and ';' comments
// are passed over, lines end with LF or CR LF, a piece line's CRC is the last
// blank-separated word (eight hexadecimal digits of either case). `set` is
// filled as far as the bytes go.
ChecksumParse ParseChecksumFile(const char* bytes, size_t length, ChecksumSet* set);

// Reads and parses the whole of `file` (open for binary reading). A read
// error, or a file longer than any set's checksum file can be, is Malformed.
ChecksumParse ReadChecksumFile(FILE* file, ChecksumSet* set);

// True when `set` belongs to the manifest with these header values and piece
// names: the three values agree and every piece has exactly one line, none
// more. `crcs` then gets the CRC of each piece in the manifest's order.
bool MatchChecksumSet(const ChecksumSet& set, const char* sourceName, uint64_t storedLength, int compressedFlag,
                      const std::vector<std::string>& pieceNames, std::vector<uint32_t>* crcs);

// The checksum file's path for a manifest's path: the manifest's extension,
// or the end of its name when it has none, becomes ".SFV" (SET.MKD: SET.SFV).
// Code page 932 is walked by characters, so a trail byte 0x5C is no backslash.
// Empty for a manifest whose own extension is .SFV (in any case): its
// checksum file would be the manifest itself, so it has none.
std::string ChecksumPathFor(const char* manifestPath);
