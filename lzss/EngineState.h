// Engine state: the process-wide state of the compression engine (the two
// pools, the history window and the search tree) and the start of a run.
#pragma once

#include <cstdint>
#include <cstdio>

struct CoderHooks;

constexpr uint32_t kPoolSize = 2097152;  // bytes in each pool block (2 MiB)
constexpr uint32_t kWindowSize = 4096;   // history window; positions wrap by masking
constexpr uint32_t kWindowMask = kWindowSize - 1;
constexpr uint32_t kLookAhead = 17;      // the longest copy, and the length of a tree key
constexpr uint32_t kShortestCopy = 2;
// The first bytes of the window are kept once more past its end, so that a
// key (17 bytes from any position) is read without wrapping.
constexpr uint32_t kWindowMirror = 16;
// The output block is preceded by room for the last window's worth of output
// (the decoder copies from there) and followed by slack for copies that store
// a few bytes more than they keep.
constexpr uint32_t kOutputHistory = kWindowSize;
constexpr uint32_t kOutputSlack = 64;

// One entry of the search tree over the window positions. Index 0 is the
// empty link, 1 to 4095 stand for the window positions and kRootHolder holds
// the root in its upperChild. Every index fits in 16 bits and an entry in 8
// bytes, which keeps the whole tree (32 KiB) in the first-level cache beside
// the window; the two children sit side by side, so that one load reads both.
struct TreeNode {
    uint16_t parentIndex;  // the node above; 0 when the position is not in the tree
    uint16_t child[2];     // lowerChild, upperChild: subtrees of keys that compare lower, higher; 0 when empty
    uint16_t unused;

    uint16_t& lowerChild() { return child[0]; }
    uint16_t& upperChild() { return child[1]; }
    uint16_t lowerChild() const { return child[0]; }
    uint16_t upperChild() const { return child[1]; }
};
static_assert(sizeof(TreeNode) == 8, "a tree entry is one scaled index");
constexpr uint32_t kRootHolder = 4096;
constexpr uint32_t kTreeNodes = 4097;

// Offsets and counts are 64-bit, so that an input of 4 GiB or more is read
// to its end and measured right.
struct EngineState {
    // PoolBuff: the input cache.
    uint8_t* PoolBuff;           // the block, kPoolSize bytes, allocated for each run
    uint32_t readIndex;          // index in the block of the next byte to hand out
    uint32_t blockLimit;         // bytes of the block that may be handed out
    uint32_t blockWritten;       // bytes of the block a read may have stored (the rest is zero)
    uint64_t blockStart;         // input offset of the block's first byte
    uint64_t wholeBytesLoaded;   // kPoolSize times the number of whole-block reads
    int32_t lastReadWhole;       // 1 until a read delivers less than a whole block
    int32_t readFailed;          // 1 once a read failed or delivered less than the measured length
    uint64_t inputSize;          // length of the input, measured at the start of the run
    FILE* inputStream;           // read by PoolBuff; not owned

    // PoolData: the output buffer.
    uint8_t* PoolData;           // the block, kPoolSize bytes (inside outputAllocation)
    uint8_t* outputAllocation;   // kOutputHistory + kPoolSize + kOutputSlack bytes
    uint32_t fillCount;          // bytes waiting in the block
    uint64_t bytesFlushed;       // bytes written from the block in this run
    int32_t engineOpen;          // 1 from the start of a run until its close
    int32_t writeFailed;         // 1 once a write of the run failed
    FILE* outputStream;          // written by PoolData; not owned

    // CoderHooks::seeData of the run: the encoder's is shown the input by
    // PoolBuff, the decoder's the output by PoolData; the other one is null.
    void (*seeInput)(void* dataContext, const uint8_t* bytes, size_t count);
    void (*seeOutput)(void* dataContext, const uint8_t* bytes, size_t count);
    void* dataContext;

    uint8_t historyWindow[kWindowSize + kWindowMirror];
    TreeNode matchTree[kTreeNodes];

    // The caller's hooks, for the length of one EncodeToBitStream or
    // DecodeFromBitStream call. The keep-running test is kept beside them, so
    // that the encoder's poll at every token is one call through memory, as
    // cheap as a direct call, and holds no register of the coding loop. Last,
    // so that the window and the tree keep their places.
    const CoderHooks* hooks;
    int (*keepRunning)();
};

extern EngineState gEngine;

// Starts a run: clears the window and the tree, attaches the streams,
// allocates both pool blocks (zero-filled) and measures the input. Returns 1,
// or 0 when a block cannot be allocated or the input's length cannot be
// measured; the run must then end at once.
int StartEngineRun(FILE* input, FILE* output);

// Releases the pool blocks that exist.
void ReleasePools();

// Stores a byte at a window position, keeping the mirror past the end.
inline void StoreWindowByte(uint32_t position, uint8_t byte) {
    gEngine.historyWindow[position] = byte;
    if (position < kWindowMirror) gEngine.historyWindow[kWindowSize + position] = byte;
}
