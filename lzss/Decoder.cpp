// LZSS decoder: the program's compressed stream back into its bytes.
//
// The decoder does not keep the 4096-byte window as such: it writes straight
// into the output block, which is preceded by the last 4096 bytes of output
// (zeros at the start of a run, as the window is). Window position p is then
// the byte `distance` back from the next output byte, with
//     writePosition = (1 + produced) mod 4096
//     distance      = ((writePosition - p - 1) mod 4096) + 1,   1 to 4096,
// so a copy is a copy from earlier output. historyWindow is rebuilt from the
// output only when a handler dumps it.
#include "lzss/Decoder.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "lzss/BitStream.h"
#include "lzss/ByteOrder.h"
#include "lzss/CoderHooks.h"
#include "lzss/EngineDump.h"
#include "lzss/EngineFault.h"
#include "lzss/EngineState.h"
#include "lzss/ErrorClass.h"
#include "lzss/LzssTexts.h"
#include "lzss/PoolBuff.h"
#include "lzss/PoolData.h"

namespace {

constexpr uint32_t kTokensPerReport = 1002;  // a progress text on every 1,002nd token
constexpr int kProgressTextSize = 256;       // the size of every text buffer of the program
// kPoolSize is a whole number of windows: the block start keeps the window phase.
static_assert(kPoolSize % kWindowSize == 0, "the output block must hold whole windows");

void ShowProgress(uint64_t produced) {
    const CoderHooks& hooks = *gEngine.hooks;
    if (!hooks.showProgress) return;
    uint64_t size = gEngine.inputSize;
    unsigned ratio = size == 0 ? 100 : static_cast<unsigned>(produced * 100 / size);
    char text[kProgressTextSize];
    std::snprintf(text, sizeof text, kTextDecodeProgress, static_cast<unsigned long>(produced), ratio);
    hooks.showProgress(hooks.context, text);
}

// Writes the full output block once a byte past it has arrived: the block's
// last window moves in front of it and the bytes past it (up to a batch of
// tokens) to its start.
// Returns the new fill count.
uint32_t FlushFullBlock(uint32_t fill) {
    EngineState& e = gEngine;
    if (!e.engineOpen) throw ErrorClass("output pool closed during a run");
    uint8_t* out = e.PoolData;
    uint32_t beyond = fill - kPoolSize;
    e.fillCount = kPoolSize;
    PoolDataFlush();
    std::memcpy(out - kOutputHistory, out + kPoolSize - kOutputHistory, kOutputHistory);
    std::memmove(out, out + kPoolSize, beyond);
    return beyond;
}

// Brings the engine state to what a byte-by-byte decoder would hold after
// `fill` bytes of the current block, for a dump.
void SettleForDump(uint32_t fill) {
    EngineState& e = gEngine;
    if (fill > kPoolSize) fill = kPoolSize;
    e.fillCount = fill;
    const uint8_t* next = e.PoolData + fill;
    for (uint32_t p = 0; p < kWindowSize; ++p) {
        uint32_t distance = ((fill - p) & kWindowMask) + 1;
        StoreWindowByte(p, next[-static_cast<int32_t>(distance)]);
    }
}

// True when the bits left at the end of the input hold a whole token.
bool HoldsWholeToken(uint64_t bits, uint32_t count) {
    if (count == 0) return false;
    if (bits >> 63) return count >= 9;
    if (count < 13) return false;
    return ((bits >> 51) & 0xFFF) == 0 || count >= 17;
}

// Copies `length` bytes (2 to 17) from `distance` back (1 to 4096), each
// byte taken after the one before it is stored, so that a short distance
// repeats the copy's own output. Stores run to 17 bytes; the block's slack
// takes those past the copy.
inline void CopyFromOutput(uint8_t* to, uint32_t distance, uint32_t length) {
    const uint8_t* from = to - distance;
    if (distance >= 16) {
        std::memcpy(to, from, 16);
        to[16] = from[16];
    } else if (distance >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + 8, from + 8, 8);
        to[16] = from[16];
    } else if (distance == 1) {
        std::memset(to, from[0], 17);
    } else {
        for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
    }
}

// The end marker was decoded with `count` bits left of the refill, `fill`
// bytes in the output block and the input at `readIndex`. The block is
// written if the last tokens went past it. The stream is whole only when
// nothing but the padding of the marker's last byte follows it: zeros written
// over a stream read as an end marker, and the bytes left behind them show
// the damage.
__attribute__((noinline)) DecodeResult EndOfStream(uint32_t fill, uint32_t readIndex, uint32_t count) {
    EngineState& e = gEngine;
    auto finish = [&](DecodeResult result) {
        e.readIndex = readIndex;
        e.fillCount = fill;
        return result;
    };
    if (fill > kPoolSize) fill = FlushFullBlock(fill);
    ShowProgress(e.bytesFlushed + fill);
    if (e.writeFailed) return finish(DecodeResult::WriteFailed);
    constexpr uint32_t kEndMarkerBits = 13;
    if (count - kEndMarkerBits >= 8) return finish(DecodeResult::TrailingData);
    e.readIndex = readIndex;
    if (PoolBuffGet() >= 0) return finish(DecodeResult::TrailingData);
    readIndex = e.readIndex;
    // A read error after the marker leaves the rest of the stream unknown.
    if (e.readFailed) return finish(DecodeResult::Truncated);
    return finish(DecodeResult::Completed);
}

