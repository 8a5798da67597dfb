// The plain LZSS coder, written straight from the description of the stream
// and its engine; see PlainLzss.h.
#include "bench/plain/PlainLzss.h"

#include <cstdlib>
#include <cstring>

#include "lzss/LzssTexts.h"

namespace {

// Codes and expands LZSS streams one bit at a time over a 4096-byte ring window. The encoder keeps
// window positions in a binary search tree ordered by the 17 bytes that start at each, and
// inserting a position also finds its longest match. Input and output pass through two blocks of 2
// MiB. All state is global and shared by both directions, so only one run can be active at a time;
// StartRun resets it, Refill must load the first block, and EndRun writes out what remains.
const uint32_t kBlock = 2097152;
const int kWindow = 4096;
// The longest match: the 4-bit length field holds length minus 2, so 15 stands for 17.
const int kAhead = 17;
// One slot past the last window position, which is why `tree` has kWindow + 1 entries. The root
// carries no string; its `upper` link leads to the first real node.
const int kRoot = 4096;
const int kSplitInfo = 1026;
const int kRestoreInfo = 1013;

// Links are window positions, and 0 means no link. A zero `parent` marks a position that is not in
// the tree, so position 0 itself can never be inserted.
struct Node {
    uint32_t parent, lower, upper;
};

// Engine state.
unsigned char* poolBuff;
uint32_t readIndex;
uint64_t wholeBytesLoaded;
// Starts as 1 and drops to 0 at the first short read. Until then HasByte need not look at the
// input size.
int lastReadWhole;
uint64_t inputSize;
uint64_t delivered;
FILE* inputStream;
unsigned char* poolData;
uint32_t fillCount;
uint64_t bytesFlushed;
int engineOpen;
FILE* outputStream;
unsigned char window[kWindow];
Node tree[kWindow + 1];

// Bit stream record.
unsigned char bitMask;
int currentByte;

bool StartRun(FILE* in, FILE* out) {
    memset(window, 0, sizeof window);
    memset(tree, 0, sizeof tree);
    fillCount = 0;
    bytesFlushed = 0;
    engineOpen = 1;
    outputStream = out;
    inputStream = in;
    lastReadWhole = 1;
    wholeBytesLoaded = 0;
    readIndex = 0;
    delivered = 0;
    bitMask = 0x80;
    currentByte = 0;
    // The blocks stay allocated from run to run (they are filled with zero
    // bytes at every start): many short runs, as the fuzz targets make, then
    // do not pay for fresh pages each time.
    if (!poolBuff) poolBuff = static_cast<unsigned char*>(malloc(kBlock));
    if (!poolData) poolData = static_cast<unsigned char*>(malloc(kBlock));
    if (!poolBuff || !poolData) return false;
    memset(poolBuff, 0, kBlock);
    memset(poolData, 0, kBlock);
    // The size is taken by seeking, so the input must be seekable; reading then starts at its
    // beginning whatever its position was.
    fseeko(in, 0, SEEK_END);
    inputSize = static_cast<uint64_t>(ftello(in));
    fseeko(in, 0, SEEK_SET);
    return true;
}

int Refill() {
    memset(poolBuff, 0, kBlock);
    readIndex = 0;
    // One item of kBlock bytes is asked for, so fread returns 1 only for a full block. A short
    // last block returns 0 with its bytes at the front of the zeroed buffer, and HasByte finds
    // their end from inputSize.
    if (fread(poolBuff, kBlock, 1, inputStream) == 1) {
        wholeBytesLoaded += kBlock;
        return 1;
    }
    lastReadWhole = 0;
    return 0;
}

int HasByte() {
    if (readIndex >= kBlock) {
        if (Refill()) return 1;
    }
    if (lastReadWhole) return 1;
    // With 3,000,000 bytes of input, one whole block of 2,097,152 is counted, and the second block
    // ends when readIndex reaches 902,848.
    return wholeBytesLoaded + readIndex < inputSize ? 1 : 0;
}

int GetByte() {
    if (!HasByte()) return -1;
    ++delivered;
    return poolBuff[readIndex++];
}

// While the engine is open this writes a whole block whatever fillCount says, so it must be
// reached only with a full one, as MakeRoom ensures. Once engineOpen is 0 it writes just the
// filled part and returns 0, which makes PutByte refuse further bytes.
int Flush() {
    if (engineOpen) {
        fwrite(poolData, kBlock, 1, outputStream);
        bytesFlushed += kBlock;
        fillCount = 0;
        memset(poolData, 0, kBlock);
        return 1;
    }
    if (fillCount) fwrite(poolData, fillCount, 1, outputStream);
    bytesFlushed += fillCount;
    fillCount = 0;
    memset(poolData, 0, kBlock);
    return 0;
}

int MakeRoom() {
    if (fillCount < kBlock && engineOpen) return 1;
    return Flush();
}

int PutByte(int byte) {
    if (!MakeRoom()) return 0;
    poolData[fillCount++] = static_cast<unsigned char>(byte);
    return 1;
}

// Bits fill each byte from the top: 1, 0, 1 into an empty byte gives 0xA0. The byte goes out when
// the mask has been shifted through all eight places.
void WriteBit(int bit) {
    if (bit) currentByte |= bitMask;
    bitMask >>= 1;
    if (bitMask == 0) {
        PutByte(currentByte);
        currentByte = 0;
        bitMask = 0x80;
    }
}

void WriteBits(uint32_t value, int count) {
    for (int k = count - 1; k >= 0; --k) WriteBit((value >> k) & 1);
}

int ReadBit() {
    // A mask of 0x80 means the previous byte is used up. Past the end GetByte gives -1, whose bits
    // are all set, so the bits read as 1; callers must test currentByte for a negative value after
    // reading a field.
    if (bitMask == 0x80) currentByte = GetByte();
    int bit = (currentByte & bitMask) ? 1 : 0;
    bitMask >>= 1;
    if (bitMask == 0) bitMask = 0x80;
    return bit;
}

uint32_t ReadBits(int count) {
    uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k) {
        if (ReadBit()) value |= 1u << k;
    }
    return value;
}

