// Bit stream: packs the compressed stream's tokens into bytes, most
// significant bit first, through the engine's pools.
#pragma once

#include <cstdint>
#include <cstdio>

class Platform;

struct BitStream {
    FILE* stream;          // the compressed-side file, owned by the bit stream
    uint8_t bitMask;       // bit of the current byte the next operation uses; 0x80 starts a new byte
    int32_t currentByte;   // writing: the byte being built; reading: last byte taken, or -1 after the end
};

// Open the compressed-side file (binary) on a Windows path through
// `platform`. Return null when the record cannot be allocated or the file
// cannot be opened.
BitStream* OpenBitWriter(Platform& platform, const char* fileName);
BitStream* OpenBitReader(Platform& platform, const char* fileName);
// A record on a stream that is open already (a memory stream, for instance);
// the record owns it from here on. Null when `stream` is null or the record
// cannot be allocated (the stream is then closed).
BitStream* AttachBitStream(FILE* stream);

void WriteBit(BitStream* bits, int bit);
void WriteBits(BitStream* bits, uint32_t value, int count);
int ReadBit(BitStream* bits);
uint32_t ReadBits(BitStream* bits, int count);

// End the run: write the pending partial byte (writer) and the pending output
// of the pools, release the pools, close the file and the record.
// Return false when any output write of the run failed.
bool CloseBitWriter(BitStream* bits);
bool CloseBitReader(BitStream* bits);
