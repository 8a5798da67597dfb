// LZSS encoder: a source file into the program's compressed stream.
//
// Stream: tokens packed most significant bit first, then the end marker and
// zero padding to a whole byte. See docs/stream-format.md.
//   literal  1 bbbbbbbb                 9 bits: the byte
//   copy     0 pppppppppppp llll       17 bits: window position P (1..4095), length L-2
//   end      0 000000000000            13 bits
// The window is 4096 bytes, zero at the start; the first input byte goes to
// position 1. A copy names an absolute window position, found by the match
// tree; the deepest node of the search path wins a tie.
#include "lzss/Encoder.h"

#include <cstdio>

#include "lzss/BitPacker.h"
#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/EngineDump.h"
#include "lzss/EngineFault.h"
#include "lzss/EngineState.h"
#include "lzss/ErrorClass.h"
#include "lzss/LzssTexts.h"
#include "lzss/MatchTree.h"
#include "lzss/PoolBuff.h"
#include "platform/Platform.h"

namespace {

constexpr uint32_t kTokensPerReport = 1002;  // a progress text on every 1,002nd token
constexpr uint32_t kLiteralFlag = 0x100;     // flag bit 1 ahead of the byte
constexpr int kProgressTextSize = 256;       // the size of every text buffer of the program

// Input bytes handed out so far, as a percentage of the input (100 for an empty source).
unsigned InputPercent() {
    uint64_t size = gEngine.inputSize;
    if (size == 0) return 100;
    return static_cast<unsigned>(PoolBuffDelivered() * 100 / size);
}

void ShowProgress(const char* format, uint64_t produced) {
    const CoderHooks& hooks = *gEngine.hooks;
    if (!hooks.showProgress) return;
    char text[kProgressTextSize];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(produced), InputPercent());
    hooks.showProgress(hooks.context, text);
}

// The coding loop and the end marker. kChecked takes the armed test faults.
template <bool kChecked>
EncodeResult CodeTokens(BitPacker& packer, uint32_t lookAheadCount) {
    EngineState& e = gEngine;
    uint32_t codingPosition = 1;
    uint32_t bestLength = 0;  // the first token is a literal
    uint32_t bestPosition = 0;
    uint32_t untilReport = kTokensPerReport;
    // The key at codingPosition, rolled along as the window advances: the
    // walk then never reads back the bytes just stored (a wide load over a
    // fresh byte store waits for the store).
    PositionKey key = KeyAt(codingPosition);
    // A run of one byte: when the last insertion put codingPosition in the
    // root's place (a 17-byte match there), no removal has touched the tree
    // since, and the key is unchanged by the advance (the window holds 18
    // equal bytes), the next insertion again takes the root's place. That
    // step is made from registers: the walk would wait for the stores of the
    // one before.
    bool rootIsPrevious = false;
    uint32_t rootLower = 0;
    uint32_t rootUpper = 0;

    while (lookAheadCount > 0) {
        if (!e.keepRunning()) return EncodeResult::Aborted;
        if (e.writeFailed) return EncodeResult::WriteFailed;
        if (--untilReport == 0) {
            untilReport = kTokensPerReport;
            ShowProgress(kTextEncodeProgress, packer.Produced());
            if (e.hooks->pauseMilliseconds != 0) e.hooks->platform.Pause(e.hooks->pauseMilliseconds);
        }
        if (bestLength > lookAheadCount) bestLength = lookAheadCount;
        uint32_t advance;
        if (bestLength >= kShortestCopy) {
            if (kChecked) RaiseEngineFault(FaultSite::EncodeCopyFlag);
            if (kChecked) RaiseEngineFault(FaultSite::EncodeCopyFields);
            packer.Put((bestPosition << 4) | (bestLength - kShortestCopy), 17);
            advance = bestLength;
        } else {
            if (kChecked) RaiseEngineFault(FaultSite::EncodeLiteralFlag);
            if (kChecked) RaiseEngineFault(FaultSite::EncodeLiteralByte);
            packer.Put(kLiteralFlag | e.historyWindow[codingPosition], 9);
            advance = 1;
        }
        for (; advance > 0; --advance) {
            if (kChecked) RaiseEngineFault(FaultSite::EncodeAdvance);
            uint32_t ahead = (codingPosition + kLookAhead) & kWindowMask;
            if (e.matchTree[ahead].parentIndex != 0) {
                RemovePosition(ahead);
                rootIsPrevious = false;
            }
            int next = PoolBuffGet();
            if (next >= 0) {
                StoreWindowByte(ahead, static_cast<uint8_t>(next));
            } else {
                if (e.readFailed) throw ErrorClass("source read failed");
                --lookAheadCount;  // the window keeps its old byte there
            }
            const uint32_t previous = codingPosition;
            codingPosition = (codingPosition + 1) & kWindowMask;
            const PositionKey previousKey = key;
            key.word0 = (key.word0 << 8) | (key.word1 >> 56);
            key.word1 = (key.word1 << 8) | key.byte16;
            key.byte16 = e.historyWindow[ahead];
            if (lookAheadCount == 0) {
                rootIsPrevious = false;
            } else if (rootIsPrevious && codingPosition != 0 && SameKey(key, previousKey)) {
                ReplaceRoot(previous, codingPosition, rootLower, rootUpper);
                bestLength = kLookAhead;
                bestPosition = previous;
            } else {
                MatchResult match = InsertKeyedPosition(codingPosition, key);
                bestLength = match.length;
                if (match.position != 0) bestPosition = match.position;
                const TreeNode& inserted = e.matchTree[codingPosition];
                rootIsPrevious = e.matchTree[kRootHolder].upperChild() == codingPosition;
                rootLower = inserted.lowerChild();
                rootUpper = inserted.upperChild();
            }
        }
    }

    if (kChecked) RaiseEngineFault(FaultSite::EncodeEnd);
    packer.Put(0, 13);  // flag 0 and position 0
    ShowProgress(kTextEncodeFinal, packer.Produced() + 1);
    return e.writeFailed ? EncodeResult::WriteFailed : EncodeResult::Completed;
}

}  // namespace

