// Engine dumps: what the handlers of the guarded steps show and write.
#include "lzss/EngineDump.h"

#include <cstring>

#include "core/JobSettings.h"
#include "diag/DumpOutputs.h"
#include "lzss/EngineState.h"
#include "lzss/LzssTexts.h"

namespace {

void DumpWindowToDialog() {
    DumpToDialog(gJobSettings.dialog, kDumpTemplate, kFormatWindowDump,
                 static_cast<const void*>(gEngine.historyWindow), static_cast<unsigned>(kWindowSize));
}

}  // namespace

void DumpFirstReadFailure(const char* text) {
    DumpToFile(kDumpFileFirstRead, text);
    DumpWindowToDialog();
}

void DumpEngineState() {
    EngineState& e = gEngine;
    // The output block holds zero bytes past fillCount, as after every write.
    if (e.PoolData) std::memset(e.PoolData + e.fillCount, 0, kPoolSize - e.fillCount);
    if (e.PoolBuff)
        DumpToFile(kDumpFilePoolBuff, kFormatPoolBuffDump, static_cast<const void*>(e.PoolBuff),
                   static_cast<unsigned>(kPoolSize));
    if (e.PoolData)
        DumpToFile(kDumpFilePoolData, kFormatPoolDataDump, static_cast<const void*>(e.PoolData),
                   static_cast<unsigned>(kPoolSize));
    DumpWindowToDialog();
}
