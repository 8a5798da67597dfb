// The manifest file: the bytes the writer produces, the field reader, the
// line reader, and both readers on damaged manifests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/FileHandle.h"
#include "platform/Platform.h"
#include "manifest/ManifestFile.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/TestText.h"

namespace {

using File = FilePtr;

// Pins the manifest format from both sides: the exact bytes the writer produces, and what the
// field, line, whole-file and preview readers make of good and damaged text. Header and Piece
// build the expected lines independently of the writer, so a mistake in the writer cannot hide in
// the expectation. The fixture gives each test a scratch drive, and files written in a test are
// closed before they are read back. The literals must be compiled to Shift_JIS bytes, since the
// sizes and positions expected here count one byte for a half-width kana and two for a full-width
// character.
constexpr char kHeaderPrefix[] = "元のﾌｧｲﾙ名とｻｲｽﾞです...";
constexpr char kPiecePrefix[] = "ﾘﾝｸするﾌｧｲﾙ名です...";

// The length and flag are passed as text, so that a test can also build fields the writer would
// not be asked for, such as "01" or an empty flag.
std::string Header(const std::string& name, const std::string& length, const std::string& flag) {
    return kHeaderPrefix + ("\"" + name + "\",\"" + length + "\",\"" + flag + "\"\r\n");
}
std::string Piece(const std::string& name) {
    return kPiecePrefix + ("\"" + name + "\"\r\n");
}

class ManifestTest : public testing::Test {
protected:
    // The returned handle owns the stream and closes it when it goes out of scope, which the tests
    // use to decide when written data is complete.
    File Open(const std::string& name, const char* mode) {
        return File(SystemPlatform().OpenStream(scratch_.Path(name).c_str(), mode));
    }
    ScratchDrive scratch_;
};

}  // namespace

TEST_F(ManifestTest, WorkedExampleIs132Bytes) {
    {
        // The inner block closes the manifest at its end; without it the bytes could still be
        // buffered when the file is read below.
        File manifest = Open("MOVIE.MKD", "wb");
        ASSERT_TRUE(manifest);
        EXPECT_TRUE(WriteManifestHeader(manifest.get(), "MOVIE.MPG", 1400000, 0));
        EXPECT_TRUE(WriteManifestPiece(manifest.get(), "MOVIE.MPG-000.DAT"));
        EXPECT_TRUE(WriteManifestPiece(manifest.get(), "MOVIE.MPG-001.DAT"));
    }
    const std::string line1 = Header("MOVIE.MPG", "1400000", "0");
    const std::string pieces = Piece("MOVIE.MPG-000.DAT") + Piece("MOVIE.MPG-001.DAT");
    ASSERT_EQ(23u, sizeof kHeaderPrefix - 1);
    ASSERT_EQ(20u, sizeof kPiecePrefix - 1);
    // 23 bytes of prefix, 11 for the quoted name, 9 for the quoted length, 3 for the quoted flag,
    // two commas and the line end make 50. A piece line is 20 + 19 + 2 = 41 bytes, and two of them
    // make 82.
    EXPECT_EQ(50u, line1.size());
    EXPECT_EQ(82u, pieces.size());
    const std::string bytes = scratch_.Read("MOVIE.MKD");
    EXPECT_EQ(132u, bytes.size());
    EXPECT_EQ(line1 + pieces, bytes) << ToUtf8(bytes);

    char field[kTextSize];
    // The results are the positions of the closing quotes. The prefix fills 0 to 22, so the name
    // opens at 23 and closes at 33; the length runs from 35 to 43 and the flag from 45 to 47.
    const int ends[] = {33, 43, 47};
    const char* const values[] = {"MOVIE.MPG", "1400000", "0"};
    int pos = -1;
    for (int i = 0; i < 3; ++i) {
        // Each search starts one past the last closing quote. Starting on the quote itself would
        // take it for the opening of a new field. The initial -1 makes the first search start at
        // 0.
        pos = ReadQuotedField(line1.c_str(), field, pos + 1);
        EXPECT_EQ(ends[i], pos) << "field " << i + 1;
        EXPECT_STREQ(values[i], field);
    }

    File manifest = Open("MOVIE.MKD", "rb");
    ManifestContents contents;
    ASSERT_EQ(ManifestResult::Complete, ReadWholeManifest(manifest.get(), &contents));
    // An assertion rather than an expectation, because the lines below index the vector.
    ASSERT_EQ(2u, contents.pieceNames.size());
    EXPECT_EQ("MOVIE.MPG", contents.sourceName);
    EXPECT_EQ("MOVIE.MPG-000.DAT", contents.pieceNames[0]);
    EXPECT_EQ("MOVIE.MPG-001.DAT", contents.pieceNames[1]);
    EXPECT_EQ(1400000u, contents.storedLength);
    EXPECT_EQ(0, contents.compressedFlag);
}