EncodeResult EncodeToBitStream(FILE* source, BitStream* bits, const CoderHooks& hooks) {
    if (!source || !bits) return EncodeResult::NoPools;
    if (!StartEngineRun(source, bits->stream)) return EncodeResult::NoPools;
    gEngine.seeInput = hooks.seeData;
    gEngine.dataContext = hooks.dataContext;

    try {  // guard 1
        if (EngineFaultArmed()) RaiseEngineFault(FaultSite::EncodeFirstRead);
        PoolBuffRefill();  // a short first block is normal
        if (gEngine.readFailed) throw ErrorClass("source read failed");
    } catch (const ErrorClass&) {
        DumpFirstReadFailure(hooks, kTextCacheReadFailed);
        return EncodeResult::HandlerRan;
    }

    uint32_t lookAheadCount = 0;
    while (lookAheadCount < kLookAhead) {
        int next = PoolBuffGet();
        if (next < 0) break;
        StoreWindowByte(1 + lookAheadCount, static_cast<uint8_t>(next));
        ++lookAheadCount;
    }
    StartTree(1);
    if (hooks.showProgress) hooks.showProgress(hooks.context, kTextReady);

    BitPacker packer(bits);
    EncodeResult result;
    try {  // guards 2 to 7: each guarded step has the same handler
        gEngine.hooks = &hooks;
        gEngine.keepRunning = hooks.keepRunning;
        result = EngineFaultArmed() ? CodeTokens<true>(packer, lookAheadCount)
                                    : CodeTokens<false>(packer, lookAheadCount);
    } catch (const ErrorClass&) {
        gEngine.hooks = nullptr;
        packer.Settle(bits);
        DumpEngineState(hooks);
        return EncodeResult::HandlerRan;
    }
    gEngine.hooks = nullptr;
    packer.Settle(bits);
    return result;
}
