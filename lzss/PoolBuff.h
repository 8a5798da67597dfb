// PoolBuff: the input cache. Reads the input stream in whole blocks of
// kPoolSize bytes and hands them out one at a time.
#pragma once

#include <cstdint>

#include "lzss/EngineState.h"

// Reads the next block: one read of kPoolSize bytes into the block, from
// index 0. Returns 1 when a whole block was read, else 0; a short read still
// hands out the bytes it got. A read that fails, or that delivers fewer bytes
// than the measured length promises, sets readFailed and ends the input at
// the bytes actually read (never hands out bytes that were not read).
// The bytes of the block past those read are zero.
int PoolBuffRefill();

// 1 when a byte is available (refilling at the end of a whole block), else 0.
int PoolBuffHasByte();

// Slow path of PoolBuffGet: at the end of the valid bytes of the block.
int PoolBuffGetAtBlockEnd();

// The next input byte (0 to 255), or -1 at the end of the input, every time.
inline int PoolBuffGet() {
    if (gEngine.readIndex < gEngine.blockLimit) return gEngine.PoolBuff[gEngine.readIndex++];
    return PoolBuffGetAtBlockEnd();
}

// Input bytes handed out so far in this run.
inline uint64_t PoolBuffDelivered() {
    return gEngine.blockStart + gEngine.readIndex;
}
