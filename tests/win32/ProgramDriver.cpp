// Driving a Win32 program from another process, as a user would.
#include "tests/win32/ProgramDriver.h"

#include <cstdlib>
#include <cstring>

// The condition is tested before the clock, so `done` runs at least once even with a time-out of
// 0, and once more after the last sleep.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD stepMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 0x20, 32 ms.
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(stepMs);
    }
}

std::string TextOf(HWND window) {
    char buffer[1024] = "";
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             2000, &got))
        return "<timeout>";
    // `got` is the number of characters copied, without the closing zero; longer texts are cut to
    // 1023.
    return std::string(buffer, got);
}

namespace {

struct FindContext {
    DWORD pid;
    const char* className;
    HWND owner;
    const std::function<bool(HWND)>* extra;
    HWND found;
};

// Returning TRUE goes on to the next window, FALSE ends the enumeration with `found` set. The
// cheap tests come first, so `extra`, which may send messages, sees only windows that passed all
// the others.
BOOL CALLBACK FindTopProc(HWND window, LPARAM parameter) {
    auto* c = reinterpret_cast<FindContext*>(parameter);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != c->pid || !IsWindowVisible(window)) return TRUE;
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    if (c->className && std::strcmp(className, c->className) != 0) return TRUE;
    if (c->owner && GetWindow(window, GW_OWNER) != c->owner) return TRUE;
    // `extra` always points to a function object, but that object may be empty, and calling an
    // empty one would throw.
    if (*c->extra && !(*c->extra)(window)) return TRUE;
    c->found = window;
    return FALSE;
}

}  // namespace

HWND FindTop(DWORD pid, const char* className, HWND owner, const std::function<bool(HWND)>& extra) {
    FindContext context{pid, className, owner, &extra, nullptr};
    // EnumWindows returns only after the last callback, so the context and `extra` may live on
    // this stack.
    EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&context));
    return context.found;
}

HWND WaitTop(DWORD pid, const char* className, HWND owner, const std::function<bool(HWND)>& extra,
             DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTop(pid, className, owner, extra)) != nullptr; }, timeoutMs);
    return found;
}

// Ids are compared as signed 16-bit values, so a control reporting 65535 matches -1.
std::vector<std::string> ChildTexts(HWND dialog, int id) {
    std::vector<std::string> texts;
    // GW_CHILD walks direct children only; EnumChildWindows would also list
    // the inner windows of combo boxes.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (static_cast<int>(static_cast<short>(GetDlgCtrlID(child))) == id) texts.push_back(TextOf(child));
    return texts;
}

bool Click(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button)) return false;
    // Posting returns before the click is handled, so a modal dialog it opens cannot block the
    // driver; true means queued, and callers must wait for the effect.
    return PostMessageA(button, BM_CLICK, 0, 0) != 0;
}

Program::~Program() {
    if (!info_.hProcess) return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 99);
        // TerminateProcess only starts the ending; the wait lets it finish before the handles
        // close.
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Program::Start(const std::string& exe, const std::string& directory) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument.
    std::string commandLine = "\"" + exe + "\"";
    return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          directory.empty() ? nullptr : directory.c_str(), &startup, &info_) != 0;
}

long Program::WaitExit(DWORD timeoutMs) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
}

bool Program::Running() const {
    // A process handle is signalled once the process ends, so a zero wait that times out means it
    // still runs.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

std::string WindowsPath(const char* hostPath) {
    // Wine usually maps Z: to the host's root, so the path must be absolute: "/work/a.exe" becomes
    // "Z:\work\a.exe".
    std::string path = std::string("Z:") + hostPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
