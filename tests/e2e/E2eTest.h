// The fixture of the end-to-end suites: one Quenlo.EXE per test, started
// with the test's own scratch folder as its temporary directory, ended with
// "終了" and its exit status checked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/JobDriver.h"
#include "tests/support/TestText.h"

class QuenloE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): run under scripts/with-wine.sh";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = std::make_unique<Workspace>(std::string(test->test_suite_name()) + "_" + test->name());
        ASSERT_TRUE(session_.Start(WindowsPath(QUENLO_EXE_PATH), work_->Temp())) << "Quenlo.EXE did not show its window";
    }

    void TearDown() override {
        if (!work_) return;
        // A dialog a test left open is closed as a user would; after a failure
        // the program may be stuck and is terminated instead.
        if (!HasFailure()) {
            HWND open = FindTop(session_.Pid(), "#32770", session_.Main());
            if (open && Click(open, IDCANCEL)) WaitClosed(open);
            EXPECT_EQ(1, session_.Exit()) << "the exit status";
        }
    }

    // Opens a job dialog with its menu command.
    HWND OpenDialog(int command, const char* caption) {
        EXPECT_TRUE(active_->Command(command)) << "the main window takes no input";
        HWND dialog = active_->WaitDialog(caption);
        EXPECT_NE(nullptr, dialog) << ToUtf8(caption) << " did not open";
        return dialog;
    }

    // Waits for the dialog to end and the main window to take input again.
    bool WaitClosed(HWND dialog, DWORD timeoutMs = kStepMs) {
        return WaitUntil([&] { return !IsWindow(dialog) && IsWindowEnabled(active_->Main()); }, timeoutMs);
    }

    std::unique_ptr<Workspace> work_;
    QuenloSession session_;
    // The program the helpers work: session_, unless a test runs a second one.
    QuenloSession* active_ = &session_;
};

// Compares code page 932 texts, printing them readably.
#define EXPECT_TEXT(expected, actual) EXPECT_EQ(ToUtf8(expected), ToUtf8(actual))
