// File pickers: the filter area that AddFilter builds (limits, layout, the
// split dialog's sixteen pairs), the error numbers of the open picker, and
// FileTitleOf. The pickers themselves are driven by the end-to-end suite.
#include <gtest/gtest.h>

#include <cderr.h>

#include <cstring>
#include <string>
#include <thread>

#include "split/SplitDialogTexts.h"
#include "tests/support/TestText.h"
#include "ui/FilePicker.h"

namespace {

// The bytes of the list up to and including its terminating double zero.
std::string ListBytes(const FilePicker& picker) {
    // Reads the area directly, since the zeros between the texts would end an ordinary C string at
    // the first description.
    const char* area = picker.filterArea;
    for (int i = 0; i + 1 < kFilterAreaSize; ++i) {
        // i + 2 keeps both zeros: "a", zero, "*", zero, zero matches at i = 3 and gives 5 bytes.
        // An area of zeros gives 2.
        if (area[i] == '\0' && area[i + 1] == '\0') return std::string(area, i + 2);
    }
    // Without a double zero the whole area comes back, so a list that lost its end shows up as a
    // wrong size.
    return std::string(area, kFilterAreaSize);
}

// A literal with its embedded zero bytes (the literal's own terminator left out).
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the literal's terminator. The length must be passed, because a string built from
    // the pointer alone would stop at the first embedded zero.
    return std::string(literal, N - 1);
}

class FilePickerTest : public ::testing::Test {
protected:
    // An all-zero picker is the empty list from which the first pair is expected to start at
    // offset 0.
    void SetUp() override { std::memset(&picker_, 0, sizeof picker_); }
    FilePicker picker_;
};

// The limit counts bytes, not characters: 15 full-width characters make 30 bytes and pass, 16 make
// 32 and are refused, while 30 half-width ones still fit.
TEST_F(FilePickerTest, AddFilterAcceptsTextsOfUpToThirtyBytes) {
    const std::string kana30(30, '\xB1');                   // half-width ｱ: one byte each
    std::string fullWidth15, fullWidth16;
    // The two bytes hold only while literals are compiled to code page 932; in UTF-8 this
    // character takes three.
    for (int i = 0; i < 15; ++i) fullWidth15 += "全";         // two bytes each
    fullWidth16 = fullWidth15 + "全";
    struct Case {
        std::string description;
        std::string pattern;
        int result;
    };
    const Case cases[] = {
        {std::string(30, 'd'), "*.*", 1},
        {std::string(31, 'd'), "*.*", 0},
        {"d", std::string(30, 'p'), 1},
        {"d", std::string(31, 'p'), 0},
        {kana30, "*.*", 1},
        {kana30 + "\xB1", "*.*", 0},
        {fullWidth15, "*.*", 1},
        {fullWidth16, "*.*", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.description) + " / " + c.pattern);
        // SetUp runs once per test, not per row, so each case clears the picker itself.
        std::memset(&picker_, 0, sizeof picker_);
        // With a pair already present, a row checks both where the new pair is joined on and that
        // a refusal leaves the old one alone.
        ASSERT_EQ(1, AddFilter(&picker_, "first", "*.1"));
        std::string before = ListBytes(picker_);
        EXPECT_EQ(c.result, AddFilter(&picker_, c.description.c_str(), c.pattern.c_str()));
        // The list so far ends in two zeros, and a new pair takes the place of the second. "first"
        // and "*.1" make 11 bytes; 10 are kept, and "d" with thirty "p" adds 1 + 1 + 30 + 2, which
        // gives 44.
        std::string expected = c.result ? before.substr(0, before.size() - 1) + c.description + '\0' + c.pattern +
                                              std::string(2, '\0')
                                        : before;
        EXPECT_EQ(expected, ListBytes(picker_));
    }
}

