// Split dialog "MENU_QUENLO" (Win32 only).
#pragma once

#include <windows.h>

// Opens the modal split dialog owned by `owner`; returns when it ends.
void OpenSplitDialog(HWND owner);
