// Win32 job dialog: the job dialog operations on a real dialog window.
#pragma once

#include <windows.h>

#include "core/JobDialog.h"

// Each operation sends its message to the dialog or one of its controls.
// Called from the worker thread: the messages are carried out by the
// dialog's thread, message boxes and dump dialogs run on the calling thread,
// modal to the dialog. The progress operations address the split dialog's
// progress bar (control 1000).
class Win32JobDialog final : public JobDialog {
public:
    explicit Win32JobDialog(HWND dialog = nullptr) : dialog_(dialog) {}

    HWND Window() const { return dialog_; }
    void Attach(HWND dialog) { dialog_ = dialog; }

    void SetText(int id, const char* text) override;
    bool IsChecked(int id) override;
    void Enable(int id, bool on) override;
    void Repaint() override;
    void Progress(ProgressOp op, int value) override;
    int Message(const char* text, const char* caption, unsigned flags) override;
    void ShowDump(const char* templateName, const char* dumpText) override;
    void End() override;

private:
    HWND dialog_;
};
