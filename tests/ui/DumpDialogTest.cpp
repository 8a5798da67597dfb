// The dump dialog "MESSAGE_BOX" as the compression engine's failure handler
// opens it: a 4096-byte buffer dumped through DumpToDialog shows as 257 rows
// in the edit control, and only OK ends the dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "diag/DumpOutputs.h"
#include "resources/resource.h"
#include "tests/diag/ExpectedDumpTexts.h"
#include "ui/Win32JobDialog.h"

namespace {

struct Found {
    DWORD threadId;
    HWND dialog;
};

BOOL CALLBACK FindDialogOfThread(HWND window, LPARAM lp) {
    auto* found = reinterpret_cast<Found*>(lp);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    found->dialog = window;
    return FALSE;
}

HWND WaitForDialog(DWORD threadId) {
    for (int i = 0; i < 500; ++i) {
        Found found = {threadId, nullptr};
        EnumThreadWindows(threadId, FindDialogOfThread, reinterpret_cast<LPARAM>(&found));
        if (found.dialog) return found.dialog;
        Sleep(20);
    }
    return nullptr;
}

std::string LineOf(HWND edit, int line) {
    char buffer[256] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof buffer - 1;
    LRESULT length = SendMessageA(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, length);
}

TEST(DumpDialog, ShowsTheEnginesBufferAsRowsUntilOkIsPressed) {
    unsigned char block[4096];
    for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<unsigned char>(i * 7 % 64 + 0x20);

    Win32JobDialog owner(nullptr);
    std::atomic<DWORD> threadId{0};
    std::thread job([&] {
        threadId = GetCurrentThreadId();
        DumpToDialog(&owner, "MESSAGE_BOX", "COMPRESS BUFF=%ms", block, static_cast<int>(sizeof block));
    });
    while (!threadId) Sleep(1);
    HWND dialog = WaitForDialog(threadId);
    ASSERT_NE(nullptr, dialog) << "the dump dialog did not open";
    char caption[64] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ("例外発生...", caption);

    HWND edit = GetDlgItem(dialog, IDC_DUMP_TEXT);
    // Three header lines, 4110 bytes in 257 rows, and the empty line after the last line end.
    EXPECT_EQ(3 + 257 + 1, SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(std::string(Expected::kDumpColumnHeader), LineOf(edit, 1));
    EXPECT_EQ("000000001| 43 4F 4D 50 52 45 53 53 20 42 55 46 46 3D 20 27 | COMPRESS BUFF= '",
              LineOf(edit, 3)) << "the control shows the dump in upper case";
    std::string last = LineOf(edit, 3 + 256);
    EXPECT_EQ("000000257| ", last.substr(0, 11));
    EXPECT_EQ(11u + 14 * 3 + 2 * 3 + 2 + 14, last.size()) << "14 bytes, the hex part blank-filled: " << last;

    // Esc and the close box deliver IDCANCEL, which only repaints.
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog));

    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    job.join();
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
