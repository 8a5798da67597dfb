// LZSS decoder: the program's compressed stream back into its bytes.
#pragma once

#include <cstdio>

struct BitStream;
struct CoderHooks;

enum class DecodeResult {
    Completed,    // the end marker was reached, and only its padding followed it
    TrailingData, // bytes follow the end marker: the stream is damaged (all before it was written)
    Truncated,    // the input ended before an end marker
    NoPools,      // the pools could not be allocated; nothing was written
    HandlerRan,   // a guarded step failed and its dump handler ran
    WriteFailed,  // an output write failed (a full disk)
};

// Expands `bits` (from OpenBitReader) into `destination` (open for binary
// writing). Progress texts go to hooks.showProgress; the decoder neither pauses
// nor polls hooks.keepRunning. The caller then calls CloseBitReader, which
// writes the last part of the output; only Completed together with a
// successful close is a complete file.
DecodeResult DecodeFromBitStream(BitStream* bits, FILE* destination, const CoderHooks& hooks);
