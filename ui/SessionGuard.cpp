// Session guard: the main window refuses the end of the Windows session while
// a job runs.
#include "ui/SessionGuard.h"

#include "core/CancelSignal.h"

// WM_USER + 2001: no procedure of the program handles it, so its default
// processing answers 0.
constexpr UINT kRefusedEndSession = WM_USER + 2001;
static_assert(kRefusedEndSession == 3025, "the message that replaces WM_QUERYENDSESSION");

static WNDPROC previousProcedure = nullptr;

int InstallSessionGuard(HWND window) {
    previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SessionGuard)));
    guardInstalled = previousProcedure != nullptr;
    return guardInstalled ? 1 : 0;
}

LRESULT CALLBACK SessionGuard(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION && BusyFlag.load() == 1) message = kRefusedEndSession;
    return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}
