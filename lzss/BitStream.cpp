// Bit stream: packs the compressed stream's tokens into bytes, most
// significant bit first, through the engine's pools.
//
// These are the one-bit-at-a-time operations. The encoder and the decoder
// keep their bits in a 64-bit accumulator instead (BitPacker.h) and leave the
// record as these operations would have left it.
#include "lzss/BitStream.h"

#include <cstdlib>

#include "lzss/PoolBuff.h"
#include "lzss/PoolData.h"
#include "platform/Platform.h"

namespace {

BitStream* OpenBitStream(Platform& platform, const char* fileName, const char* mode) {
    if (!fileName) return nullptr;
    return AttachBitStream(platform.OpenStream(fileName, mode));
}

// Steps shared by both closes: the final write, the pools, the file.
bool EndRun(BitStream* bits) {
    gEngine.engineOpen = 0;
    PoolDataMakeRoom();
    bool ok = !gEngine.writeFailed;
    gEngine.writeFailed = 0;
    ReleasePools();
    gEngine.inputStream = nullptr;
    gEngine.outputStream = nullptr;
    if (std::fclose(bits->stream) != 0) ok = false;
    std::free(bits);
    return ok;
}

}  // namespace

BitStream* AttachBitStream(FILE* stream) {
    if (!stream) return nullptr;
    BitStream* bits = static_cast<BitStream*>(std::calloc(1, sizeof(BitStream)));
    if (!bits) {
        std::fclose(stream);
        return nullptr;
    }
    bits->stream = stream;
    bits->bitMask = 0x80;
    bits->currentByte = 0;
    return bits;
}

BitStream* OpenBitWriter(Platform& platform, const char* fileName) {
    return OpenBitStream(platform, fileName, "wb");
}

BitStream* OpenBitReader(Platform& platform, const char* fileName) {
    return OpenBitStream(platform, fileName, "rb");
}

void WriteBit(BitStream* bits, int bit) {
    if (bit) bits->currentByte |= bits->bitMask;
    bits->bitMask >>= 1;
    if (bits->bitMask == 0) {
        PoolDataPut(static_cast<uint8_t>(bits->currentByte));
        bits->currentByte = 0;
        bits->bitMask = 0x80;
    }
}

void WriteBits(BitStream* bits, uint32_t value, int count) {
    for (int k = count - 1; k >= 0; --k) WriteBit(bits, (value >> k) & 1);
}

int ReadBit(BitStream* bits) {
    if (bits->bitMask == 0x80) bits->currentByte = PoolBuffGet();
    int bit = (bits->currentByte & bits->bitMask) ? 1 : 0;
    bits->bitMask >>= 1;
    if (bits->bitMask == 0) bits->bitMask = 0x80;
    return bit;
}

uint32_t ReadBits(BitStream* bits, int count) {
    uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k) {
        if (ReadBit(bits)) value |= 1u << k;
    }
    return value;
}

bool CloseBitWriter(BitStream* bits) {
    if (!bits) return false;
    // The pending partial byte; its remaining low bits are 0.
    if (bits->bitMask != 0x80) PoolDataPut(static_cast<uint8_t>(bits->currentByte));
    return EndRun(bits);
}

bool CloseBitReader(BitStream* bits) {
    if (!bits) return false;
    return EndRun(bits);
}
