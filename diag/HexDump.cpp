// Hex dump.
#include "diag/HexDump.h"

#include <cstdio>

#include "diag/DumpTexts.h"

namespace {

// Lays out bytes as numbered dump rows. BuildHexDump writes the three heading lines and hands the
// bytes to AppendHexRows, which cuts them into rows of 16 for AppendRow; TextOf picks each
// character of the text part.
char TextOf(unsigned char byte, size_t column) {
    if (byte < 0x20 || byte == 0x7F) return '.';
    // A byte from 0x80 up may be the first half of a double-byte character;
    // in the last column its second half would fall behind the bar.
    if (byte >= 0x80 && column == kDumpRowBytes - 1) return '.';
    return static_cast<char>(byte);
}

void AppendRow(std::string* out, uint32_t row, const unsigned char* bytes, size_t count) {
    char item[16];
    std::snprintf(item, sizeof item, kDumpRowNumber, row);
    out->append(item);
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(item, sizeof item, kDumpHexByte, static_cast<unsigned long>(bytes[i]));
        out->append(item);
    }
    // Three blanks stand for each absent byte, so the bar stays in its column: 5 bytes leave 11 *
    // 3 = 33 blanks.
    out->append((kDumpRowBytes - count) * 3, ' ');
    out->append(kDumpBar);
    for (size_t i = 0; i < count; ++i) *out += TextOf(bytes[i], i);
    out->append(kDumpLineEnd);
}

}  // namespace

void AppendHexRows(std::string* out, const void* bytes, size_t length, uint32_t firstRow) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint32_t row = firstRow;
    size_t done = 0;
    // The test comes last so that a length of 0 still gives one row; 20 bytes give rows of 16 and
    // 4.
    do {
        size_t count = length - done < kDumpRowBytes ? length - done : kDumpRowBytes;
        AppendRow(out, row++, data + done, count);
        done += count;
    } while (done < length);
}

std::string BuildHexDump(const void* bytes, size_t length) {
    std::string text;
    const size_t rows = length / kDumpRowBytes + 1;
    // 81 is a 79-character heading line plus CR LF; a full row takes 11 + 48 + 2 + 16 + 2 = 79, so
    // the estimate leaves some room.
    text.reserve(3 * 81 + rows * 81);
    for (const char* line : {kDumpBanner, kDumpColumnHeader, kDumpSeparator}) {
        text.append(line);
        text.append(kDumpLineEnd);
    }
    AppendHexRows(&text, bytes, length);
    return text;
}