// An empty name is still written with its quotes, and the reader has to accept it as a field that
// is present but empty, unlike a missing one.
TEST_F(ManifestTest, SourceWithoutExtensionGivesAnEmptyName) {
    {
        File manifest = Open("X.MKD", "wb");
        WriteManifestHeader(manifest.get(), "", 5, 1);
        WriteManifestPiece(manifest.get(), "-000.DAT");
    }
    EXPECT_EQ(Header("", "5", "1") + Piece("-000.DAT"), scratch_.Read("X.MKD"));
    File manifest = Open("X.MKD", "rb");
    ManifestContents contents;
    ASSERT_EQ(ManifestResult::Complete, ReadWholeManifest(manifest.get(), &contents));
    EXPECT_EQ("", contents.sourceName);
    EXPECT_EQ(1, contents.compressedFlag);
}

TEST(ReadQuotedField, Cases) {
    // A field that closes exactly at 254 is the last one the reader accepts.
    const std::string closesAt254 = std::string(250, 'x') + "\"abc\"";
    // The opening quote is at 251 and the closing one at 255, one past the last position accepted.
    // The tail keeps the line going, so the refusal comes from the limit and not from the end of
    // the text.
    const std::string closesAt255 = std::string(251, 'x') + "\"abc\"" + std::string(40, 'y');
    struct Case {
        const char* what;
        std::string line;
        int start;
        int result;
        const char* field;  // checked only when the result is not -1
    };
    // In x"ab","cd" the quotes stand at 1, 4, 6 and 9: a search from 0 returns 4, one from 5
    // returns 9, and one from 10 starts at the terminator and fails. In the double-byte case the
    // second byte of the first character has the code of a backslash, which must be kept as
    // ordinary text.
    const Case cases[] = {
        {"no quote", "no quote at all", 0, -1, ""},
        {"unclosed", "ab\"cd", 0, -1, ""},
        {"empty field", "\"\"", 0, 1, ""},
        {"first field", "x\"ab\",\"cd\"", 0, 4, "ab"},
        {"next field after the previous result", "x\"ab\",\"cd\"", 5, 9, "cd"},
        {"no field after the last", "x\"ab\",\"cd\"", 10, -1, ""},
        {"double-byte text", "\"表ﾌｧｲﾙ\"", 0, 7, "表ﾌｧｲﾙ"},
        {"closes at 254", closesAt254, 0, 254, "abc"},
        {"closes at 255", closesAt255, 0, -1, ""},
        {"start at 255", closesAt255, 255, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char field[kTextSize];
        // The filler makes a missing terminator show: an empty field left unwritten would read as
        // a run of Z.
        std::memset(field, 'Z', sizeof field);
        int result = ReadQuotedField(c.line.c_str(), field, c.start);
        EXPECT_EQ(c.result, result);
        if (result >= 0) {
            EXPECT_STREQ(c.field, field);
        }
    }
}

TEST_F(ManifestTest, LineReaderActsAsTextMode) {
    // Covers a CR LF pair, which becomes one line feed, a lone CR, which stays, and a line too
    // long for the buffer. The 300 letters arrive as 255 and then 45 with the line feed, so a
    // piece without a line feed can mean either a split line or the end of the file.
    scratch_.Write("LINES.MKD", "ab\r\ncd\rX\n" + std::string(300, 'L') + "\nlast");
    File file = Open("LINES.MKD", "rb");
    const std::string expected[] = {"ab\n", "cd\rX\n", std::string(255, 'L'), std::string(45, 'L') + "\n", "last"};
    char line[kTextSize];
    for (const std::string& want : expected) {
        ASSERT_TRUE(ReadManifestLine(file.get(), line));
        EXPECT_EQ(want, line);
    }
    // The unfinished last line is delivered first; only the call after it reports the end.
    EXPECT_FALSE(ReadManifestLine(file.get(), line));
}

TEST_F(ManifestTest, WholeManifestReaderOnDamagedManifests) {
    const std::string header = Header("A.BIN", "10", "0");
    // The line is 264 bytes long. The first read takes the prefix, the opening quote and 234
    // letters; the second gets 6 letters, the closing quote and the line end. Neither part holds a
    // closed field, so neither adds a piece.
    const std::string longPiece = kPiecePrefix + ("\"" + std::string(240, 'N') + "\"\r\n");
    struct Case {
        const char* what;
        std::string content;
        ManifestResult result;
        size_t pieces;
    };
    // A manifest is complete with three closed header fields and at least one piece line. Lines
    // without a field are passed over, and the text before the first quote is not checked, as the
    // case without prefixes shows.
    const Case cases[] = {
        {"empty file", "", ManifestResult::Damaged, 0},
        {"header without quotes", "no fields\r\n" + Piece("A.BIN-000.DAT"), ManifestResult::Damaged, 0},
        {"header with one field", kHeaderPrefix + std::string("\"A.BIN\"\r\n") + Piece("A.BIN-000.DAT"),
         ManifestResult::Damaged, 0},
        {"header with two fields", kHeaderPrefix + std::string("\"A.BIN\",\"10\"\r\n") + Piece("A.BIN-000.DAT"),
         ManifestResult::Damaged, 0},
        {"flag field unclosed", kHeaderPrefix + std::string("\"A.BIN\",\"10\",\"0\r\n") + Piece("A.BIN-000.DAT"),
         ManifestResult::Damaged, 0},
        {"no piece line", header, ManifestResult::Damaged, 0},
        {"only lines without a field", header + "garbage\r\n\r\n", ManifestResult::Damaged, 0},
        {"a line without a field does not count",
         header + "garbage\r\n" + Piece("A.BIN-000.DAT") + "\r\n" + Piece("A.BIN-001.DAT"),
         ManifestResult::Complete, 2},
        {"line feeds alone", "\"A.BIN\",\"10\",\"0\"\n\"A.BIN-000.DAT\"\n", ManifestResult::Complete, 1},
        {"last line without a line end", header + kPiecePrefix + "\"A.BIN-000.DAT\"", ManifestResult::Complete, 1},
        // The first 255 bytes hold an unclosed field, the rest a lone quote.
        {"piece line longer than 255 bytes", header + longPiece + Piece("A.BIN-001.DAT"), ManifestResult::Complete,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch_.Write("CASE.MKD", c.content);
        File file = Open("CASE.MKD", "rb");
        ManifestContents contents;
        EXPECT_EQ(c.result, ReadWholeManifest(file.get(), &contents));
        // The piece count is compared only for complete manifests, so the zeros in the damaged
        // rows are not tested.
        if (c.result == ManifestResult::Complete) {
            EXPECT_EQ(c.pieces, contents.pieceNames.size());
        }
    }
}

TEST(ReadManifestPreview, FirstLines) {
    struct Case {
        std::string line;
        PreviewResult result;
        const char* name;
        int compressed;
    };
    // The flag is compared as a number and only 1 means compressed: "01" gives 1, while "2" and an
    // empty flag give 0 and still count as complete.
    const Case cases[] = {
        {Header("MOVIE.MPG", "1400000", "0"), PreviewResult::Complete, "MOVIE.MPG", 0},
        {Header("MOVIE.MPG", "99", "1"), PreviewResult::Complete, "MOVIE.MPG", 1},
        {Header("表.TXT", "99", "01"), PreviewResult::Complete, "表.TXT", 1},  // 1 as a decimal number
        {Header("A", "99", "2"), PreviewResult::Complete, "A", 0},
        {Header("A", "99", ""), PreviewResult::Complete, "A", 0},
        {"", PreviewResult::NoName, "", 0},
        {"no quotes\r\n", PreviewResult::NoName, "", 0},
        {"\"A\"\r\n", PreviewResult::NoLengthFlag, "A", 0},
        {"\"A\",\"99\"\r\n", PreviewResult::NoLengthFlag, "A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        // Cleared for every case, so that values from the row before cannot satisfy a check.
        ManifestPreview preview{};
        EXPECT_EQ(c.result, ReadManifestPreview(c.line.c_str(), &preview));
        // A line whose length or flag is missing still yields its name, so the name is checked for
        // that result too.
        if (c.result != PreviewResult::NoName) {
            EXPECT_STREQ(c.name, preview.sourceName);
        }
        if (c.result == PreviewResult::Complete) {
            EXPECT_EQ(c.compressed, preview.compressed);
        }
    }
}
