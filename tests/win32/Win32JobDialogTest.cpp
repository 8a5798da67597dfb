// The Win32 job dialog on a real modal dialog, driven from a worker thread as
// the engines drive theirs: texts, check boxes, enabling (a combo box through
// its own window), the progress bar, a message box owned by the dialog and
// answered by the user, and the end of the dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <thread>

#include "core/DialogConstants.h"
#include "tests/support/TestText.h"
#include "tests/win32/ProgramDriver.h"
#include "ui/Win32JobDialog.h"

namespace {

constexpr int kRun = 1, kProgress = 1000, kMedia = 1005, kStatus = 1025, kCompress = 1032;
constexpr UINT_PTR kWatchdog = 1;

// What the worker saw after each operation, checked once the dialog ended.
struct Seen {
    std::string status;
    bool checkedBefore = true, checkedAfter = false;
    bool runAfterDisable = true, runAfterEnable = false, mediaAfterDisable = true;
    LRESULT rangeLow = -1, rangeHigh = -1, positionAfterAdvance = -1, positionAfterReset = -1;
    int answer = 0;
    // What the user saw of the message box.
    std::string boxText, boxCaption;
    bool dialogEnabledUnderBox = true;
};
Seen gSeen;
std::thread gWorker, gUser;

std::string WindowText(HWND window) {
    char buffer[256] = "";
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

void Work(HWND window) {
    Win32JobDialog dialog(window);
    dialog.SetText(kStatus, "ﾃｽﾄ中です");
    gSeen.status = WindowText(GetDlgItem(window, kStatus));

    gSeen.checkedBefore = dialog.IsChecked(kCompress);
    SendMessageA(GetDlgItem(window, kCompress), BM_SETCHECK, BST_CHECKED, 0);
    gSeen.checkedAfter = dialog.IsChecked(kCompress);

    dialog.Enable(kRun, false);
    gSeen.runAfterDisable = IsWindowEnabled(GetDlgItem(window, kRun));
    dialog.Enable(kRun, true);
    gSeen.runAfterEnable = IsWindowEnabled(GetDlgItem(window, kRun));
    dialog.Enable(kMedia, false);
    gSeen.mediaAfterDisable = IsWindowEnabled(GetDlgItem(window, kMedia));
    dialog.Repaint();

    HWND progress = GetDlgItem(window, kProgress);
    dialog.Progress(ProgressOp::SetRange, 7);
    gSeen.rangeLow = SendMessageA(progress, PBM_GETRANGE, TRUE, 0);
    gSeen.rangeHigh = SendMessageA(progress, PBM_GETRANGE, FALSE, 0);
    dialog.Progress(ProgressOp::Advance, 3);
    dialog.Progress(ProgressOp::Advance, 3);
    gSeen.positionAfterAdvance = SendMessageA(progress, PBM_GETPOS, 0, 0);
    dialog.Progress(ProgressOp::SetPosition, 0);
    gSeen.positionAfterReset = SendMessageA(progress, PBM_GETPOS, 0, 0);

    // The user answers the box from outside, as the driver of the program does.
    gUser = std::thread([window] {
        HWND box = WaitTop(GetCurrentProcessId(), "#32770", window,
                           [](HWND h) { return GetDlgItem(h, 0xFFFF) != nullptr; });
        if (!box) return;
        gSeen.boxText = TextOf(GetDlgItem(box, 0xFFFF));
        gSeen.boxCaption = TextOf(box);
        gSeen.dialogEnabledUnderBox = IsWindowEnabled(window);
        Click(box, IDRETRY);
    });
    gSeen.answer = dialog.Message("ﾃﾞｨｽｸを交換してください", "ﾃｽﾄ", kMbRetryCancel | kMbIconWarning);
    dialog.End();
}

INT_PTR CALLBACK TestDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetTimer(window, kWatchdog, 20000, nullptr);  // a dialog nobody ends must not hang the suite
        gWorker = std::thread(Work, window);
        return TRUE;
    case WM_TIMER:
        if (wParam == kWatchdog) EndDialog(window, -1);
        return TRUE;
    }
    return FALSE;
}

TEST(Win32JobDialog, DrivesTheDialogFromTheWorkerThread) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): run under scripts/with-wine.sh";
    InitCommonControls();
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "JOB_DIALOG_TEST", nullptr, TestDialogProc, 0);
    if (gWorker.joinable()) gWorker.join();
    if (gUser.joinable()) gUser.join();
    ASSERT_EQ(0, result) << "End() must end the dialog with result 0 (-1: the watchdog ended it)";

    EXPECT_EQ(ToUtf8("ﾃｽﾄ中です"), ToUtf8(gSeen.status));
    EXPECT_FALSE(gSeen.checkedBefore);
    EXPECT_TRUE(gSeen.checkedAfter);
    EXPECT_FALSE(gSeen.runAfterDisable);
    EXPECT_TRUE(gSeen.runAfterEnable);
    EXPECT_FALSE(gSeen.mediaAfterDisable) << "the combo box's own window";
    EXPECT_EQ(0, gSeen.rangeLow);
    EXPECT_EQ(7, gSeen.rangeHigh);
    EXPECT_EQ(6, gSeen.positionAfterAdvance);
    EXPECT_EQ(0, gSeen.positionAfterReset);
    EXPECT_EQ(ToUtf8("ﾃﾞｨｽｸを交換してください"), ToUtf8(gSeen.boxText));
    EXPECT_EQ(ToUtf8("ﾃｽﾄ"), ToUtf8(gSeen.boxCaption));
    EXPECT_FALSE(gSeen.dialogEnabledUnderBox) << "the box is modal to the dialog";
    EXPECT_EQ(kIdRetry, gSeen.answer);
}

}  // namespace
