// LZSS encoder: a source file into the program's compressed stream.
#pragma once

#include <cstdint>
#include <cstdio>

struct BitStream;

enum class EncodeResult {
    Completed,    // the whole source is encoded and the end marker written
    Aborted,      // IsJobRunning reported 0 at the top of a token
    NoPools,      // the pools could not be allocated; nothing was written
    HandlerRan,   // a guarded step failed and its dump handler ran
    WriteFailed,  // an output write failed (a full disk)
};

// Encodes `source` (open for binary reading, read from its start) into
// `bits` (from OpenBitWriter). Progress texts go to control 1026 of
// gJobSettings.dialog when it is set; `pauseMilliseconds` is slept after each
// progress text (0: none). The caller then calls CloseBitWriter, which writes
// the rest; only Completed together with a successful close is a complete stream.
EncodeResult EncodeToBitStream(FILE* source, BitStream* bits, uint32_t pauseMilliseconds);
