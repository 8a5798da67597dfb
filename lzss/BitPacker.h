// Bit packer: the encoder's side of the bit stream. Tokens go into a 64-bit
// accumulator and reach PoolData 32 bits at a time, in the same order and
// with the same bytes as WriteBit would store them one by one.
#pragma once

#include <cstdint>

#include "lzss/BitStream.h"
#include "lzss/PoolData.h"

class BitPacker {
public:
    // Takes over the partial byte the record holds.
    explicit BitPacker(const BitStream* bits) {
        for (uint8_t mask = 0x80; mask != bits->bitMask && mask != 0; mask >>= 1) ++pending_;
        bits_ = static_cast<uint64_t>(bits->currentByte & 0xFF) >> (8 - pending_);
    }

    // Appends the low `count` bits of `value` (at most 32), highest first.
    void Put(uint32_t value, uint32_t count) {
        bits_ = (bits_ << count) | value;
        pending_ += count;
        if (pending_ >= 32) Spill();
    }

    // Bytes produced so far: those in PoolData and the whole bytes pending here.
    uint64_t Produced() const { return PoolDataProduced() + pending_ / 8; }

    // Stores the whole pending bytes into PoolData and leaves the partial
    // byte in the record, as WriteBit would have left it.
    void Settle(BitStream* bits) {
        while (pending_ >= 8) {
            pending_ -= 8;
            PoolDataPut(static_cast<uint8_t>(bits_ >> pending_));
        }
        bits->currentByte = pending_ ? static_cast<int32_t>((bits_ << (8 - pending_)) & 0xFF) : 0;
        bits->bitMask = static_cast<uint8_t>(0x80 >> pending_);
    }

private:
    void Spill() {
        pending_ -= 32;
        uint32_t word = static_cast<uint32_t>(bits_ >> pending_);
        EngineState& e = gEngine;
        if (e.fillCount + 4 <= kPoolSize && e.PoolData) {
            uint8_t* out = e.PoolData + e.fillCount;
            out[0] = static_cast<uint8_t>(word >> 24);
            out[1] = static_cast<uint8_t>(word >> 16);
            out[2] = static_cast<uint8_t>(word >> 8);
            out[3] = static_cast<uint8_t>(word);
            e.fillCount += 4;
        } else {
            // At the end of the block: byte by byte, so that the full block is
            // written when the next byte arrives.
            for (int shift = 24; shift >= 0; shift -= 8) PoolDataPut(static_cast<uint8_t>(word >> shift));
        }
    }

    uint64_t bits_ = 0;     // the pending bits are the low `pending_` ones
    uint32_t pending_ = 0;  // 0 to 31 between calls
};