// Tokens decoded after one refill of the bits without looking at the input
// or the progress count again: three copies take 51 of the 56 bits or more.
constexpr uint32_t kBatchTokens = 3;

// The token loop, with its guards. kChecked takes the armed test faults and
// goes byte by byte through every output.
template <bool kChecked>
DecodeResult DecodeTokens() {
    EngineState& e = gEngine;
    uint8_t* const out = e.PoolData;
    const uint8_t* const in = e.PoolBuff;
    // Working copies of the engine's counts, kept in registers: the output
    // stores could otherwise alias them.
    uint32_t fill = 0;
    uint32_t readIndex = e.readIndex;
    uint32_t blockLimit = e.blockLimit;
    // The next bits of the stream, first bit highest; `count` of them are
    // valid. Bits below those are 0 or the stream's own next bits.
    uint64_t bits = 0;
    uint32_t count = 0;
    uint32_t untilReport = kTokensPerReport;
    auto finish = [&](DecodeResult result) {
        e.readIndex = readIndex;
        e.fillCount = fill;
        return result;
    };
    // The end marker: settled out of line, with the loop's counts passed by
    // value so that they stay in registers inside the loop.
    auto complete = [&] { return EndOfStream(fill, readIndex, count); };
    // Eight bytes at once; the whole bytes that fit are taken (56 bits or more).
    auto refillFast = [&] {
        bits |= LoadBigEndian64(in + readIndex) >> count;
        readIndex += (63 - count) >> 3;
        count |= 56;
    };
    // One token from bits that hold it whole. False at the end marker.
    auto decodeToken = [&]() -> bool {
        if (bits >> 63) {
            if (kChecked) {
                RaiseEngineFault(FaultSite::DecodeLiteral);
                if (fill == kPoolSize) fill = FlushFullBlock(fill);
            }
            out[fill++] = static_cast<uint8_t>(bits >> 55);
            bits <<= 9;
            count -= 9;
            return true;
        }
        uint32_t position = static_cast<uint32_t>(bits >> 51) & 0xFFF;
        if (position == 0) return false;  // the end marker; the padding is not read
        uint32_t length = (static_cast<uint32_t>(bits >> 47) & 0xF) + 2;
        bits <<= 17;
        count -= 17;
        uint32_t distance = ((fill - position) & kWindowMask) + 1;
        if (kChecked) {
            for (uint32_t k = 0; k < length; ++k) {
                RaiseEngineFault(FaultSite::DecodeCopyByte);
                if (fill == kPoolSize) fill = FlushFullBlock(fill);
                out[fill] = out[static_cast<ptrdiff_t>(fill) - static_cast<ptrdiff_t>(distance)];
                ++fill;
            }
        } else {
            CopyFromOutput(out + fill, distance, length);
            fill += length;
        }
        return true;
    };

    try {
        for (;;) {
            if (!kChecked && untilReport > kBatchTokens && readIndex + 8 <= blockLimit) {
                // The common case: a few tokens with no test but the token's own.
                refillFast();
                for (uint32_t t = 0; t < kBatchTokens; ++t) {
                    if (!decodeToken()) return complete();
                }
                untilReport -= kBatchTokens;
            } else {
                if (--untilReport == 0) {
                    untilReport = kTokensPerReport;
                    ShowProgress(e.bytesFlushed + fill);
                }
                if (readIndex + 8 <= blockLimit) {
                    refillFast();
                } else if (count < 17) {
                    // Near the end of a block or of the input: byte by byte.
                    e.readIndex = readIndex;
                    while (count <= 48) {
                        int next = PoolBuffGet();
                        if (next < 0) break;
                        bits |= static_cast<uint64_t>(next) << (56 - count);
                        count += 8;
                    }
                    readIndex = e.readIndex;
                    blockLimit = e.blockLimit;
                    if (count < 17 && !HoldsWholeToken(bits, count)) return finish(DecodeResult::Truncated);
                }
                if (!decodeToken()) return complete();
            }
            if (fill > kPoolSize) {
                fill = FlushFullBlock(fill);
                if (e.writeFailed) return finish(DecodeResult::WriteFailed);
            }
        }
    } catch (const ErrorClass&) {
        e.readIndex = readIndex;
        SettleForDump(fill);
        DumpEngineState(*e.hooks);
        return DecodeResult::HandlerRan;
    }
}

}  // namespace

DecodeResult DecodeFromBitStream(BitStream* bits, FILE* destination, const CoderHooks& hooks) {
    if (!bits || !destination) return DecodeResult::NoPools;
    if (!StartEngineRun(bits->stream, destination)) return DecodeResult::NoPools;
    gEngine.seeOutput = hooks.seeData;
    gEngine.dataContext = hooks.dataContext;

    try {  // guard 1
        if (EngineFaultArmed()) RaiseEngineFault(FaultSite::DecodeFirstRead);
        PoolBuffRefill();
        if (gEngine.readFailed) throw ErrorClass("compressed input read failed");
    } catch (const ErrorClass&) {
        DumpFirstReadFailure(hooks, kTextMemoryCacheReadFailed);
        return DecodeResult::HandlerRan;
    }

    gEngine.hooks = &hooks;
    DecodeResult result = EngineFaultArmed() ? DecodeTokens<true>() : DecodeTokens<false>();
    gEngine.hooks = nullptr;
    if (result == DecodeResult::Completed && gEngine.writeFailed) result = DecodeResult::WriteFailed;
    return result;
}
