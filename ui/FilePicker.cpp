// File pickers: the common open and save dialogs with their filter list.
#include "ui/FilePicker.h"

#include <commctrl.h>
#include <cderr.h>

#include <cstdio>
#include <cstring>

// Wraps the common open and save dialogs around one structure and the filter list it points to.
// The order is: clear the picker to zero, add filters, set the default extension, then show a
// dialog, which fills in the remaining fields just before the call. The zeroed start matters
// twice: it marks the empty filter list and leaves unused dialog fields off.
FilePicker gFilePicker;

namespace {

// The common-dialog error codes of the SDK in ascending order; a code's
// number is its position counted from 1.
constexpr DWORD kErrorCodes[] = {
    CDERR_GENERALCODES,     CDERR_STRUCTSIZE,       CDERR_INITIALIZATION,  CDERR_NOTEMPLATE,
    CDERR_NOHINSTANCE,      CDERR_LOADSTRFAILURE,   CDERR_FINDRESFAILURE,  CDERR_LOADRESFAILURE,
    CDERR_LOCKRESFAILURE,   CDERR_MEMALLOCFAILURE,  CDERR_MEMLOCKFAILURE,  CDERR_NOHOOK,
    CDERR_REGISTERMSGFAIL,  PDERR_PRINTERCODES,     PDERR_SETUPFAILURE,    PDERR_PARSEFAILURE,
    PDERR_RETDEFFAILURE,    PDERR_LOADDRVFAILURE,   PDERR_GETDEVMODEFAIL,  PDERR_INITFAILURE,
    PDERR_NODEVICES,        PDERR_NODEFAULTPRN,     PDERR_DNDMMISMATCH,    PDERR_CREATEICFAILURE,
    PDERR_PRINTERNOTFOUND,  PDERR_DEFAULTDIFFERENT, CFERR_CHOOSEFONTCODES, CFERR_NOFONTS,
    CFERR_MAXLESSTHANMIN,   FNERR_FILENAMECODES,    FNERR_SUBCLASSFAILURE, FNERR_INVALIDFILENAME,
    FNERR_BUFFERTOOSMALL,   FRERR_FINDREPLACECODES, FRERR_BUFFERLENGTHZERO, CCERR_CHOOSECOLORCODES,
};

// Writes only these fields, so an extension set earlier survives. The file buffer is input as
// well: its text is the name first shown, so it must hold a zero-ended string, empty for none.
void Describe(FilePicker* picker, HWND owner, DWORD flags, char* fileBuffer) {
    OPENFILENAME_NT4A& block = picker->dialogBlock;
    block.lStructSize = sizeof block;
    block.hwndOwner = owner;
    block.lpstrFilter = picker->filterArea;
    block.lpstrFile = fileBuffer;
    block.nMaxFile = kPickerPathSize;
    block.Flags = flags;
}

}  // namespace

int AddFilter(FilePicker* picker, const char* description, const char* pattern) {
    size_t descriptionLength = std::strlen(description);
    size_t patternLength = std::strlen(pattern);
    if (descriptionLength > kFilterTextLimit || patternLength > kFilterTextLimit) return 0;
    char* area = picker->filterArea;
    size_t end = 0;  // the first zero byte followed by another zero: the list's end
    while (end + 1 < kFilterAreaSize && !(area[end] == '\0' && area[end + 1] == '\0')) ++end;
    // An empty list starts at 0. After "Text" and "*.txt" the zeros are at 4, 10 and 11, so end is
    // 10 and the next pair starts at 11, over the list's extra zero.
    size_t start = end == 0 ? 0 : end + 1;
    // The pair, a zero after each text and the list's extra zero must lie inside the area.
    if (start + descriptionLength + 1 + patternLength + 1 + 1 > kFilterAreaSize) return 0;
    std::memcpy(area + start, description, descriptionLength);
    area[start + descriptionLength] = '\0';
    // The zero after the pattern and the list's extra zero are not written; they are already there
    // in the cleared area.
    std::memcpy(area + start + descriptionLength + 1, pattern, patternLength);
    return 1;
}

void SetDefaultExtension(FilePicker* picker, const char* text) {
    picker->dialogBlock.lpstrDefExt = text;
}

int PickFileToOpen(FilePicker* picker, HWND owner, DWORD flags, char* fileBuffer) {
    InitCommonControls();
    Describe(picker, owner, flags, fileBuffer);
    // The NT4 structure is the leading part of OPENFILENAMEA, and lStructSize tells the system
    // where it ends, which makes the cast work.
    if (GetOpenFileNameA(reinterpret_cast<OPENFILENAMEA*>(&picker->dialogBlock))) return 1;
    DWORD code = CommDlgExtendedError();
    if (code == 0) return 0;  // the user cancelled or closed the picker
    char text[64];
    // FNERR_INVALIDFILENAME is 32nd in the table and shows as "## 32 ##"; an unlisted code shows
    // as "## 0 ##".
    std::snprintf(text, sizeof text, kPickerErrorFormat, PickerErrorNumber(code));
    MessageBoxA(nullptr, text, kPickerErrorCaption, MB_OK);
    return 0;
}

int PickFileToSave(FilePicker* picker, HWND owner, DWORD flags, char* fileBuffer) {
    InitCommonControls();
    Describe(picker, owner, flags, fileBuffer);
    return GetSaveFileNameA(reinterpret_cast<OPENFILENAMEA*>(&picker->dialogBlock)) ? 1 : 0;
}

int FileTitleOf(const char* path, char* buffer, int bufferSize) {
    // The result is 0 on success, the needed size when the buffer is too small and negative for an
    // invalid name, so the signed type matters.
    short result = GetFileTitleA(path, buffer, static_cast<WORD>(bufferSize));
    return result >= 0 ? 1 : 0;
}

int PickerErrorNumber(DWORD code) {
    for (size_t i = 0; i < sizeof kErrorCodes / sizeof kErrorCodes[0]; ++i) {
        if (kErrorCodes[i] == code) return static_cast<int>(i) + 1;
    }
    return 0;
}
