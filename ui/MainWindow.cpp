// Main window: the window class "Quenlo", the main window and its menu commands.
#include "ui/MainWindow.h"

#include "resources/resource.h"
#include "restore/RestoreDialog.h"
#include "split/SplitDialog.h"
#include "ui/ShellTexts.h"
#include "ui/VersionDialog.h"

HINSTANCE programInstance = nullptr;

ATOM RegisterMainWindowClass() {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = programInstance;
    windowClass.hIcon = LoadIconA(programInstance, MAKEINTRESOURCEA(IDI_QUENLO));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = kMainMenuName;
    windowClass.lpszClassName = kMainClassName;
    return RegisterClassA(&windowClass);
}

HWND CreateMainWindow() {
    return CreateWindowExA(0, kMainClassName, kMainCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           kMainWidth, kMainHeight, nullptr, nullptr, programInstance, nullptr);
}

static void OnCommand(HWND window, int id) {
    switch (id) {
    case IDM_SPLIT: OpenSplitDialog(window); break;
    case IDM_RESTORE: OpenRestoreDialog(window); break;
    case IDM_EXIT: PostQuitMessage(0); break;
    case IDM_VERSION: OpenVersionDialog(window); break;
    }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return 1;  // anything but -1 lets creation go on
    case WM_SETFOCUS: UpdateWindow(window); break;
    case WM_COMMAND: OnCommand(window, LOWORD(wParam)); break;
    }
    // No handler for WM_CLOSE or WM_DESTROY: closing destroys the window and
    // the message loop ends when GetMessageA fails on the destroyed window.
    return DefWindowProcA(window, message, wParam, lParam);
}
