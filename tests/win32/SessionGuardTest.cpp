// The session guard in-process, on a window of its own: WM_QUERYENDSESSION is
// answered 0 while BusyFlag is 1 and TRUE otherwise; everything else reaches
// the window's own procedure unchanged.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "core/CancelSignal.h"
#include "tests/win32/ProgramDriver.h"
#include "ui/SessionGuard.h"

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};
std::vector<Seen> gSeen;  // what the window's own procedure received

// The window's own procedure: default processing, with a record of the
// messages the guard may touch.
LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION || message >= WM_USER) gSeen.push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(SessionGuard, RefusesTheSessionEndOnlyWhileBusyIsOne) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): run under scripts/with-wine.sh";
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SessionGuardTest";
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "SessionGuardTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);

    EXPECT_EQ(0, SetBusy(1)) << "no effect before the guard is installed";
    EXPECT_EQ(0, BusyFlag.load());
    ASSERT_EQ(1, InstallSessionGuard(window));
    EXPECT_TRUE(guardInstalled);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(SessionGuard), GetWindowLongPtrA(window, GWLP_WNDPROC));

    const LPARAM logoff = static_cast<LPARAM>(ENDSESSION_LOGOFF);
    constexpr UINT kRefused = WM_USER + 2001;  // reaches the window instead, answered 0 by default
    struct Case {
        int32_t busy;
        LRESULT answer;
        UINT arrives;
    };
    const Case cases[] = {
        {0, TRUE, WM_QUERYENDSESSION},
        {1, 0, kRefused},
        {2, TRUE, WM_QUERYENDSESSION},  // only the value 1 counts as busy
        {-1, TRUE, WM_QUERYENDSESSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busy);
        BusyFlag.store(c.busy);
        gSeen.clear();
        EXPECT_EQ(c.answer, SendMessageA(window, WM_QUERYENDSESSION, 0, logoff));
        EXPECT_EQ((std::vector<Seen>{{c.arrives, 0, logoff}}), gSeen) << "parameters pass unchanged";
    }

    // Through SetBusy, as the workers and finish routines use it.
    EXPECT_EQ(1, SetBusy(1));
    EXPECT_EQ(0, SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(0, SetBusy(0));
    EXPECT_EQ(TRUE, SendMessageA(window, WM_QUERYENDSESSION, 0, 0));

    // Every other message passes untouched, busy or not.
    BusyFlag.store(1);
    gSeen.clear();
    SendMessageA(window, WM_USER + 1, 5, 6);
    EXPECT_EQ((std::vector<Seen>{{WM_USER + 1, 5, 6}}), gSeen);
    BusyFlag.store(0);
    DestroyWindow(window);
}

}  // namespace
