// Session guard: the main window refuses the end of the Windows session while
// a job runs.
#pragma once

#include <windows.h>

// Subclasses `window` with SessionGuard and keeps its previous procedure.
// Returns 1 when the guard was installed (the previous procedure is not
// null), else 0; from then on SetBusy takes effect.
int InstallSessionGuard(HWND window);

// While BusyFlag is 1, turns WM_QUERYENDSESSION into a message nobody
// handles, so the query is answered 0; passes everything to the previous
// procedure and returns its result.
LRESULT CALLBACK SessionGuard(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
