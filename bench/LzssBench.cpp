// Benchmarks of the encoder and the decoder beside the plain coder, on
// generated text-like, binary-like, zero and random data held in memory
// streams. Bytes per second count the uncompressed side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/plain/PlainLzss.h"
#include "core/CancelSignal.h"
#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/Decoder.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"

namespace {

// Times each coder on four generated inputs and reports throughput through Google Benchmark. Input
// builds the raw data once, and Stream builds its compressed forms once by running the plain
// encoder over it. The encode benchmarks read the raw data, while both decode benchmarks read
// those same streams, so they are compared on identical bytes. Each iteration opens fresh streams
// over the shared strings and sends its output to a sink that discards it.
constexpr size_t kInputSize = 8 << 20;

// The fixed seed gives the same text on every run, so timings from different runs can be compared.
// The random word order repeats words at varying distances, which gives the match search work to
// do.
std::string TextLike() {
    static const char* const words[] = {"the",  "window", "of",   "a",     "split", "restore", "disk",
                                        "file", "and",    "piece", "copy", "tree",  "is",      "to",
                                        "bytes", "length", "match", "set", "compression", "manifest"};
    std::mt19937 random(1);
    std::string text;
    while (text.size() < kInputSize) {
        text += words[random() % (sizeof words / sizeof words[0])];
        text += random() % 12 == 0 ? ".\n" : " ";
    }
    // The loop stops only once the size is reached or passed, so the last word or separator may
    // overshoot and is cut here.
    text.resize(kInputSize);
    return text;
}

std::string BinaryLike() {
    std::mt19937 random(2);
    std::string bytes;
    uint32_t counter = 0;
    while (bytes.size() < kInputSize) {
        switch (random() % 4) {
        case 0:
            // The counter grows by 0 to 63 and goes out low byte first, so neighbouring values
            // share their high bytes: 0x1234 becomes 34 12 00 00.
            counter += random() % 64;
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(counter >> (8 * i));
            break;
        case 1: bytes += "\x55\x48\x89\xe5\x48\x83\xec"; break;
        // Appends 0 to 11 zero bytes, so this case may add nothing; the loop tests the size and
        // not a number of rounds.
        case 2: bytes.append(random() % 12, '\0'); break;
        default: bytes += static_cast<char>(random());
        }
    }
    bytes.resize(kInputSize);
    return bytes;
}

std::string Zeros() {
    return std::string(kInputSize, '\0');
}

std::string Random() {
    std::mt19937 random(3);
    std::string bytes(kInputSize, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The array is built on the first call, all four kinds at once, and lives until the program ends,
// so the returned reference stays valid. `kind` indexes it unchecked and must be 0 to 3, in the
// order that Kinds registers.
const std::string& Input(int kind) {
    static const std::string inputs[] = {TextLike(), BinaryLike(), Zeros(), Random()};
    return inputs[kind];
}

// The stream reads the string's own buffer without a copy, so the string must outlive it and keep
// its size. The cast only satisfies fmemopen's signature; mode "rb" never writes through it.
FILE* Reader(const std::string& bytes) {
    return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

// Output that is thrown away, as fast as it can be.
FILE* Sink() {
    return std::fopen("/dev/null", "wb");
}

std::string PlainStream(int kind) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    FILE* in = Reader(Input(kind));
    PlainEncode(in, out, nullptr, nullptr);
    std::fclose(in);
    // open_memstream sets `buffer` and `size` for good only on a flush or close, so the stream is
    // closed before they are read. The buffer then belongs to the caller, hence the free after the
    // copy.
    std::fclose(out);
    std::string stream(buffer, size);
    std::free(buffer);
    return stream;
}

const std::string& Stream(int kind) {
    static const std::string streams[] = {PlainStream(0), PlainStream(1), PlainStream(2), PlainStream(3)};
    return streams[kind];
}

void Encode(benchmark::State& state) {
    const std::string& input = Input(static_cast<int>(state.range(0)));
    CreateCancelEvent();
    // Clears the cancel signal before the loop, so that a state left from earlier does not reach
    // the polled test.
    ResetSignal(CancelEvent);
    // As a job runs it: no dialog, the cancel test polled per token.
    CoderHooks hooks = QuietCoderHooks(SystemPlatform());
    hooks.keepRunning = IsJobRunning;
    for (auto _ : state) {
        FILE* in = Reader(input);
        BitStream* bits = AttachBitStream(Sink());
        benchmark::DoNotOptimize(EncodeToBitStream(in, bits, hooks));
        CloseBitWriter(bits);
        std::fclose(in);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void PlainEncodeBench(benchmark::State& state) {
    const std::string& input = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FILE* in = Reader(input);
        FILE* out = Sink();
        PlainEncode(in, out, nullptr, nullptr);
        std::fclose(in);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void Decode(benchmark::State& state) {
    int kind = static_cast<int>(state.range(0));
    // Fetched before the timed loop, so generating the data and compressing it stay out of the
    // measurement.
    const std::string& stream = Stream(kind);
    const CoderHooks hooks = QuietCoderHooks(SystemPlatform());
    for (auto _ : state) {
        BitStream* bits = AttachBitStream(Reader(stream));
        FILE* out = Sink();
        benchmark::DoNotOptimize(DecodeFromBitStream(bits, out, hooks));
        CloseBitReader(bits);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Input(kind).size()));
}

void PlainDecodeBench(benchmark::State& state) {
    int kind = static_cast<int>(state.range(0));
    const std::string& stream = Stream(kind);
    for (auto _ : state) {
        FILE* in = Reader(stream);
        FILE* out = Sink();
        PlainDecode(in, out, nullptr, nullptr);
        std::fclose(in);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Input(kind).size()));
}

void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgName("data")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
}

}  // namespace

// data: 0 text-like, 1 binary-like, 2 zeros, 3 random; 8 MiB each.
BENCHMARK(Encode)->Apply(Kinds);
// The function cannot share the name of the coder it calls, so the reported name is set here to
// stand beside Encode.
BENCHMARK(PlainEncodeBench)->Name("PlainEncode")->Apply(Kinds);
BENCHMARK(Decode)->Apply(Kinds);
BENCHMARK(PlainDecodeBench)->Name("PlainDecode")->Apply(Kinds);

BENCHMARK_MAIN();