void EndRun(bool writer) {
    // A moved mask means bits are pending, and the unused low bits go out as zeros. This must
    // precede clearing engineOpen, or PutByte would drop the byte. A reader's mask only tells how
    // far it has read, so nothing is added for it.
    if (writer && bitMask != 0x80) PutByte(currentByte);
    engineOpen = 0;
    MakeRoom();
}

// Tree.
void StartTree(int position) {
    tree[kRoot].upper = position;
    tree[position].parent = kRoot;
    tree[position].lower = 0;
    tree[position].upper = 0;
}

// `from` must be a child of `parent`: if it is not the upper one, the lower link is overwritten
// without a test.
void Relink(int parent, int from, int to) {
    if (tree[parent].upper == static_cast<uint32_t>(from))
        tree[parent].upper = to;
    else
        tree[parent].lower = to;
}

// For a node with at most one child, which moves up into its place. `child` may be 0, and then the
// parent's link is simply cleared.
void SpliceOut(int node, int child) {
    if (child != 0) tree[child].parent = tree[node].parent;
    Relink(tree[node].parent, node, child);
    tree[node].parent = 0;
}

// Gives newNode all of oldNode's links without any comparison, so its string must belong at the
// same place in the order. newNode must not be linked elsewhere at the time.
void TakePlace(int oldNode, int newNode) {
    Relink(tree[oldNode].parent, oldNode, newNode);
    tree[newNode].parent = tree[oldNode].parent;
    tree[newNode].lower = tree[oldNode].lower;
    tree[newNode].upper = tree[oldNode].upper;
    if (tree[newNode].lower != 0) tree[tree[newNode].lower].parent = newNode;
    if (tree[newNode].upper != 0) tree[tree[newNode].upper].parent = newNode;
    tree[oldNode].parent = 0;
}

int RightmostBelow(int node) {
    int at = tree[node].lower;
    while (tree[at].upper != 0) at = tree[at].upper;
    return at;
}

void RemovePosition(int position) {
    if (tree[position].parent == 0) return;
    if (tree[position].upper == 0) {
        SpliceOut(position, tree[position].lower);
    } else if (tree[position].lower == 0) {
        SpliceOut(position, tree[position].upper);
    } else {
        int predecessor = RightmostBelow(position);
        // The predecessor has no upper child, so this call takes the first branch and goes no
        // deeper. It must come before TakePlace: when the predecessor is the direct lower child,
        // copying the links first would make it its own child.
        RemovePosition(predecessor);
        TakePlace(position, predecessor);
    }
}

void InsertPosition(int position, int* length, int* matchPosition) {
    *length = 0;
    *matchPosition = 0;
    // 0 is the null link and, in the stream, the end marker, so this position is never indexed.
    // The length of 0 makes the encoder write a literal there.
    if (position == 0) return;
    int node = tree[kRoot].upper;
    for (;;) {
        int k = 0;
        int difference = 0;
        while (k < kAhead) {
            difference = window[(position + k) % kWindow] - window[(node + k) % kWindow];
            if (difference != 0) break;
            ++k;
        }
        // With >=, a later node on the path wins a tie. Even a length of 0 records a node, so a
        // reported position of 0 comes only from the early return above.
        if (k >= *length) {
            *length = k;
            *matchPosition = node;
        }
        // All 17 bytes are equal, so the new position replaces the old one; it stays in the window
        // longer, and the tree keeps no duplicate strings.
        if (k == kAhead) {
            TakePlace(node, position);
            return;
        }
        uint32_t* link = difference > 0 ? &tree[node].upper : &tree[node].lower;
        if (*link == 0) {
            *link = position;
            tree[position].parent = node;
            tree[position].lower = 0;
            tree[position].upper = 0;
            return;
        }
        node = *link;
    }
}

unsigned Percent(uint64_t part, uint64_t whole) {
    return whole == 0 ? 100 : static_cast<unsigned>(part * 100 / whole);
}

void Show(PlainTextSink sink, void* context, int id, const char* format, uint64_t produced, unsigned percent) {
    if (!sink) return;
    char text[256];
    snprintf(text, sizeof text, format, static_cast<unsigned long>(produced), percent);
    sink(id, text, context);
}

}  // namespace

