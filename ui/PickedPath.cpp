// Picked paths: what the job dialogs do around the shared file picker.
#include "ui/PickedPath.h"

#include <cstring>

#include "core/JobSettings.h"
#include "ui/DialogItems.h"
#include "ui/FilePicker.h"

void ReadyPicker(const char* extension, const char* const (*filters)[2], size_t filterCount) {
    // The picker is shared, so whatever an earlier dialog left is wiped before new settings go in.
    std::memset(&gFilePicker, 0, sizeof gFilePicker);
    SetDefaultExtension(&gFilePicker, extension);
    for (size_t i = 0; i < filterCount; ++i) AddFilter(&gFilePicker, filters[i][0], filters[i][1]);
}

bool RefuseLongPath(HWND dlg, const char* path, const char* text, const char* caption) {
    // The terminating null counts too: with 256-byte fields, 255 characters pass and 256 are
    // refused.
    if (std::strlen(path) < kTextSize) return false;
    MessageBoxA(dlg, text, caption, MB_ICONERROR);
    return true;
}

void ShowFileTitle(HWND dlg, int id, const char* path) {
    char title[kPickerPathSize];
    // The full path, which must fit kPickerPathSize with its null, is shown if FileTitleOf writes
    // nothing.
    std::strcpy(title, path);
    FileTitleOf(path, title, sizeof title);
    SetItemText(dlg, id, title);
}
