// Working the job dialogs of the real Quenlo.EXE from outside, as a user would.
#include "tests/e2e/JobDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "manifest/ManifestFile.h"
#include "resources/resource.h"

namespace {

// Works the program from another process: it finds top-level windows by process, class, owner and
// content, then reads and operates their controls with window messages. QuenloSession starts the
// program and keeps its main window, which the later calls need as the owner to search under or
// the target to post to, so Start comes first. Workspace gives a test an emptied folder, and the
// free functions fill folders with files, sets and repeatable contents and read back what the
// program left there.
constexpr int kFileNameBox = 1148;   // cmb13: the file name field of the explorer-style dialog
constexpr int kFileTypeBox = 1136;   // cmb1: the file types
constexpr int kBoxText = 0xFFFF;     // the text static of a message box
constexpr int kBoxIcon = 1088;       // the icon static of a message box

// With -1 as the length the size includes the terminator: for 表 it is 3 and the string gets 2
// characters. A size of 1 is an empty text and 0 a failure; both give "".
std::string FromWide(const std::wstring& text) {
    int size = WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(932, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

// Message boxes, file pickers and job dialogs share the class #32770, so they are told apart by a
// control that only the wanted kind is expected to have.
bool IsMessageBox(HWND window) {
    return GetDlgItem(window, kBoxText) != nullptr;
}

bool IsFileDialog(HWND window) {
    return GetDlgItem(window, kFileNameBox) != nullptr;
}

}  // namespace

// Sends the messages itself because GetWindowText does not fetch the text of a control in another
// process. The time limit keeps a hung program from blocking the suite; the caller then gets
// "<timeout>" as the text.
std::string LongTextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return "<timeout>";
    std::string text(length + 1, '\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                             2000, &got))
        return "<timeout>";
    // WM_GETTEXTLENGTH may report more than the text needs, so the count actually copied decides.
    text.resize(got);
    return text;
}

// For a null box only the null window is set, which is how a caller sees that no box came.
MessageBoxSeen ReadMessageBox(HWND box) {
    MessageBoxSeen seen;
    seen.window = box;
    if (!box) return seen;
    seen.text = LongTextOf(GetDlgItem(box, kBoxText));
    seen.caption = TextOf(box);
    // IDOK to IDNO are 1 to 7: OK, Cancel, Abort, Retry, Ignore, Yes and No.
    for (int id = IDOK; id <= IDNO; ++id) {
        HWND button = GetDlgItem(box, id);
        if (button && IsWindowVisible(button)) seen.buttons.insert(id);
    }
    HWND icon = GetDlgItem(box, kBoxIcon);
    seen.hasIcon = icon && IsWindowVisible(icon);
    return seen;
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        // One more for the terminator. An empty item and the error value -1 both leave room for
        // the terminator alone.
        std::wstring text(length > 0 ? length + 1 : 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(wcslen(text.c_str()));
        items.push_back(FromWide(text));
    }
    return items;
}

// A control that does not exist reads as unchecked, so a wrong id does not show by itself.
bool IsChecked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

Workspace::Workspace(const std::string& name) {
    CreateDirectoryA("C:\\quenlo-e2e", nullptr);
    root_ = "C:\\quenlo-e2e\\" + name + "\\";
    CreateDirectoryA(root_.c_str(), nullptr);
    // CreateDirectoryA leaves an existing folder as it is, so files of an earlier run must go
    // first.
    EmptyDirectory(root_);
    MakeDir("tmp");
}

// The result ends in a backslash, as the functions that append a name or "*" to a folder expect.
std::string Workspace::MakeDir(const std::string& name) const {
    std::string dir = root_ + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    EmptyDirectory(dir + "\\");
    return dir + "\\";
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

// A file that cannot be opened gives "" just like an empty one; Exists tells a missing file apart.
// Sharing only reads makes the open fail while another process still has the file open for
// writing.
std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

// True for folders as well as files.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search order depends on the file system; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FoldersIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

void EmptyDirectory(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        // Following ".." would empty the parent folder too, and "." would recurse into the same
        // folder again.
        if (name == "." || name == "..") continue;
        std::string path = dir + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Contents go first, since RemoveDirectoryA refuses a folder that is not empty.
            EmptyDirectory(path + "\\");
            RemoveDirectoryA(path.c_str());
        } else {
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool MoveAll(const std::string& from, const std::string& to) {
    bool ok = true;
    for (const std::string& name : FilesIn(from))
        ok = MoveFileExA((from + name).c_str(), (to + name).c_str(), MOVEFILE_COPY_ALLOWED) && ok;
    return ok;
}

// Builds a set without the split engine, with the program's own manifest formats: a header with
// the source name and total size, then one line per piece. Returns the path of the manifest.
std::string WriteSet(const std::string& dir, const std::string& manifestName, const std::string& sourceName,
                     const std::string& content, size_t pieceSize) {
    char line[kTextSize * 2];
    std::snprintf(line, sizeof line, kManifestHeaderFormat, sourceName.c_str(),
                  static_cast<unsigned long>(content.size()), 0u);
    std::string manifest = line;
    // 2500 bytes in pieces of 1000 give -000, -001 and -002 with 1000, 1000 and 500 bytes.
    // pieceSize must be above 0 or the loop does not end; empty content writes the header alone.
    for (size_t start = 0, k = 0; start < content.size(); start += pieceSize, ++k) {
        char piece[kTextSize];
        std::snprintf(piece, sizeof piece, "%s-%03u.DAT", sourceName.c_str(), static_cast<unsigned>(k));
        WriteFileBytes(dir + piece, content.substr(start, pieceSize));
        std::snprintf(line, sizeof line, kManifestPieceFormat, piece);
        manifest += line;
    }
    WriteFileBytes(dir + manifestName, manifest);
    return dir + manifestName;
}

std::string NoiseBytes(size_t length, unsigned seed) {
    std::string bytes(length, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // Uses high bits, because the low bits of such a generator repeat after a few steps. The
        // same seed gives the same bytes in every run.
        c = static_cast<char>(state >> 23);
    }
    return bytes;
}

std::string MixedBytes(size_t length, unsigned seed) {
    std::string bytes = NoiseBytes(length, seed);
    // Of each 4096 bytes the first 3072 stay noise and the last 1024 become zeros, so the data has
    // parts that compress well and parts that hardly do.
    for (size_t i = 0; i < length; ++i)
        if (i % 4096 >= 3072) bytes[i] = '\0';
    return bytes;
}

// The variables are set in the test process itself, so this must happen before the program starts,
// and they stay set afterwards.
bool QuenloSession::Start(const std::string& exe, const std::string& tempDir) {
    // The child inherits these; GetTempPathA then names the test's own folder.
    SetEnvironmentVariableA("TMP", tempDir.c_str());
    SetEnvironmentVariableA("TEMP", tempDir.c_str());
    if (!program_.Start(exe)) return false;
    main_ = WaitTop(program_.Pid(), "Quenlo", nullptr);
    return main_ != nullptr;
}

bool QuenloSession::Command(int id) {
    // Wine runs a command posted to a disabled owner; a user could not give it.
    if (!IsWindowEnabled(main_)) return false;
    // Success means only that the command is queued; the caller has to wait for its effect.
    return PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0) != 0;
}

HWND QuenloSession::WaitDialog(const char* caption) {
    std::string want = caption;
    return WaitTop(program_.Pid(), "#32770", main_, [&](HWND h) { return TextOf(h) == want; });
}

HWND QuenloSession::WaitMessageBox(HWND owner, DWORD timeoutMs) {
    return WaitTop(program_.Pid(), "#32770", owner, IsMessageBox, timeoutMs);
}

MessageBoxSeen QuenloSession::Answer(HWND owner, int button, DWORD timeoutMs) {
    // Read before the click, because the texts and buttons are gone once the box closes.
    MessageBoxSeen seen = ReadMessageBox(WaitMessageBox(owner, timeoutMs));
    if (seen.window && Click(seen.window, button)) {
        HWND box = seen.window;
        WaitUntil([&] { return !IsWindow(box); });
    }
    return seen;
}

// A null path cancels the picker. False also when the picker is still open at the end of the wait,
// as it is when it does not accept the name.
bool QuenloSession::PickFile(HWND dialog, int buttonId, const char* path, std::string* firstFilter) {
    if (!Click(dialog, buttonId)) return false;
    HWND picker = WaitTop(program_.Pid(), "#32770", dialog, IsFileDialog);
    if (!picker) return false;
    if (firstFilter) *firstFilter = TextOf(GetDlgItem(picker, kFileTypeBox));
    if (path) {
        SendMessageA(GetDlgItem(picker, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
        if (!Click(picker, IDOK)) return false;
    } else if (!Click(picker, IDCANCEL)) {
        return false;
    }
    return WaitUntil([&] { return !IsWindow(picker); });
}

void QuenloSession::SelectComboItem(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not notify the dialog, so the message a user's choice would cause is
    // posted as well.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// -1 means there is no main window and -2 that it stayed disabled; otherwise the result is what
// WaitExit returns.
long QuenloSession::Exit() {
    if (!main_) return -1;
    // Command refuses a disabled main window, so without this wait the exit command could be
    // dropped.
    if (!WaitUntil([&] { return IsWindowEnabled(main_) != 0; })) return -2;  // a dialog is still open
    Command(IDM_EXIT);
    return program_.WaitExit();
}

bool FloppyReady() {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA("A:\\", &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return false;
    // Compares the total and not the free space, so files on the disk do not matter. The product
    // is formed in double because a large disk would overflow 32 bits.
    return static_cast<double>(totalClusters) * sectorsPerCluster * bytesPerSector == 1474560.0;
}
