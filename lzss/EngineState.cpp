// Engine state: the process-wide state of the compression engine and the
// start of a run.
#include "lzss/EngineState.h"

#include <cstdlib>
#include <cstring>

#include "lzss/EngineFault.h"
#include "platform/Platform.h"

EngineState gEngine;

void ReleasePools() {
    std::free(gEngine.PoolBuff);
    std::free(gEngine.outputAllocation);
    gEngine.PoolBuff = nullptr;
    gEngine.PoolData = nullptr;
    gEngine.outputAllocation = nullptr;
}

int StartEngineRun(FILE* input, FILE* output) {
    std::memset(gEngine.historyWindow, 0, sizeof gEngine.historyWindow);
    std::memset(gEngine.matchTree, 0, sizeof gEngine.matchTree);
    gEngine.fillCount = 0;
    gEngine.bytesFlushed = 0;
    gEngine.engineOpen = 1;
    gEngine.writeFailed = 0;
    gEngine.outputStream = output;
    gEngine.seeInput = nullptr;
    gEngine.seeOutput = nullptr;
    gEngine.dataContext = nullptr;
    gEngine.inputStream = input;
    gEngine.lastReadWhole = 1;
    gEngine.readFailed = 0;
    gEngine.inputSize = 0;
    gEngine.wholeBytesLoaded = 0;
    gEngine.blockStart = 0;
    gEngine.readIndex = 0;
    gEngine.blockLimit = 0;
    gEngine.blockWritten = 0;

    // Blocks left by a run that was never closed are not reused.
    ReleasePools();
    // calloc: both blocks start as zero bytes, and the output's history room
    // stands for the zero-filled window of a new run.
    bool refuse = EngineFaultArmed() && TakeEngineFault(FaultSite::PoolAllocation);
    if (!refuse) {
        gEngine.PoolBuff = static_cast<uint8_t*>(std::calloc(kPoolSize, 1));
        if (gEngine.PoolBuff)
            gEngine.outputAllocation =
                static_cast<uint8_t*>(std::calloc(kOutputHistory + kPoolSize + kOutputSlack, 1));
    }
    if (!gEngine.PoolBuff || !gEngine.outputAllocation) {
        ReleasePools();
        gEngine.engineOpen = 0;
        return 0;
    }
    gEngine.PoolData = gEngine.outputAllocation + kOutputHistory;

    int64_t length = input ? StreamLength(input) : -1;
    if (length < 0) {
        ReleasePools();
        gEngine.engineOpen = 0;
        return 0;
    }
    gEngine.inputSize = static_cast<uint64_t>(length);
    return 1;
}
