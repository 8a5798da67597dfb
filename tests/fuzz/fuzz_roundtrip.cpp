// Fuzz target: compressing then expanding gives the input back, and the
// stream is the plain coder's, bit for bit.
#include <cstdint>
#include <cstdlib>

#include "bench/plain/PlainLzss.h"
#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/Decoder.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "tests/fuzz/FuzzStreams.h"

// Encodes the input and requires the plain coder to produce the same bytes, then decodes the
// stream and requires the input back. A mismatch or a result other than Completed aborts, which
// the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CoderHooks hooks = QuietCoderHooks(SystemPlatform());
    FILE* source = OpenInput(data, size);
    OutputStream compressed;
    BitStream* writer = AttachBitStream(compressed.Stream());
    if (!source || !writer) abort();
    if (EncodeToBitStream(source, writer, hooks) != EncodeResult::Completed) abort();
    if (!CloseBitWriter(writer)) abort();
    std::fclose(source);
    // True because CloseBitWriter has already closed the stream; closing it again would be an
    // error.
    std::string stream = compressed.Bytes(true);

    OutputStream plain;
    FILE* plainSource = OpenInput(data, size);
    PlainEncode(plainSource, plain.Stream(), nullptr, nullptr);
    std::fclose(plainSource);
    if (plain.Bytes(false) != stream) abort();

    BitStream* reader = AttachBitStream(OpenInput(reinterpret_cast<const uint8_t*>(stream.data()), stream.size()));
    OutputStream expanded;
    if (!reader) abort();
    if (DecodeFromBitStream(reader, expanded.Stream(), hooks) != DecodeResult::Completed) abort();
    if (!CloseBitReader(reader)) abort();
    std::string back = expanded.Bytes(false);
    // Empty input is settled by the size alone, as `data` may then be null.
    if (back.size() != size || (size != 0 && back.compare(0, size, reinterpret_cast<const char*>(data), size) != 0))
        abort();
    return 0;
}