TEST_F(FilePickerTest, PairsFollowOneAnotherWithOneZeroAfterEachText) {
    ASSERT_EQ(1, AddFilter(&picker_, "ﾃｷｽﾄﾌｧｲﾙ(*.TXT)", "*.TXT"));
    EXPECT_EQ(Bytes("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)\0*.TXT\0\0"), ListBytes(picker_)) << "the first pair starts at 0";
    ASSERT_EQ(1, AddFilter(&picker_, "全てのﾌｧｲﾙ(*.*)", "*.*"));
    EXPECT_EQ(Bytes("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)\0*.TXT\0全てのﾌｧｲﾙ(*.*)\0*.*\0\0"), ListBytes(picker_));
}

// Each text brings one zero and the list one more, so 33 of the 426 bytes are zeros and 393 are
// text.
TEST_F(FilePickerTest, TheSplitDialogsSixteenPairsTake426Bytes) {
    for (const auto& filter : kSplitSourceFilters) EXPECT_EQ(1, AddFilter(&picker_, filter[0], filter[1]));
    EXPECT_EQ(426u, ListBytes(picker_).size());
}

TEST_F(FilePickerTest, APairThatWouldLeaveTheAreaIsRefused) {
    const std::string d30(30, 'd'), p30(30, 'p');
    for (int i = 0; i < 16; ++i) ASSERT_EQ(1, AddFilter(&picker_, d30.c_str(), p30.c_str())) << i;
    const std::string full = ListBytes(picker_);
    // A full pair takes 30 + 1 + 30 + 1 = 62 bytes, and the closing zero is counted once for the
    // list.
    ASSERT_EQ(16u * 62 + 1, full.size());
    EXPECT_EQ(0, AddFilter(&picker_, d30.c_str(), "p")) << "needs 1026 bytes";
    EXPECT_EQ(full, ListBytes(picker_));
    // The closing zero is overwritten, so 992 bytes stay and 29 + 1 + 1 + 1 + 1 are added, 1025 in
    // all. One more "d" is the refused pair above.
    EXPECT_EQ(1, AddFilter(&picker_, std::string(29, 'd').c_str(), "p")) << "ends on the last byte of the area";
    EXPECT_EQ('\0', picker_.filterArea[kFilterAreaSize - 1]);
    EXPECT_EQ('\0', picker_.filterArea[kFilterAreaSize - 2]);
    EXPECT_EQ('p', picker_.filterArea[kFilterAreaSize - 3]);
}

