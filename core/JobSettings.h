// Job settings: the record a job dialog fills and its worker reads, and the
// media and load tables.
#pragma once

#include <cstdint>

class JobDialog;

constexpr int kTextSize = 256;  // every text buffer: at most 255 characters and a zero

// What a restore does with a checksum file (.SFV) beside its manifest that
// does not belong to the set or cannot be read. Zero, the state of a cleared
// record, is the program's: it asks.
enum class StaleChecksums : int32_t {
    Ask = 0,  // a warning with OK (restore without checksums) and Cancel
    Warn,     // a warning, then the restore goes on without checksums (quenlo restore)
    Fail,     // the job ends with the warning's text as an error (quenlo restore --strict)
};

struct JobSettings {
    char sourcePath[kTextSize];  // split: the file to cut; restore: the manifest
    char targetPath[kTextSize];  // split: the manifest to create
    JobDialog* dialog;           // the job dialog a worker's thread entry hands to its engine
    int32_t mediaIndex;          // index into MediaSize
    uint32_t pieceSize;          // split: bytes per piece when not 0 (quenlo split --size), else the medium's
    int32_t noChecksums;         // split: 1 writes no checksum file beside the manifest (--no-checksums)
    StaleChecksums staleChecksums;  // restore: a checksum file that does not fit the set
};

// The one instance of the process.
extern JobSettings gJobSettings;

struct MediaChoice {
    const char* label;   // media combo box text
    uint32_t pieceSize;  // bytes per piece (decimal sizes, not multiples of 1024)
};
constexpr int kMediaCount = 5;
constexpr int kDefaultMediaIndex = 1;
extern const MediaChoice MediaSize[kMediaCount];
// The largest medium's piece: the most of a piece the engines hold in memory
// at once. A larger piece (quenlo split --size) passes through a buffer of
// this size in parts, so memory does not grow with the piece size; a
// medium's piece is still read and written whole.
constexpr uint32_t kLargestMediumPiece = 10000000;

struct LoadChoice {
    const char* label;       // load combo box text
    uint32_t pauseMilliseconds;
};
constexpr int kLoadCount = 5;
constexpr int kDefaultLoadIndex = 2;
extern const LoadChoice LoadLevel[kLoadCount];

// The pause between a job's steps: set by the job dialog, read by the workers'
// thread entries, which hand it to their engines.
extern int32_t pauseMilliseconds;

// Clears the record to zero bytes, as a job dialog does when it opens.
void ClearJobSettings(JobSettings* settings);
