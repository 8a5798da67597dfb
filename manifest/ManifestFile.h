// Manifest file (.MKD): the text file that ties a set of pieces together.
//
// Line 1:  元のﾌｧｲﾙ名とｻｲｽﾞです..."NAME","LENGTH","FLAG"   (CR LF)
// Line 2+: ﾘﾝｸするﾌｧｲﾙ名です..."NAME-000.DAT"               (CR LF)
// Readers find fields by their quotes alone; lines are read with a 256-byte
// buffer. docs/manifest.md describes the format in full.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/JobSettings.h"

constexpr char kManifestHeaderFormat[] = "元のﾌｧｲﾙ名とｻｲｽﾞです...\"%s\",\"%lu\",\"%u\"\r\n";
constexpr char kManifestPieceFormat[] = "ﾘﾝｸするﾌｧｲﾙ名です...\"%s\"\r\n";

// Write the header line and one piece line. The file is open in binary mode:
// the CR LF is part of the format. Return false when the write failed.
bool WriteManifestHeader(FILE* manifest, const char* sourceName, uint32_t streamLength, unsigned compressed);
bool WriteManifestPiece(FILE* manifest, const char* pieceName);

// Reads a line as text mode does, with a buffer of kTextSize bytes: at most 255
// bytes, up to and including the line feed; a CR before the LF is dropped.
// Returns false at the end of the file when nothing was read.
bool ReadManifestLine(FILE* manifest, char* line);

// The byte position of the closing quote of the first quoted field at or after
// `start`, with the field copied into `field` (kTextSize bytes); -1 when the
// line ends or position 255 is reached before the field closes.
int ReadQuotedField(const char* line, char* field, int start);

// The first line as the restore dialog shows it.
struct ManifestPreview {
    char sourceName[kTextSize];  // field 1
    int compressed;              // field 3 as a decimal number is 1
};
enum class PreviewResult {
    Complete,      // all three fields found
    NoName,        // field 1 missing (an empty file included)
    NoLengthFlag,  // field 1 found, field 2 or 3 missing
};
// `line` is the first line (an empty file leaves it as the caller set it).
PreviewResult ReadManifestPreview(const char* line, ManifestPreview* preview);

// The whole manifest as the restore engine reads it.
struct ManifestContents {
    std::string sourceName;               // field 1: the name of the file the set restores
    uint64_t storedLength;                // field 2 as a decimal number (never wraps: a wrong value stays wrong)
    int compressedFlag;                   // field 3 as a decimal number; only 1 means compressed
    std::vector<std::string> pieceNames;  // the first field of each piece line, in line order
};
enum class ManifestResult {
    Complete,
    Damaged,  // a header field is missing or there is no piece line
};
// Reads from the start of `manifest`. On Damaged the fields found before the
// damage are kept (an empty name when field 1 itself is missing).
ManifestResult ReadWholeManifest(FILE* manifest, ManifestContents* contents);
