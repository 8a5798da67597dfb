// PoolData: the output buffer. Collects bytes and writes them to the output
// stream in whole blocks of kPoolSize bytes; the last, partial block is
// written when the run is closed.
#pragma once

#include <cstdint>

#include "lzss/EngineState.h"

// Writes the block: while the run is open, the whole block (it is full) and
// returns 1; at the close (engineOpen 0), the first fillCount bytes and
// returns 0. A write that fails sets writeFailed. Bytes of the block past
// fillCount are not kept zero (DumpEngineState clears them for a dump).
int PoolDataFlush();

// 1 when a byte can be stored; a full block is written first. 0 after the
// final write.
int PoolDataMakeRoom();

// Stores one byte; returns 1, or 0 when the pool is closed.
inline int PoolDataPut(uint8_t byte) {
    EngineState& e = gEngine;
    if (e.fillCount >= kPoolSize || !e.engineOpen || !e.PoolData) {
        if (!PoolDataMakeRoom()) return 0;
    }
    e.PoolData[e.fillCount++] = byte;
    return 1;
}

// Bytes produced so far in this run.
inline uint64_t PoolDataProduced() {
    return gEngine.bytesFlushed + gEngine.fillCount;
}
