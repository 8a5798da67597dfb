// Dump dialog "MESSAGE_BOX" (Win32 only): shows a hexadecimal dump in a
// fixed-pitch edit control until the user presses OK.
#pragma once

#include <windows.h>

// Opens the modal dialog `templateName` from the program's own module, owned
// by `owner`, with `dumpText` in its edit control; returns when OK is pressed.
void ShowDumpDialog(HWND owner, const char* templateName, const char* dumpText);
