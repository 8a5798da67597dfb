// Split engine: cuts a file into pieces and writes its manifest.
//
// Three phases: an optional compression of the whole file into a work file,
// the cut of the stream into piece work files in the temporary directory with
// the manifest work file collecting one line per piece, and the move of the
// manifest and the pieces to the manifest's directory with a disk prompt
// whenever the destination has no room for a piece.
#pragma once

#include <cstdint>

#include "lzss/Encoder.h"

class JobDialog;
class Platform;
struct BitStream;
struct CoderHooks;
struct JobSettings;
struct JobSignals;

// How a split job ended; every ending has passed through FinishSplitJob.
enum class SplitEnding {
    Success,   // the success message was shown
    Failed,    // an error message (or a Cancel at the cutting-phase disk prompt)
    Aborted,   // the abort button, during compression or the cut
    Declined,  // Cancel at a disk prompt of the moving phase
};

// The compression engine as the split engine calls it; tests replace it to
// script an encoder that stops early.
struct SplitCompressor {
    BitStream* (*open)(Platform& platform, const char* fileName);
    EncodeResult (*encode)(FILE* source, BitStream* bits, const CoderHooks& hooks);
    bool (*close)(BitStream* bits);
};
// OpenBitWriter, EncodeToBitStream and CloseBitWriter.
const SplitCompressor& LzssCompressor();

// Runs one split job with `settings` on `dialog`: sourcePath is the file to
// cut, targetPath the manifest to create, mediaIndex the medium; the check
// boxes 1032 and 1033 of the dialog choose compression. Opens every file and
// pauses `pause` milliseconds between its steps through `platform`; polls
// signals.keepRunning for the abort button. Ends through FinishSplitJob on
// every path and returns how it ended.
SplitEnding RunSplitJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
                        const JobSignals& signals, const SplitCompressor& compressor = LzssCompressor());
