// LZSS encoder: a source file into the program's compressed stream.
#pragma once

#include <cstdint>
#include <cstdio>

struct BitStream;
struct CoderHooks;

enum class EncodeResult {
    Completed,    // the whole source is encoded and the end marker written
    Aborted,      // the keep-running test reported 0 at the top of a token
    NoPools,      // the pools could not be allocated; nothing was written
    HandlerRan,   // a guarded step failed and its dump handler ran
    WriteFailed,  // an output write failed (a full disk)
};

// Encodes `source` (open for binary reading, read from its start) into
// `bits` (from OpenBitWriter). Progress texts go to hooks.showProgress, and
// hooks.pauseMilliseconds is slept through hooks.platform after each progress
// text but the last (0: none); hooks.keepRunning is polled at the top of every
// token. The caller then calls CloseBitWriter, which writes the rest; only
// Completed together with a successful close is a complete stream.
EncodeResult EncodeToBitStream(FILE* source, BitStream* bits, const CoderHooks& hooks);
