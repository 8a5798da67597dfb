// Takes the documentation's screenshots: works the real Quenlo.EXE as a user
// would and saves the desktop around the windows of each scene as a 24-bit
// BMP into the folder given (take-screenshots.sh turns them into docs/*.png).
//   e2e_screenshots.exe FOLDER
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "split/SplitTexts.h"
#include "tests/e2e/JobDriver.h"

namespace {

// Saves the screen around `windows` (8 pixels of margin) as `path`.
bool Capture(const std::vector<HWND>& windows, const std::string& path) {
    RECT area = {};
    for (HWND window : windows) {
        RECT r;
        // A handle that is no longer a window is left out, and the picture covers the others.
        if (!GetWindowRect(window, &r)) continue;
        // The area is empty until a first rectangle has been taken, which then replaces it; later
        // ones widen it.
        if (IsRectEmpty(&area)) area = r;
        else UnionRect(&area, &area, &r);
    }
    for (HWND window : windows) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(400);  // a screenshot, not a test: let the desktop finish drawing
    HDC screen = GetDC(nullptr);
    // The margin stops at the screen's edges. A window from 100 to 500 gives left 92 and width 508
    // - 92 = 416; one starting at 3 gives left 0, not -5.
    const int left = std::max(0L, area.left - 8), top = std::max(0L, area.top - 8);
    const int width = std::min(GetDeviceCaps(screen, HORZRES), static_cast<int>(area.right) + 8) - left;
    const int height = std::min(GetDeviceCaps(screen, VERTRES), static_cast<int>(area.bottom) + 8) - top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height means rows stored from the bottom up, as in a BMP file, so the bits can be
    // written out unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the copy has to be finished before the bits are
    // read directly.
    GdiFlush();
    // Rows are padded to a multiple of 4 bytes: 417 pixels take 1251 bytes and are stored as 1252,
    // while 416 pixels take 1248 and need no padding.
    const DWORD stride = (width * 3 + 3) & ~3u, size = stride * height;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, since 24-bit images carry no colour table.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + size;
    std::string bytes(reinterpret_cast<char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<char*>(&info.bmiHeader), sizeof info.bmiHeader);
    // The bitmap owns this memory, so it is copied before DeleteObject.
    bytes.append(static_cast<char*>(bits), size);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::printf("%s %dx%d\n", path.c_str(), width, height);
    return WriteFileBytes(path, bytes);
}

// Returns false so that a caller can report and leave in one statement.
bool Fail(const char* what) {
    std::printf("screenshots: %s\n", what);
    return false;
}

// The scenes share one session and build on each other: the split's pieces become the set that the
// restore scene opens. A failed step ends the run, and pictures already saved stay.
bool TakeAll(const std::string& exe, const std::string& out) {
    if (!FloppyReady()) return Fail("drive A: is not the 1.44 MB disk of scripts/with-wine.sh");
    EmptyDirectory("A:\\");
    Workspace work("screenshots");
    const std::string source = work.Path("動画ﾃﾞｰﾀ.MPG");
    // More than two 1.44 MB disks hold (2 x 1457664 = 2915328 bytes). As compression is switched
    // off below, the job has to ask for another disk.
    WriteFileBytes(source, NoiseBytes(3000000, 23));
    QuenloSession session;
    if (!session.Start(exe, work.Temp())) return Fail("Quenlo.EXE did not start");
    HWND main = session.Main();

    // The main window with its "ﾌｧｲﾙ" menu open: a click on the menu bar.
    RECT frame;
    GetWindowRect(main, &frame);
    // The message takes screen coordinates, hence the window rectangle: a little right of the
    // frame, and halfway down the menu bar below the caption.
    const int x = frame.left + GetSystemMetrics(SM_CXFRAME) + 16;
    const int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                  GetSystemMetrics(SM_CYMENU) / 2;
    // Posted, not sent: an open menu runs its own message loop, and a sent message would not
    // return until it closed.
    PostMessageA(main, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(x, y));
    // "#32768" is the system's window class for menus.
    HWND menu = WaitTop(session.Pid(), "#32768", nullptr);
    if (!menu) return Fail("the menu did not open");
    Capture({main, menu}, out + "main-window-menu.bmp");
    PostMessageA(main, WM_CANCELMODE, 0, 0);
    PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
    // The first Escape can close only the popup and leave the menu bar active; the second leaves
    // the bar.
    PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
    WaitUntil([&] { return !FindTop(session.Pid(), "#32768", nullptr); });

    // The split dialog with its choices made.
    if (!session.Command(IDM_SPLIT)) return Fail("no menu command");
    HWND split = session.WaitDialog("ﾌｧｲﾙの分割");
    if (!split) return Fail("no split dialog");
    session.PickFile(split, IDC_SPLIT_PICK_SOURCE, source.c_str());
    session.PickFile(split, IDC_SPLIT_PICK_TARGET, "A:\\MOVIE.MKD");
    session.SelectComboItem(split, IDC_SPLIT_MEDIA, 2);
    session.SelectComboItem(split, IDC_SPLIT_LOAD, 4);
    Click(split, IDC_SPLIT_COMPRESS);
    // Compression starts ticked, so the click unticks it. The picture waits until the fast option
    // is disabled as a result.
    WaitUntil([&] { return !IsEnabled(split, IDC_SPLIT_FAST); });
    Capture({main, split}, out + "split-dialog.bmp");

    // The job: a disk-exchange prompt, then the finished split.
    Click(split, IDC_SPLIT_RUN);
    // Answers the confirmation; the boxes after it belong to the job.
    session.Answer(split, IDOK);
    std::vector<std::string> disks;
    bool exchangeShot = false;
    // Each turn handles one message box. Text other than the exchange prompt counts as the end of
    // the job.
    for (;;) {
        HWND box = session.WaitMessageBox(split, kJobMs);
        if (!box) return Fail("the split neither asked nor ended");
        MessageBoxSeen seen = ReadMessageBox(box);
        if (seen.text == kExchangeDisk) {
            // Set only when a capture succeeds, so a failed one is tried again at the next prompt.
            if (!exchangeShot) exchangeShot = Capture({main, split, box}, out + "disk-exchange.bmp");
            std::string disk = work.MakeDir("disk" + std::to_string(disks.size() + 1));
            // Moving the files away plays the change of disk. It has to come before Retry, or the
            // job would find the full disk again.
            MoveAll("A:\\", disk);
            disks.push_back(disk);
            Click(box, IDRETRY);
        } else {
            Capture({main, split, box}, out + "split-finished.bmp");
            Click(box, IDOK);
            break;
        }
        // Without this wait the next turn could find the box just answered.
        WaitUntil([&] { return !IsWindow(box); });
    }
    WaitUntil([&] { return !IsWindow(split) && IsWindowEnabled(main); });

    // The restore dialog with the gathered set's manifest chosen.
    std::string set = work.MakeDir("set");
    for (const std::string& disk : disks) MoveAll(disk, set);
    // No prompt follows the last disk, so its files are still on A: and not in a folder of
    // `disks`.
    MoveAll("A:\\", set);
    if (!session.Command(IDM_RESTORE)) return Fail("no menu command");
    HWND restore = session.WaitDialog("ファイルの復元");
    if (!restore) return Fail("no restore dialog");
    session.PickFile(restore, IDC_RESTORE_PICK, (set + "MOVIE.MKD").c_str());
    // "実行" becoming enabled is the sign that the manifest has been read.
    WaitUntil([&] { return IsEnabled(restore, IDC_RESTORE_RUN); });
    Capture({main, restore}, out + "restore-dialog.bmp");
    Click(restore, IDC_RESTORE_CANCEL);
    WaitUntil([&] { return !IsWindow(restore) && IsWindowEnabled(main); });

    // The version dialog.
    if (!session.Command(IDM_VERSION)) return Fail("no menu command");
    HWND version = session.WaitDialog("ﾊﾞｰｼﾞｮﾝ");
    if (!version) return Fail("no version dialog");
    Capture({main, version}, out + "version-dialog.bmp");
    Click(version, IDOK);
    // Exit has to give 1 for the whole run to count as done.
    return session.Exit() == 1;
}

}  // namespace

// Returns 0 when the scenes were worked through, 1 when a step failed and 2 on wrong arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: e2e_screenshots.exe FOLDER\n");
        return 2;
    }
    std::string out = argv[1];
    if (out.back() != '\\') out += '\\';
    return TakeAll(WindowsPath(QUENLO_EXE_PATH), out) ? 0 : 1;
}
