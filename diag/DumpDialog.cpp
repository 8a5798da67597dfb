// Dump dialog "MESSAGE_BOX": shows a hexadecimal dump until OK is pressed.
#include "diag/DumpDialog.h"

#include "resources/resource.h"

namespace {

const char* dumpText;  // the text of the dialog that is open

INT_PTR CALLBACK DumpDialogProc(HWND dialog, UINT message, WPARAM wp, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendMessageA(GetDlgItem(dialog, IDC_DUMP_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dumpText));
        return FALSE;
    case WM_SETFOCUS:
        UpdateWindow(dialog);
        return FALSE;
    case WM_COMMAND:
        // Only OK ends the dialog: Esc and the close box send IDCANCEL, which only repaints.
        if (LOWORD(wp) == IDOK) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        UpdateWindow(dialog);
        return FALSE;
    }
    return FALSE;
}

}  // namespace

void ShowDumpDialog(HWND owner, const char* templateName, const char* text) {
    dumpText = text;
    DialogBoxParamA(GetModuleHandleA(nullptr), templateName, owner, DumpDialogProc, 0);
    dumpText = nullptr;
}
