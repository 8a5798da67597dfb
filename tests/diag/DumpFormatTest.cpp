// The dump message formatter: every conversion, the padded forms and the
// malformed conversions, which must neither stop the formatting nor take the
// wrong number of arguments.
#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <string>

#include "diag/DumpFormat.h"

namespace {

// Hands its variable arguments as a va_list to FormatDumpMessage, the way a printf-style caller
// would, so that table rows can state a format, its arguments and the exact result. RunCases walks
// the tables of good and malformed conversions; long texts and large blocks have tests of their
// own. The two helpers FormatPadded and WidthDigit are called directly, with their return values
// checked as well.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = FormatDumpMessage(format, args);
    va_end(args);
    return message;
}

// Has no terminator, so it may only be read with a length. The zero in the middle tells a counted
// copy from one that stops at the first zero byte.
const char kBlock[] = {'a', '\0', 'b', '\xFF'};

// The call is stored as a function because each row passes arguments of other types and number.
// expected is a std::string so that it can hold zero bytes.
struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.run());
    }
}

}  // namespace

// In the "%ms%d" row the 9 comes out only if %ms took both the pointer and the length; after one
// argument %d would print 4. Its expected text is split before "9" because \xFF9 would be read as
// one escape. In "%05d" the sign counts towards the width, so -42 gives -0042.
TEST(FormatDumpMessage, Conversions) {
    RunCases({
        {"plain text", [] { return Format("NO CONVERSION"); }, "NO CONVERSION"},
        {"%d", [] { return Format("%d", -42); }, "-42"},
        {"%D as %d", [] { return Format("%D", 7); }, "7"},
        {"%05d", [] { return Format("%05d", 42); }, "00042"},
        {"%05d negative", [] { return Format("%05d", -42); }, "-0042"},
        {"%01d keeps all digits", [] { return Format("%01d", 1234); }, "1234"},
        {"%03x", [] { return Format("%03x", 255); }, "0ff"},
        {"%X is lower case", [] { return Format("%X", 0xABC); }, "abc"},
        {"%u of -1", [] { return Format("%u", -1); }, "4294967295"},
        {"%09U", [] { return Format("%09U", 12345u); }, "000012345"},
        {"%c", [] { return Format("%c", 65); }, "A"},
        {"%C takes the low byte", [] { return Format("%C", 0x141); }, "A"},
        {"%c of 0 adds nothing", [] { return Format("[%c]", 0); }, "[]"},
        {"%05c ignores the width", [] { return Format("%05c", 'B'); }, "B"},
        {"%ld", [] { return Format("%ld", -5); }, "-5"},
        {"%LU", [] { return Format("%LU", 3000000000u); }, "3000000000"},
        {"%08lu", [] { return Format("%08lu", 123u); }, "00000123"},
        {"%s", [] { return Format("<%s>", "text"); }, "<text>"},
        {"%05S ignores the width", [] { return Format("%05S", "abc"); }, "abc"},
        {"arguments in order", [] { return Format("A=%d, B=%x, C=%s.", 1, 16, "z"); }, "A=1, B=10, C=z."},
        {"%ms copies zero bytes and takes two arguments",
         [] { return Format("%ms%d", kBlock, 4u, 9); }, std::string("a\0b\xFF" "9", 5)},
        {"%Ms", [] { return Format("%Ms", kBlock, 1u); }, "a"},
    });
}

// The %d after a malformed conversion shows how many arguments that conversion took: "%lq%d"
// prints its first argument, 8, while "%mq%d" must pass over kBlock to reach the 8.
TEST(FormatDumpMessage, MalformedConversions) {
    RunCases({
        {"%q: a blank, then q as text", [] { return Format("%q"); }, " q"},
        {"%%x: a blank, the second % converts", [] { return Format("%%x", 255); }, " ff"},
        {"%% at the end: two blanks", [] { return Format("%%"); }, "  "},
        {"% at the end", [] { return Format("100%"); }, "100 "},
        {"a digit other than 0", [] { return Format("%9d", 3); }, " 9d"},
        {"%lq takes no argument", [] { return Format("%lq%d", 8); }, "lq8"},
        {"%mq takes one argument", [] { return Format("%mq%d", kBlock, 8); }, "mq8"},
        {"%mS: only a lower-case s", [] { return Format("%mS%d", kBlock, 8); }, "mS8"},
        {"%05q drops % and 0", [] { return Format("%05q"); }, "5q"},
        {"%05lq drops % and the width", [] { return Format("%05lq%d", 8); }, "lq8"},
        {"%05 at the end", [] { return Format("%05"); }, "5"},
        {"%0 at the end", [] { return Format("ab%0"); }, "ab"},
    });
}

TEST(FormatDumpMessage, LongTextIsCutTo255Characters) {
    std::string longText(300, 'x');
    // The limit holds for the one converted item and not for the message: the bar still follows,
    // as character 256.
    EXPECT_EQ(std::string(255, 'x') + "|", Format("%s|", longText.c_str()));
    // A double-byte character across the limit is left out whole.
    std::string wide = std::string(254, 'x') + "表" + "y";
    // The lead byte would be byte 255 and the second byte 256. The y behind it does not move up
    // into the free place.
    EXPECT_EQ(std::string(254, 'x'), Format("%s", wide.c_str()));
}

TEST(FormatDumpMessage, BlockOf4096Bytes) {
    std::string block(4096, '\0');
    // 7 is odd, so the values run through all 256 bytes before they repeat, and zero bytes turn up
    // throughout the block.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
    std::string message = Format("COMPRESS BUFF=%ms", block.data(), 4096u);
    // 14 is the length of "COMPRESS BUFF=". The block is far above 255 bytes, so this also shows
    // that %ms is not cut as %s is.
    ASSERT_EQ(14u + 4096u, message.size());
    EXPECT_EQ("COMPRESS BUFF=", message.substr(0, 14));
    EXPECT_EQ(block, message.substr(14));
}

TEST(FormatPadded, WidthsAndKinds) {
    struct PaddedCase {
        int32_t value;
        int width;
        int kind;
        int result;
        const char* expected;
    };
    const PaddedCase cases[] = {
        {42, 5, 1, 1, "00042"},
        {-1, 9, 2, 1, "4294967295"},
        {255, 3, 3, 1, "0ff"},
        {7, 1, 1, 1, "7"},
        {7, 0, 1, 0, "untouched"},  // widths outside 1 to 9 write nothing
        {7, 10, 1, 0, "untouched"},
        {7, 3, 4, 0, "untouched"},  // no such kind
    };
    for (const PaddedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width << " kind " << c.kind);
        // Filled beforehand, so that a refused width or kind can be seen to leave the buffer
        // alone.
        char out[kDumpItemSize] = "untouched";
        EXPECT_EQ(c.result, FormatPadded(out, c.value, c.width, c.kind));
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(WidthDigit, DigitsTwoToNineElseOne) {
    // '0', '1', a letter and the terminator all give 1, so a caller cannot tell them apart by the
    // result.
    const std::pair<char, int> cases[] = {{'2', 2}, {'5', 5}, {'9', 9}, {'1', 1}, {'0', 1}, {'a', 1}, {'\0', 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        EXPECT_EQ(c.second, WidthDigit(c.first));
    }
}
