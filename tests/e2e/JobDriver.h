// Working the job dialogs of the real Quenlo.EXE from outside, as a user
// would: the program with its own temporary directory, the menu, the common
// file dialogs typed into, combo boxes, check boxes, message boxes read and
// answered, files and disks prepared and inspected.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/win32/ProgramDriver.h"

// Time-outs of the steps; generous, because machines under load are slow.
constexpr DWORD kStepMs = 10000;
constexpr DWORD kJobMs = 120000;  // a whole job step, compression included

// A message box: its window, text, caption and the buttons it offers.
struct MessageBoxSeen {
    HWND window = nullptr;
    std::string text;
    std::string caption;
    std::set<int> buttons;  // visible buttons among IDOK..IDNO
    bool hasIcon = false;
};

// Reads a message box (a #32770 with the text static 0xFFFF).
MessageBoxSeen ReadMessageBox(HWND box);

// WM_GETTEXT of any length.
std::string LongTextOf(HWND window);

// Texts of the combo box's list, in order (read in UTF-16: Wine's ANSI
// CB_GETLBTEXT across processes delivers UTF-16).
std::vector<std::string> ComboItems(HWND combo);

bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);

// One scratch folder per test under C:\quenlo-e2e, emptied first; paths
// without '.' in their directories, as the path rules want.
class Workspace {
public:
    explicit Workspace(const std::string& name);
    const std::string& Root() const { return root_; }          // ends with a backslash
    std::string Path(const std::string& name) const { return root_ + name; }
    std::string Temp() const { return root_ + "tmp\\"; }      // the program's temporary directory
    std::string MakeDir(const std::string& name) const;       // returns it with a backslash
private:
    std::string root_;
};

// Files, through the Win32 API of the same prefix the program runs in.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // empty when missing
bool Exists(const std::string& path);
std::vector<std::string> FilesIn(const std::string& dir);    // names, sorted
std::vector<std::string> FoldersIn(const std::string& dir);  // names, sorted, without "." and ".."
void EmptyDirectory(const std::string& dir);
// Moves every file of `from` into `to` (a disk taken out and stored).
bool MoveAll(const std::string& from, const std::string& to);

// Writes an uncompressed set of `content` into `dir` as the split job cuts
// it: pieces "NAME-000.DAT"... of `pieceSize` bytes and the manifest
// `manifestName`. Returns the manifest's path.
std::string WriteSet(const std::string& dir, const std::string& manifestName, const std::string& sourceName,
                     const std::string& content, size_t pieceSize);

// Deterministic test data: noise, which does not compress, and blocks of
// noise and zeros, which compress to about seven eighths.
std::string NoiseBytes(size_t length, unsigned seed);
std::string MixedBytes(size_t length, unsigned seed);

// The running program with one of its job dialogs.
class QuenloSession {
public:
    // Starts Quenlo.EXE with TMP and TEMP set to `tempDir`.
    bool Start(const std::string& exe, const std::string& tempDir);
    DWORD Pid() const { return program_.Pid(); }
    HWND Main() const { return main_; }

    // Gives menu command `id` as a user can: only while the main window is enabled.
    bool Command(int id);
    // The dialog of the last menu command, by caption.
    HWND WaitDialog(const char* caption);
    // A message box owned by `owner` (any owner when null); null after the time-out.
    HWND WaitMessageBox(HWND owner, DWORD timeoutMs = kStepMs);
    // Waits for a box owned by `owner`, checks nothing, answers `button`.
    MessageBoxSeen Answer(HWND owner, int button, DWORD timeoutMs = kStepMs);

    // Clicks `buttonId` of `dialog`, then types `path` into the common file
    // dialog that opens and presses its OK, or its Cancel when `path` is null.
    // `firstFilter` receives the file type shown first. False when the file
    // dialog did not come or go.
    bool PickFile(HWND dialog, int buttonId, const char* path, std::string* firstFilter = nullptr);

    // Selects item `index` of combo box `id` as a click in its list does.
    void SelectComboItem(HWND dialog, int id, int index);

    // Ends the program with "終了" and returns its exit status.
    long Exit();
    long WaitExit(DWORD timeoutMs = kStepMs) { return program_.WaitExit(timeoutMs); }

private:
    Program program_;
    HWND main_ = nullptr;
};

// True when drive A: is the 1.44 MB disk scripts/with-wine.sh binds.
bool FloppyReady();
