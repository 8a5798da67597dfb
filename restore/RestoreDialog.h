// Restore dialog "FAILE_LINK" (Win32 only).
#pragma once

#include <windows.h>

// Opens the modal restore dialog owned by `owner`; returns when it ends.
void OpenRestoreDialog(HWND owner);
