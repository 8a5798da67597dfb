// The console job dialog in-process, on temporary files standing for the
// terminal: what it prints in plain and in redrawn form, how message boxes
// are answered with and without a terminal, and when a job counts as a success.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleLanguage.h"
#include "core/DialogConstants.h"
#include "resources/resource.h"

namespace {

// A temporary file read back as text.
struct Capture {
    FILE* file = std::tmpfile();
    ~Capture() { std::fclose(file); }
    std::string Text() const {
        std::fflush(file);
        std::string out;
        std::rewind(file);
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
        return out;
    }
};

FILE* Input(const std::string& typed) {
    FILE* in = std::tmpfile();
    std::fputs(typed.c_str(), in);
    std::rewind(in);
    return in;
}

// Both streams of the console on one capture, in the program's own language.
ConsoleOptions Options(FILE* out, FILE* in, bool outputTerminal, bool inputTerminal) {
    SetConsoleJapanese(true);
    ConsoleOptions options;
    options.layout = kSplitConsoleLayout;
    options.out = out;
    options.err = out;
    options.in = in;
    options.outputIsTerminal = outputTerminal ? 1 : 0;
    options.inputIsTerminal = inputTerminal ? 1 : 0;
    return options;
}

TEST(ConsoleJobDialog, AnswersMessageBoxes) {
    struct Case {
        const char* what;
        unsigned flags;
        bool terminal;
        bool yes;
        const char* typed;
        int answer;
        const char* shows;  // besides the caption and the text
    };
    const Case cases[] = {
        {"OK box, nothing is read", kMbOk | kMbIconError, true, false, "c\n", kIdOk, ""},
        {"confirmation without a terminal", kMbOkCancel, false, false, "o\n", kIdCancel, u8"(端末なし) キャンセル"},
        {"confirmation without a terminal, --yes", kMbOkCancel, false, true, "", kIdOk, u8"(端末なし) OK"},
        {"Retry/Cancel without a terminal, --yes", kMbRetryCancel, false, true, "r\n", kIdCancel,
         u8"(端末なし) キャンセル"},
        {"confirmation typed OK", kMbOkCancel, true, false, "o\n", kIdOk, u8"OK(O) / キャンセル(C) > "},
        {"confirmation typed yes", kMbOkCancel | kMbIconQuestion, true, false, " Yes \n", kIdOk, ""},
        {"Retry typed", kMbRetryCancel | kMbIconError, true, false, "R\n", kIdRetry, u8"再試行(R) / キャンセル(C) > "},
        {"an unknown answer is asked again", kMbRetryCancel, true, false, "o\nretry\n", kIdRetry, ""},
        {"Cancel typed", kMbRetryCancel, true, true, "cancel\n", kIdCancel, ""},
        {"the end of the input cancels", kMbRetryCancel, true, true, "", kIdCancel, u8"キャンセル"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Capture out;
        FILE* in = Input(c.typed);
        ConsoleOptions options = Options(out.file, in, false, c.terminal);
        options.assumeYes = c.yes;
        ConsoleJobDialog dialog(options);
        EXPECT_EQ(c.answer, dialog.Message("ﾃﾞｨｽｸの容量が\n足りません   \n", "ﾃﾞｨｽｸｴﾗｰ", c.flags));
        std::string shown = out.Text();
        // A question or an error: on stderr, under the program's name.
        EXPECT_EQ(0u, shown.find(u8"quenlo: [ﾃﾞｨｽｸｴﾗｰ] ﾃﾞｨｽｸの容量が\n足りません\n")) << shown;
        EXPECT_NE(std::string::npos, shown.find(c.shows)) << shown;
        if (!c.terminal || (c.flags & 0x0F) == kMbOk) {
            EXPECT_EQ(0, std::ftell(in)) << "nothing was read";
        }
        std::fclose(in);
    }
}

TEST(ConsoleJobDialog, SucceedsOnlyWhenTheSuccessMessageEndsTheJob) {
    struct Case {
        const char* what;
        std::vector<const char*> messages;
        bool end;
        bool succeeded;
    };
    const Case cases[] = {
        {"success, then end", {"info", "DONE"}, true, true},
        {"an error", {"ERROR"}, true, false},
        {"success not yet ended", {"DONE"}, false, false},
        {"a message after the success", {"DONE", "ERROR"}, true, false},
        {"no message", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Capture out;
        ConsoleOptions options = Options(out.file, stdin, false, false);
        options.successText = "DONE";
        ConsoleJobDialog dialog(options);
        for (const char* text : c.messages) dialog.Message(text, "caption", kMbOk);
        if (c.end) dialog.End();
        EXPECT_EQ(c.succeeded, dialog.Succeeded());
    }
}

TEST(ConsoleJobDialog, PrintsPlainLinesAndCoalescesRapidUpdates) {
    Capture out;
    ConsoleJobDialog dialog(Options(out.file, stdin, false, false));
    dialog.SetText(IDC_SPLIT_STATUS, "ｽﾃｰﾀｽ");
    dialog.SetText(IDC_SPLIT_PACKED_SIZE, "not a line");  // labels are not printed
    for (int k = 0; k < 50; ++k) dialog.SetText(IDC_SPLIT_INFO, ("Writing... " + std::to_string(k) + "\n%").c_str());
    dialog.Progress(ProgressOp::Advance, 1);
    dialog.SetText(IDC_SPLIT_INFO, "next");
    dialog.End();
    // The first of a rapid run and its last; the encoder's two-line text on one line.
    EXPECT_EQ(u8"ｽﾃｰﾀｽ\nWriting... 0 %\nWriting... 49 %\nnext\n", out.Text());
    EXPECT_EQ("not a line", dialog.TextOf(IDC_SPLIT_PACKED_SIZE));
}

// A piece looked for beside the manifest and found in another folder: the
// line naming that folder is shown, though the next text follows at once.
TEST(ConsoleJobDialog, ShowsTheLastOfARunBeforeATextOfAnotherKind) {
    Capture out;
    ConsoleOptions options = Options(out.file, stdin, false, false);
    options.layout = kRestoreConsoleLayout;
    ConsoleJobDialog dialog(options);
    dialog.SetText(IDC_RESTORE_INFO, "結合ﾌｧｲﾙQ:\\A-001.DAT");
    dialog.SetText(IDC_RESTORE_INFO, "結合ﾌｧｲﾙR:\\A-001.DAT");
    dialog.SetText(IDC_RESTORE_INFO, "ﾒﾓﾘｰにﾃﾞｰﾀ読込中...");
    dialog.End();
    EXPECT_EQ(u8"結合ﾌｧｲﾙQ:\\A-001.DAT\n結合ﾌｧｲﾙR:\\A-001.DAT\nﾒﾓﾘｰにﾃﾞｰﾀ読込中...\n", out.Text());
}

TEST(ConsoleJobDialog, RedrawsOneLineWithAProgressBarOnATerminal) {
    Capture out;
    ConsoleJobDialog dialog(Options(out.file, stdin, true, false));
    dialog.Progress(ProgressOp::SetRange, 4);
    dialog.Progress(ProgressOp::Advance, 1);
    dialog.SetText(IDC_SPLIT_STATUS, "ｽﾃｰﾀｽ");
    dialog.Progress(ProgressOp::Advance, 9);  // stops at the end of the range
    dialog.End();
    std::string shown = out.Text();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size() - 1, shown.find('\n')) << "one line, ended when the dialog ends";
    EXPECT_NE(std::string::npos, shown.rfind(u8"\r\033[Kｽﾃｰﾀｽ [####################] 4/4\n")) << shown;
}

TEST(ConsoleJobDialog, ReportsTheCheckBoxesOfTheCommandLine) {
    ConsoleOptions options = Options(stdout, stdin, false, false);
    options.checked[IDC_SPLIT_COMPRESS] = true;
    options.checked[IDC_SPLIT_FAST] = false;
    ConsoleJobDialog dialog(options);
    EXPECT_TRUE(dialog.IsChecked(IDC_SPLIT_COMPRESS));
    EXPECT_FALSE(dialog.IsChecked(IDC_SPLIT_FAST));
    EXPECT_FALSE(dialog.IsChecked(IDC_SPLIT_RUN));
}

}  // namespace
