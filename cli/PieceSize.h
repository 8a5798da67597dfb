// Piece sizes of quenlo split --size: a whole number of bytes with an
// optional unit, k, m, g (1,000, 1,000,000, 1,000,000,000) or KiB, MiB, GiB
// (1,024-based).
#pragma once

#include <cstdint>
#include <string>

// The largest piece: the manifest and the engines count in 32-bit lengths.
constexpr uint64_t kLargestPieceSize = 0xFFFFFFFFull;

// Reads `text` into `*bytes`. False for a malformed size, for 0 and for a
// size above kLargestPieceSize.
bool ParsePieceSize(const std::string& text, uint32_t* bytes);
