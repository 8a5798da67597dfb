// The hex dump: its three header lines, the row layout, short last rows and
// the characters of the text part.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "diag/HexDump.h"
#include "tests/diag/ExpectedDumpTexts.h"

namespace {

// Cuts the text of BuildHexDump into lines at each CR LF, so that the tests can address the three
// header lines as 0 to 2 and row n as line n + 2. One test checks headers, row counts and last
// rows for chosen lengths, one the width of full rows, and one the characters shown in the text
// part. Bytes supplies input whose hex values are easy to predict.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // The loop drops a last line that has no CR LF, so start must have reached the end of the
    // text.
    EXPECT_EQ(text.size(), start) << "text after the last CR LF";
    return lines;
}

// The values wrap at 256, so each block of 256 bytes starts again with 00.
std::string Bytes(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

}  // namespace

// No input still gives one blank row. 4110 bytes are 256 full rows of 16 and a last row of 14.
TEST(BuildHexDump, HeaderLinesAndRowCounts) {
    struct Case {
        size_t length;
        size_t rows;
        std::string lastRow;
    };
    // 16 hex columns of three characters each, two digits and a blank.
    const std::string blank48(48, ' ');
    const Case cases[] = {
        {0, 1, "000000001| " + blank48 + "| "},
        {16, 1,
         "000000001| 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f | ................"},
        {17, 2, "000000002| 10 " + std::string(45, ' ') + "| ."},
        // The engine's "COMPRESS BUFF=%ms" of its 4096-byte buffer.
        {4110, 257,
         "000000257| 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d " + std::string(6, ' ') + "| .............."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes = Bytes(c.length);
        if (c.length == 4110) bytes = bytes.substr(0, 4096) + Bytes(14);
        std::vector<std::string> lines = Lines(BuildHexDump(bytes.data(), bytes.size()));
        // Stops the test here on a wrong count, because the loop below indexes lines up to the
        // last row.
        ASSERT_EQ(3 + c.rows, lines.size());
        EXPECT_EQ(Expected::kDumpBanner, lines[0]);
        EXPECT_EQ(Expected::kDumpColumnHeader, lines[1]);
        EXPECT_EQ(Expected::kDumpSeparator, lines[2]);
        EXPECT_EQ(c.lastRow, lines.back());
        for (size_t row = 0; row < c.rows; ++row) {
            // Rows are numbered from 1; the bars line up with the column header.
            char number[16];
            std::snprintf(number, sizeof number, "%09u", static_cast<unsigned>(row + 1));
            EXPECT_EQ(number, lines[3 + row].substr(0, 9));
            EXPECT_EQ("| ", lines[3 + row].substr(9, 2));
            // The second bar stands at 59: nine digits, "| " and 48 characters of hex.
            EXPECT_EQ("| ", lines[3 + row].substr(59, 2));
        }
    }
}

// The 77 are 9 digits, 2 for the bar, 48 of hex, 2 for the second bar and 16 of text.
TEST(BuildHexDump, FullRowsAre77CharactersBeforeTheLineEnd) {
    std::string bytes(4096, 'A');
    std::vector<std::string> lines = Lines(BuildHexDump(bytes.data(), bytes.size()));
    ASSERT_EQ(3u + 256u, lines.size());  // exactly 256 full rows, no empty row after them
    for (size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(77u, lines[i].size()) << "row " << i - 2;
    std::string hex;
    for (int i = 0; i < 16; ++i) hex += "41 ";
    EXPECT_EQ("000000256| " + hex + "| AAAAAAAAAAAAAAAA", lines.back());
}

TEST(BuildHexDump, TextPartCharacters) {
    struct Case {
        unsigned char byte;
        size_t column;  // 0 to 15
        char shown;
    };
    const Case cases[] = {
        {0x41, 0, 'A'},   {0x20, 3, ' '},   {0x7E, 15, '~'},
        {0x00, 0, '.'},   {0x1F, 7, '.'},   {0x7F, 15, '.'},
        {0xB1, 0, '\xB1'}, {0xB1, 14, '\xB1'}, {0xB1, 15, '.'},  // a high byte shows itself, but not in column 16
        {0xFF, 15, '.'},  {0x80, 5, '\x80'},
    };
    for (const Case& c : cases) {
        // The stream stays in hex until told otherwise, so it is set back for the column.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte) << " column " << std::dec << c.column);
        std::string row(16, 'z');
        row[c.column] = static_cast<char>(c.byte);
        std::vector<std::string> lines = Lines(BuildHexDump(row.data(), row.size()));
        ASSERT_EQ(4u, lines.size());
        // The text part starts behind the second bar and its blank, at 59 + 2.
        std::string text = lines[3].substr(61);
        ASSERT_EQ(16u, text.size());
        EXPECT_EQ(c.shown, text[c.column]);
        // With the tested column taken out of both, 15 z must remain: the byte may not change or
        // shift its neighbours.
        EXPECT_EQ(std::string(16, 'z').erase(c.column, 1), std::string(text).erase(c.column, 1));
    }
}