// The codes have gaps between their groups, so the number is a position in the list, not
// arithmetic on the code. CDERR_GENERALCODES is itself 0 and yet yields 1; the result 0 is kept
// for codes outside the list, such as 0x100D, just past the last printer code.
TEST(PickerErrorNumber, CountsTheCodesOfTheSdkFromOne) {
    struct Case {
        DWORD code;
        int number;
    };
    const Case cases[] = {
        {CDERR_GENERALCODES, 1},     {CDERR_STRUCTSIZE, 2},        {CDERR_INITIALIZATION, 3},
        {CDERR_NOTEMPLATE, 4},       {CDERR_NOHINSTANCE, 5},       {CDERR_LOADSTRFAILURE, 6},
        {CDERR_FINDRESFAILURE, 7},   {CDERR_LOADRESFAILURE, 8},    {CDERR_LOCKRESFAILURE, 9},
        {CDERR_MEMALLOCFAILURE, 10}, {CDERR_MEMLOCKFAILURE, 11},   {CDERR_NOHOOK, 12},
        {CDERR_REGISTERMSGFAIL, 13}, {PDERR_PRINTERCODES, 14},     {PDERR_SETUPFAILURE, 15},
        {PDERR_PARSEFAILURE, 16},    {PDERR_RETDEFFAILURE, 17},    {PDERR_LOADDRVFAILURE, 18},
        {PDERR_GETDEVMODEFAIL, 19},  {PDERR_INITFAILURE, 20},      {PDERR_NODEVICES, 21},
        {PDERR_NODEFAULTPRN, 22},    {PDERR_DNDMMISMATCH, 23},     {PDERR_CREATEICFAILURE, 24},
        {PDERR_PRINTERNOTFOUND, 25}, {PDERR_DEFAULTDIFFERENT, 26}, {CFERR_CHOOSEFONTCODES, 27},
        {CFERR_NOFONTS, 28},         {CFERR_MAXLESSTHANMIN, 29},   {FNERR_FILENAMECODES, 30},
        {FNERR_SUBCLASSFAILURE, 31}, {FNERR_INVALIDFILENAME, 32},  {FNERR_BUFFERTOOSMALL, 33},
        {FRERR_FINDREPLACECODES, 34}, {FRERR_BUFFERLENGTHZERO, 35}, {CCERR_CHOOSECOLORCODES, 36},
        {CDERR_DIALOGFAILURE, 0},    {0x000D, 0},                  {0x100D, 0},
        {0x3004, 0},                 {0x5001, 0},                  {0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.number, PickerErrorNumber(c.code)) << std::hex << c.code;
}

// EnumWindows passes the LPARAM through, here the address of the caller's HWND. FALSE ends the
// enumeration at the first match; with no match the handle stays null and the caller tries again.
BOOL CALLBACK FindPickerError(HWND window, LPARAM found) {
    char caption[32] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (IsWindowVisible(window) && std::string(caption) == kPickerErrorCaption) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The open picker reports a common-dialog failure itself, in a box owned by
// no window: asked for a custom template it was not given, the common dialog
// fails with CDERR_FINDRESFAILURE (code 6), the seventh code of the list.
TEST_F(FilePickerTest, AFailureOfTheOpenPickerIsShownAsItsNumber) {
    AddFilter(&picker_, "全てのﾌｧｲﾙ(*.*)", "*.*");
    char path[kPickerPathSize] = {};
    // Starts at a value other than the expected 0, so the 0 checked at the end must have come from
    // the picker.
    int result = -1;
    // The call does not return until its box is closed, so it runs on a thread of its own while
    // the test plays the user. result is a plain int and may be read only after join.
    std::thread picker([&] {
        result = PickFileToOpen(&picker_, nullptr, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, path);
    });
    HWND box = nullptr;
    // At most 500 waits of 20 ms, about ten seconds.
    for (int i = 0; i < 500 && !box; ++i) {
        Sleep(20);
        EnumWindows(FindPickerError, reinterpret_cast<LPARAM>(&box));
    }
    if (!box) {
        picker.detach();
        FAIL() << "no error box";
    }
    char text[32] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_EQ(nullptr, GetDlgItem(box, IDCANCEL)) << "MB_OK";
    EXPECT_STREQ("## 7 ##", text);
    EXPECT_EQ(nullptr, GetWindow(box, GW_OWNER));
    // Posted, not sent, so the test does not wait inside the box's own message handling; join does
    // the waiting.
    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    picker.join();
    EXPECT_EQ(0, result);
}

TEST(FileTitleOf, GivesTheNameWithoutItsDirectory) {
    struct Case {
        const char* path;
        int bufferSize;
        int result;
        const char* title;  // null: not looked at
    };
    const Case cases[] = {
        {"C:\\DATA\\MOVIE.MPG", 260, 1, "MOVIE.MPG"},
        {"A:\\ﾃｽﾄ入力.MKD", 260, 1, "ﾃｽﾄ入力.MKD"},
        {"C:\\DATA\\MOVIE.MPG", 4, 1, nullptr},  // too small: the size needed, still success
        {"C:\\DATA\\*.MPG", 260, 0, nullptr},    // no valid file name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        // Zeroed for each row, so a title left by the row before cannot pass for this one's.
        char buffer[260] = {};
        EXPECT_EQ(c.result, FileTitleOf(c.path, buffer, c.bufferSize));
        // EXPECT_STREQ holds null to be different from every string, so rows without a title must
        // skip it.
        if (c.title) {
            EXPECT_STREQ(c.title, buffer);
        }
    }
}

}  // namespace
