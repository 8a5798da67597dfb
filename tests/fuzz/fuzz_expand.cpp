// Fuzz target: expanding arbitrary bytes stays inside its buffers, always
// ends, produces no more than its tokens can, and gives what the plain
// decoder gives, with the same ending (bytes after the end marker aside).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/plain/PlainLzss.h"
#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/Decoder.h"
#include "platform/Platform.h"
#include "tests/fuzz/FuzzStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitStream* bits = AttachBitStream(OpenInput(data, size));
    if (!bits) abort();
    OutputStream output;
    DecodeResult result = DecodeFromBitStream(bits, output.Stream(), QuietCoderHooks(SystemPlatform()));
    if (!CloseBitReader(bits)) abort();
    std::string expanded = output.Bytes(false);
    bool complete = result == DecodeResult::Completed || result == DecodeResult::TrailingData;
    if (!complete && result != DecodeResult::Truncated) abort();
    // Every token takes at least 9 bits and gives at most 17 bytes.
    if (expanded.size() > (size * 8 / 9 + 1) * 17) abort();

    OutputStream plainOutput;
    FILE* plainInput = OpenInput(data, size);
    bool plainComplete = PlainDecode(plainInput, plainOutput.Stream(), nullptr, nullptr);
    std::fclose(plainInput);
    // The plain decoder stops at the end marker; what follows it is this decoder's own check.
    if (plainComplete != complete) abort();
    if (plainOutput.Bytes(false) != expanded) abort();
    return 0;
}
