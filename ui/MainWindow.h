// Main window: the window class "Quenlo", the main window and its menu commands.
#pragma once

#include <windows.h>

// The instance handle the program received at start; dialog templates are
// loaded from this module. Set by WinMain before anything else.
extern HINSTANCE programInstance;

// Registers the window class "Quenlo" (icon 108, white background, menu
// QUENLO_MENU). Returns the class atom, or 0 when registration failed.
ATOM RegisterMainWindowClass();

// Creates the 350 x 200 main window of class "Quenlo"; null on failure.
HWND CreateMainWindow();

// Window procedure of the class: the four menu commands, default processing
// for everything else (closing the window destroys it; nothing posts a quit).
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
