// Version dialog "QUENLO_VERTION_001": ProductVersion, CompanyName and
// LegalCopyright from the version resource of Quenlo.EXE, and a contact line.
#pragma once

#include <windows.h>

// Dialog procedure: fills the three value fields at WM_INITDIALOG; OK and
// cancel end the dialog with result 0.
INT_PTR CALLBACK VersionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the modal version dialog owned by `owner`; returns when it ends.
void OpenVersionDialog(HWND owner);
