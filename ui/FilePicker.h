// File pickers: the common open and save dialogs with their filter list.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstdint>

constexpr int kFilterAreaSize = 1025;    // pairs of zero-ended texts and one extra zero
constexpr int kFilterTextLimit = 30;     // bytes of a description or a pattern
constexpr int kPickerPathSize = 260;     // nMaxFile: the caller's file buffer

constexpr char kPickerErrorFormat[] = "## %d ##";   // common-dialog failure, with PickerErrorNumber
constexpr char kPickerErrorCaption[] = "異常です";  // an error has occurred

struct FilePicker {
    // The structure without the fields of later Windows versions: lStructSize 76.
    OPENFILENAME_NT4A dialogBlock;
    char filterArea[kFilterAreaSize];
};
static_assert(sizeof(OPENFILENAME_NT4A) == 76, "the picker describes itself with the 76-byte structure");

// The one picker of the process, shared by both job dialogs. Callers clear it
// to zero bytes before each use.
extern FilePicker gFilePicker;

// Appends the pair (description, pattern) to the filter list. Returns 1, or 0
// when a text is longer than 30 bytes or the pair does not fit; the list is
// then unchanged.
int AddFilter(FilePicker* picker, const char* description, const char* pattern);

// The extension the common dialog appends to a name typed without one; the
// text must stay valid while a picker is shown.
void SetDefaultExtension(FilePicker* picker, const char* text);

// The common open dialog. Returns 1 with the chosen full path in fileBuffer
// (kPickerPathSize bytes), else 0; a failure other than cancel is shown as
// "## n ##" first.
int PickFileToOpen(FilePicker* picker, HWND owner, DWORD flags, char* fileBuffer);

// The common save dialog. Returns 1 with the chosen path in fileBuffer, else
// 0 (cancel and failure alike, silently).
int PickFileToSave(FilePicker* picker, HWND owner, DWORD flags, char* fileBuffer);

// The file's title as the system shows it (GetFileTitleA). Returns 1 on
// success or when the buffer is too small, 0 for an invalid path.
int FileTitleOf(const char* path, char* buffer, int bufferSize);

// The number 1 to 36 of a common-dialog error code in the SDK's ascending
// list of codes, or 0 for a code outside the list.
int PickerErrorNumber(DWORD code);
