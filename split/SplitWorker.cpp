// Split worker: the thread procedure of the split job, on the real
// compression engine and the system's platform.
#include "core/JobSettings.h"
#include "lzss/BitStream.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "split/SplitEngine.h"

namespace {

BitStream* OpenWriter(const char* fileName) {
    return OpenBitWriter(fileName);
}

bool CloseWriter(BitStream* bits) {
    return CloseBitWriter(bits);
}

}  // namespace

const SplitCompressor& LzssCompressor() {
    static const SplitCompressor compressor = {OpenWriter, EncodeToBitStream, CloseWriter};
    return compressor;
}

void SplitWorker(JobThread* self) {
    JobDialog* dialog = gJobSettings.dialog;
    if (!self || !self->settings || !dialog) return;
    RunSplitJob(*self->settings, *dialog, SystemPlatform());
}
