// Hex dump: a byte buffer as numbered rows of 16 bytes, hex and text side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kDumpRowBytes = 16;
constexpr size_t kDumpHexWidth = 48;  // three characters per byte

// Appends the rows of `length` bytes, numbered from `firstRow`: "%09u| ", the
// hex part (blank-filled to 48 characters on a short last row), "| ", the text
// part and CR LF. The text part shows 0x20..0x7E as themselves, control bytes
// as '.', and 0x80..0xFF as themselves except in column 16, where they show
// '.'. No bytes give one row with a blank hex part.
void AppendHexRows(std::string* out, const void* bytes, size_t length, uint32_t firstRow = 1);

// The dump text of the dialog: the banner, the column header and the
// separator, each ended by CR LF, then the rows from row 1. Throws
// std::bad_alloc when memory runs out.
std::string BuildHexDump(const void* bytes, size_t length);
