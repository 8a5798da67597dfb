// Driving a Win32 program from another process, as a user would: start it,
// find its windows by process, read texts, post clicks, wait with time-outs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls `done` every `stepMs` until it holds or `timeoutMs` passed.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000, DWORD stepMs = 20);

// WM_GETTEXT across processes, with a time-out so a hung program cannot hang
// the driver. "<timeout>" when it did not answer.
std::string TextOf(HWND window);

// A visible top-level window of process `pid` with class `className` (any
// when null) and owner `owner` (any when null) for which `extra` holds.
HWND FindTop(DWORD pid, const char* className, HWND owner,
             const std::function<bool(HWND)>& extra = nullptr);
HWND WaitTop(DWORD pid, const char* className, HWND owner,
             const std::function<bool(HWND)>& extra = nullptr, DWORD timeoutMs = 10000);

// Texts of the direct children of `dialog` with control id `id` (the
// labels of a template share the id -1), in z-order.
std::vector<std::string> ChildTexts(HWND dialog, int id);

// Posts BM_CLICK to button `id` of `dialog`, but only when a user could
// click it (visible and enabled): Wine clicks disabled buttons too.
bool Click(HWND dialog, int id);

// A program started for one test; terminated when still running at the end.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts `exe` (a Windows path) in `directory` (the driver's own when empty).
    bool Start(const std::string& exe, const std::string& directory = "");
    DWORD Pid() const { return info_.dwProcessId; }
    // Waits for the end and returns the exit status, or -1 after the time-out
    // (the program is then terminated).
    long WaitExit(DWORD timeoutMs = 10000);
    bool Running() const;

private:
    PROCESS_INFORMATION info_ = {};
};

// The Windows form of a host path compiled into the tests ("Z:\work\...").
std::string WindowsPath(const char* hostPath);

// True when a display is there to run windows on (scripts/with-wine.sh gives one).
bool HaveDisplay();
