// Engine dumps: what the handlers of the guarded steps show and write.
#include "lzss/EngineDump.h"

#include <cstring>
#include <string>

#include "diag/DumpOutputs.h"
#include "lzss/CoderHooks.h"
#include "lzss/EngineState.h"
#include "lzss/LzssTexts.h"

namespace {

// Reports a failed run from the global engine state; the dump files come first and the window
// last, since showDump returns only after the user closes it. Without that hook, or without a
// text, the dialog is skipped.
void DumpWindowToDialog(const CoderHooks& hooks) {
    if (!hooks.showDump) return;
    std::string dumpText;
    // The size passed, 4096, leaves out the 16 mirror bytes after the window.
    if (!BuildDumpText(&dumpText, kFormatWindowDump, static_cast<const void*>(gEngine.historyWindow),
                       static_cast<unsigned>(kWindowSize)))
        return;
    hooks.showDump(hooks.context, kDumpTemplate, dumpText.c_str());
}

}  // namespace

void DumpFirstReadFailure(const CoderHooks& hooks, const char* text) {
    DumpToFile(hooks.platform, kDumpFileFirstRead, text);
    DumpWindowToDialog(hooks);
}

// fillCount must not exceed kPoolSize, or the unsigned clear length wraps; the decoder's
// SettleForDump caps it first.
void DumpEngineState(const CoderHooks& hooks) {
    EngineState& e = gEngine;
    // The output block holds zero bytes past fillCount, as after every write.
    if (e.PoolData) std::memset(e.PoolData + e.fillCount, 0, kPoolSize - e.fillCount);
    if (e.PoolBuff)
        DumpToFile(hooks.platform, kDumpFilePoolBuff, kFormatPoolBuffDump, static_cast<const void*>(e.PoolBuff),
                   static_cast<unsigned>(kPoolSize));
    if (e.PoolData)
        DumpToFile(hooks.platform, kDumpFilePoolData, kFormatPoolDataDump, static_cast<const void*>(e.PoolData),
                   static_cast<unsigned>(kPoolSize));
    DumpWindowToDialog(hooks);
}
