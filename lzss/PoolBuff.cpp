// PoolBuff: the input cache.
#include "lzss/PoolBuff.h"

#include <cstring>

namespace {

// The bytes of the new block that will be handed out, to the run's observer.
void SeeBlock() {
    EngineState& e = gEngine;
    if (e.seeInput && e.blockLimit > 0) e.seeInput(e.dataContext, e.PoolBuff, e.blockLimit);
}

}  // namespace

int PoolBuffRefill() {
    EngineState& e = gEngine;
    if (!e.PoolBuff) return 0;
    // The bytes before the index are consumed: the new block starts after them.
    e.blockStart += e.readIndex;
    e.readIndex = 0;
    size_t got = std::fread(e.PoolBuff, 1, kPoolSize, e.inputStream);
    // Zero bytes past those read, so that a dump of the block shows zeros
    // there; only what an earlier read stored needs clearing.
    if (got < e.blockWritten) std::memset(e.PoolBuff + got, 0, e.blockWritten - got);
    e.blockWritten = static_cast<uint32_t>(got);
    if (got == kPoolSize) {
        e.wholeBytesLoaded += kPoolSize;
        e.blockLimit = kPoolSize;
        SeeBlock();
        return 1;
    }
    e.lastReadWhole = 0;
    uint64_t promised = e.inputSize > e.blockStart ? e.inputSize - e.blockStart : 0;
    if (std::ferror(e.inputStream) || got < promised) {
        // A read error, or a file that shrank since it was measured: the bytes
        // that were not read must not pass for input (they would be zeros).
        e.readFailed = 1;
        e.blockLimit = static_cast<uint32_t>(got);
    } else {
        // The input ends at its measured length, even if the file grew.
        e.blockLimit = static_cast<uint32_t>(promised);
    }
    SeeBlock();
    return 0;
}

int PoolBuffHasByte() {
    EngineState& e = gEngine;
    if (e.readIndex < e.blockLimit) return 1;
    // Only the end of a whole block leads to another read; after a short read
    // the input has ended for the rest of the run.
    if (e.readIndex < kPoolSize || !e.lastReadWhole) return 0;
    PoolBuffRefill();
    return e.readIndex < e.blockLimit ? 1 : 0;
}

int PoolBuffGetAtBlockEnd() {
    if (!PoolBuffHasByte()) return -1;
    return gEngine.PoolBuff[gEngine.readIndex++];
}
