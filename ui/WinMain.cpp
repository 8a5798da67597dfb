// Start-up: the window class, the main window, the session guard, the cancel
// event and the message loop. The exit status is always 1.
#include <windows.h>

#include "core/CancelSignal.h"
#include "ui/MainWindow.h"
#include "ui/SessionGuard.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    programInstance = instance;
    // Without its window the loop below would wait for ever on every window
    // of the thread, an invisible process nobody can end: give up at once.
    if (!RegisterMainWindowClass()) return 1;
    HWND mainWindow = CreateMainWindow();
    if (!mainWindow) return 1;
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    InstallSessionGuard(mainWindow);
    CreateCancelEvent();

    // Filtered on the main window: "終了" ends the loop with WM_QUIT (always
    // delivered), closing the window with -1 once the window is gone.
    MSG message;
    while (GetMessageA(&message, mainWindow, 0, 0) == 1) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 1;
}