void PlainEncode(FILE* source, FILE* output, PlainTextSink sink, void* context) {
    if (!StartRun(source, output)) {
        EndRun(true);
        return;
    }
    // Needed before the first GetByte: StartRun leaves readIndex at 0 and lastReadWhole at 1, so
    // HasByte would otherwise hand out zeros from the cleared block.
    Refill();
    // Coding starts at 1 because position 0 is reserved; PlainDecode must start its writePosition
    // at the same place for match positions to agree.
    int codingPosition = 1;
    int lookAhead = 0;
    while (lookAhead < kAhead) {
        int c = GetByte();
        if (c < 0) break;
        window[1 + lookAhead] = static_cast<unsigned char>(c);
        ++lookAhead;
    }
    StartTree(1);
    int bestLength = 0;
    int bestPosition = 0;
    int reportCounter = 0;
    if (sink) sink(kSplitInfo, kTextReady, context);
    while (lookAhead > 0) {
        // The counter runs from 0 to 1001 before the other branch is taken, so a progress text
        // appears on every 1002nd token.
        if (reportCounter <= 1000) {
            ++reportCounter;
        } else {
            Show(sink, context, kSplitInfo, kTextEncodeProgress, bytesFlushed + fillCount,
                 Percent(delivered, inputSize));
            reportCounter = 0;
        }
        // Near the end of the input a match can run on into old window bytes behind the last real
        // one. With 4 bytes left, a match of 9 is cut to 4.
        if (bestLength > lookAhead) bestLength = lookAhead;
        int advance;
        // A match costs 1 + 12 + 4 = 17 bits and a literal 9, so even two bytes are cheaper as a
        // match than as two literals (18 bits).
        if (bestLength >= 2) {
            WriteBit(0);
            WriteBits(bestPosition, 12);
            WriteBits(bestLength - 2, 4);
            advance = bestLength;
        } else {
            WriteBit(1);
            WriteBits(window[codingPosition], 8);
            advance = 1;
        }
        for (int i = 0; i < advance; ++i) {
            // The slot 17 ahead is about to receive a new byte, so the string starting there
            // leaves the tree first. From coding position 4090 that is 4107 % 4096 = 11.
            RemovePosition((codingPosition + kAhead) % kWindow);
            int c = GetByte();
            if (c < 0)
                --lookAhead;
            else
                window[(codingPosition + kAhead) % kWindow] = static_cast<unsigned char>(c);
            codingPosition = (codingPosition + 1) % kWindow;
            if (lookAhead != 0) {
                int length, position;
                InsertPosition(codingPosition, &length, &position);
                // Every position passed over is inserted, but only the result of the last
                // insertion, at the next coding position, is still there when the next token is
                // chosen.
                bestLength = length;
                if (position != 0) bestPosition = position;
            }
        }
    }
    // The end marker is a match flag with position 0 and no length, 13 bits. Empty input yields
    // just this, padded to two zero bytes.
    WriteBit(0);
    WriteBits(0, 12);
    Show(sink, context, kSplitInfo, kTextEncodeFinal, bytesFlushed + fillCount + 1, Percent(delivered, inputSize));
    EndRun(true);
}

bool PlainDecode(FILE* input, FILE* output, PlainTextSink sink, void* context) {
    if (!StartRun(input, output)) {
        EndRun(false);
        return false;
    }
    Refill();
    int writePosition = 1;
    int reportCounter = 0;
    bool complete = false;
    for (;;) {
        if (reportCounter <= 1000) {
            ++reportCounter;
        } else {
            Show(sink, context, kRestoreInfo, kTextDecodeProgress, bytesFlushed + fillCount,
                 Percent(bytesFlushed + fillCount, inputSize));
            reportCounter = 0;
        }
        // A token that needs a bit past the end of the input is not taken.
        if (ReadBit()) {
            uint32_t byte = ReadBits(8);
            // Tested after the whole field: if its last bit lay past the end, currentByte is -1
            // and the made-up byte is dropped.
            if (currentByte < 0) break;
            PutByte(byte);
            window[writePosition] = static_cast<unsigned char>(byte);
            writePosition = (writePosition + 1) % kWindow;
        } else {
            uint32_t position = ReadBits(12);
            if (currentByte < 0) break;
            if (position == 0) {
                Show(sink, context, kRestoreInfo, kTextDecodeProgress, bytesFlushed + fillCount,
                     Percent(bytesFlushed + fillCount, inputSize));
                complete = true;
                break;
            }
            uint32_t n = ReadBits(4);
            if (currentByte < 0) break;
            // Copied byte by byte because the source may overlap the bytes being written. With
            // position 5, writePosition 6 and n = 2, window[5] is repeated four times.
            for (uint32_t k = 0; k < n + 2; ++k) {
                unsigned char byte = window[(position + k) % kWindow];
                PutByte(byte);
                window[writePosition] = byte;
                writePosition = (writePosition + 1) % kWindow;
            }
        }
    }
    // Runs on every exit from the loop, so a stream that ends early still leaves the bytes
    // expanded so far in the output.
    EndRun(false);
    return complete;
}
