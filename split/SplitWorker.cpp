// Split worker: the thread procedure of the split job and its launcher, on
// the real compression engine and the system's platform.
#include "core/CancelSignal.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "lzss/BitStream.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "split/SplitEngine.h"
#include "split/SplitLaunch.h"

JobThread splitWorkerThread;

const SplitCompressor& LzssCompressor() {
    static const SplitCompressor compressor = {OpenBitWriter, EncodeToBitStream, CloseBitWriter};
    return compressor;
}

void SplitWorker(JobThread* self) {
    JobDialog* dialog = gJobSettings.dialog;
    if (!self || !self->settings || !dialog) return;
    uint32_t pause = pauseMilliseconds > 0 ? static_cast<uint32_t>(pauseMilliseconds) : 0;
    RunSplitJob(*self->settings, *dialog, SystemPlatform(), pause, kProgramJobSignals);
}

void SplitLauncher(JobThread*) {
    LaunchJobWorker(splitWorkerThread, SplitWorker);
}
