// PoolData: the output buffer.
#include "lzss/PoolData.h"

#include <cstdio>

namespace {

void WriteBlock(uint32_t count) {
    EngineState& e = gEngine;
    if (count != 0 && std::fwrite(e.PoolData, 1, count, e.outputStream) != count) e.writeFailed = 1;
    if (count != 0 && e.seeOutput) e.seeOutput(e.dataContext, e.PoolData, count);
    e.bytesFlushed += count;
    e.fillCount = 0;
}

}  // namespace

int PoolDataFlush() {
    EngineState& e = gEngine;
    if (!e.PoolData) return 0;  // no block: nothing to write
    if (e.engineOpen) {
        WriteBlock(kPoolSize);
        return 1;
    }
    WriteBlock(e.fillCount);
    // The final write has to reach the file now: a full disk shows up here
    // and not only when the caller closes the stream.
    if (e.outputStream && std::fflush(e.outputStream) != 0) e.writeFailed = 1;
    return 0;
}

int PoolDataMakeRoom() {
    EngineState& e = gEngine;
    if (e.fillCount < kPoolSize && e.engineOpen && e.PoolData) return 1;
    return PoolDataFlush();
}
