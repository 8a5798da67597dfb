// Picked paths: what the job dialogs do around the shared file picker. The
// picker is made ready, a path too long for the job is refused, and the
// chosen file is shown by its title.
#pragma once

#include <windows.h>

#include <cstddef>

// Clears gFilePicker and gives it its default extension and filter pairs.
void ReadyPicker(const char* extension, const char* const (*filters)[2], size_t filterCount);
template <size_t N>
void ReadyPicker(const char* extension, const char* const (&filters)[N][2]) {
    ReadyPicker(extension, filters, N);
}

// A path the job's 256-byte fields cannot hold is refused, never cut short:
// shows `text` under `caption` and returns true.
bool RefuseLongPath(HWND dlg, const char* path, const char* text, const char* caption);

// Shows the title of the file at `path` in control `id`.
void ShowFileTitle(HWND dlg, int id, const char* path);
