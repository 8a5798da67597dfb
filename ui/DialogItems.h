// Dialog items: the text and the enabled state of a job dialog's controls.
#pragma once

#include <windows.h>

inline void SetItemText(HWND dlg, int id, const char* text) {
    SendDlgItemMessageA(dlg, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

inline void EnableItem(HWND dlg, int id, bool on) {
    EnableWindow(GetDlgItem(dlg, id), on ? TRUE : FALSE);
}
