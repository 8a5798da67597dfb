// Win32 job dialog: the job dialog operations on a real dialog window.
#include "ui/Win32JobDialog.h"

#include <commctrl.h>

#include "core/DialogConstants.h"
#include "diag/DumpDialog.h"
#include "resources/resource.h"

// The portable core names these Win32 constants itself; they must match the SDK.
static_assert(kMbOk == MB_OK, "kMbOk");
static_assert(kMbOkCancel == MB_OKCANCEL, "kMbOkCancel");
static_assert(kMbRetryCancel == MB_RETRYCANCEL, "kMbRetryCancel");
static_assert(kMbIconError == MB_ICONERROR, "kMbIconError");
static_assert(kMbIconQuestion == MB_ICONQUESTION, "kMbIconQuestion");
static_assert(kMbIconWarning == MB_ICONWARNING, "kMbIconWarning");
static_assert(kMbIconInformation == MB_ICONINFORMATION, "kMbIconInformation");
static_assert(kIdOk == IDOK, "kIdOk");
static_assert(kIdCancel == IDCANCEL, "kIdCancel");
static_assert(kIdRetry == IDRETRY, "kIdRetry");

void Win32JobDialog::SetText(int id, const char* text) {
    SendMessageA(GetDlgItem(dialog_, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

bool Win32JobDialog::IsChecked(int id) {
    return SendMessageA(GetDlgItem(dialog_, id), BM_GETCHECK, 0, 0) != 0;
}

// A combo box is enabled through its own window, which is the dialog item itself.
void Win32JobDialog::Enable(int id, bool on) {
    EnableWindow(GetDlgItem(dialog_, id), on ? TRUE : FALSE);
}

void Win32JobDialog::Repaint() {
    UpdateWindow(dialog_);
}

void Win32JobDialog::Progress(ProgressOp op, int value) {
    HWND progress = GetDlgItem(dialog_, IDC_SPLIT_PROGRESS);
    switch (op) {
    case ProgressOp::SetPosition: SendMessageA(progress, PBM_SETPOS, value, 0); break;
    case ProgressOp::SetRange: SendMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(0, value)); break;
    case ProgressOp::Advance: SendMessageA(progress, PBM_DELTAPOS, value, 0); break;
    }
}

int Win32JobDialog::Message(const char* text, const char* caption, unsigned flags) {
    return MessageBoxA(dialog_, text, caption, flags);
}

void Win32JobDialog::ShowDump(const char* templateName, const char* dumpText) {
    ShowDumpDialog(dialog_, templateName, dumpText);
}

void Win32JobDialog::End() {
    EndDialog(dialog_, 0);
}
