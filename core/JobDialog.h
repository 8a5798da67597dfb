// The job dialog operations: everything an engine may do to its dialog.
//
// Three implementations: on a real dialog window (ui/Win32JobDialog), a
// recording substitute for tests (tests/support/RecordingJobDialog) and the
// console dialog of the command-line front end (cli/ConsoleJobDialog).
// Engines call these from the worker thread.
#pragma once

enum class ProgressOp {
    SetPosition,  // PBM_SETPOS, value is the position (the engines pass 0)
    SetRange,     // PBM_SETRANGE, range 0..value
    Advance,      // PBM_DELTAPOS, by value
};

class JobDialog {
public:
    virtual ~JobDialog() = default;
    virtual void SetText(int id, const char* text) = 0;  // WM_SETTEXT on control id
    virtual bool IsChecked(int id) = 0;                  // BM_GETCHECK != 0
    virtual void Enable(int id, bool on) = 0;            // EnableWindow, combo boxes too
    virtual void Repaint() = 0;                          // UpdateWindow on the dialog
    virtual void Progress(ProgressOp op, int value) = 0; // the progress bar (split dialog)
    // MessageBoxA owned by the dialog; returns kIdOk, kIdRetry or kIdCancel.
    virtual int Message(const char* text, const char* caption, unsigned flags) = 0;
    // The modal dump dialog (template "MESSAGE_BOX") showing `dumpText`;
    // returns when the user closes it.
    virtual void ShowDump(const char* templateName, const char* dumpText) = 0;
    virtual void End() = 0;                              // EndDialog(dialog, 0)
};
