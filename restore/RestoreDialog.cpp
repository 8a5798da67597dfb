// Restore dialog "FAILE_LINK": chooses a manifest, previews its first line,
// and starts the restore job.
#include "restore/RestoreDialog.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "manifest/ManifestFile.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "restore/RestoreDialogTexts.h"
#include "restore/RestoreLaunch.h"
#include "restore/RestoreTexts.h"
#include "ui/ComboBoxControl.h"
#include "ui/DialogItems.h"
#include "ui/FilePicker.h"
#include "ui/JobLauncher.h"
#include "ui/MainWindow.h"
#include "ui/PickedPath.h"
#include "ui/Win32JobDialog.h"

namespace {

ComboBoxControl gLoadBox;  // 1021
Win32JobDialog gJobDialog;  // what the engine drives
JobLauncher gLauncher;     // this dialog's job

void ShowNoManifest(HWND dlg) {
    SetItemText(dlg, IDC_RESTORE_MANIFEST_NAME, kRestorePleaseChoose);
    SetItemText(dlg, IDC_RESTORE_SOURCE_NAME, kRestorePleaseChoose);
}

void ShowError(HWND dlg, const char* text) {
    MessageBoxA(dlg, text, kRestoreCaptionError, MB_ICONERROR);
}

void OnInit(HWND dlg) {
    pauseMilliseconds = 0;
    gLoadBox.Attach(dlg, IDC_RESTORE_LOAD);
    for (const LoadChoice& load : LoadLevel) gLoadBox.AddUnique(load.label);
    gLoadBox.Select(gLoadBox.Find(LoadLevel[kDefaultLoadIndex].label));
    ClearJobSettings(&gJobSettings);
    ShowNoManifest(dlg);
    EnableItem(dlg, IDC_RESTORE_RUN, false);
    EnableItem(dlg, IDC_RESTORE_ABORT, false);
}

// Reads the manifest's first line and shows what the set restores.
void Preview(HWND dlg) {
    FILE* manifest = SystemPlatform().OpenStream(gJobSettings.sourcePath, "rb");
    if (!manifest) {
        ShowError(dlg, kRestoreCannotOpen);
        ShowNoManifest(dlg);
        return;
    }
    char line[kTextSize] = {};
    ReadManifestLine(manifest, line);
    std::fclose(manifest);
    ManifestPreview preview = {};
    PreviewResult result = ReadManifestPreview(line, &preview);
    if (result == PreviewResult::NoName) {
        ShowError(dlg, kRestoreDamaged);
        ShowNoManifest(dlg);
        return;
    }
    SetItemText(dlg, IDC_RESTORE_SOURCE_NAME, preview.sourceName);
    EnableItem(dlg, IDC_RESTORE_RUN, true);
    if (result == PreviewResult::NoLengthFlag) {
        // "実行" stays enabled: the engine reports the damage again and ends the job.
        ShowError(dlg, kRestoreDamaged);
        ShowNoManifest(dlg);
        return;
    }
    SetItemText(dlg, IDC_RESTORE_COMPRESSED, preview.compressed ? kRestoreCompressedYes : kRestoreCompressedNo);
}

void OnPick(HWND dlg) {
    ReadyPicker(kRestoreDefaultExtension, kRestoreFilters);
    char path[kPickerPathSize] = {};
    // Reset before the picker opens, so a cancelled picker shows no manifest either.
    ShowNoManifest(dlg);
    SetItemText(dlg, IDC_RESTORE_COMPRESSED, kRestoreUnknown);
    if (!PickFileToOpen(&gFilePicker, dlg, OFN_HIDEREADONLY, path)) return;
    // Refused with the message the restore engine gives for the same fault.
    if (RefuseLongPath(dlg, path, RestoreText::kPathTooLong, kRestoreCaptionError)) return;
    gJobSettings.sourcePath[0] = '\0';
    EnableItem(dlg, IDC_RESTORE_RUN, false);
    if (path[0] == '\0') return;
    if (!SystemPlatform().FileExists(path)) {
        ShowError(dlg, kRestoreFileMissing);
        return;
    }
    std::strcpy(gJobSettings.sourcePath, path);
    ShowFileTitle(dlg, IDC_RESTORE_MANIFEST_NAME, path);
    Preview(dlg);
}

void OnRun(HWND dlg) {
    pauseMilliseconds = static_cast<int32_t>(LoadLevel[gLoadBox.GetSelection()].pauseMilliseconds);
    gJobDialog.Attach(dlg);
    gJobSettings.dialog = &gJobDialog;
    if (gJobSettings.sourcePath[0] == '\0') {
        ShowError(dlg, kRestoreNoFileName);
        return;
    }
    if (MessageBoxA(dlg, kRestoreConfirm, kRestoreCaptionConfirm, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    EnableItem(dlg, IDC_RESTORE_ABORT, true);
    gLauncher.Start(RestoreLauncher);
}

void OnAbort(HWND dlg) {
    EnableItem(dlg, IDC_RESTORE_ABORT, false);
    RequestCancel();
}

INT_PTR CALLBACK RestoreDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInit(dlg);
        return FALSE;  // FALSE: the system sets no focus
    case WM_COMMAND:
        // A notification of the combo box re-applies its selection; with none, item 0.
        if (lp && reinterpret_cast<HWND>(lp) == gLoadBox.window) gLoadBox.Select(gLoadBox.GetSelection());
        switch (LOWORD(wp)) {
        case IDC_RESTORE_RUN: OnRun(dlg); return FALSE;
        case IDC_RESTORE_CANCEL: gLauncher.EndDialogUnlessRunning(dlg); return TRUE;  // the only TRUE
        case IDC_RESTORE_PICK: OnPick(dlg); return FALSE;
        case IDC_RESTORE_HELP:
            MessageBoxA(dlg, kRestoreHelpText, kRestoreCaptionHelp, MB_ICONINFORMATION);
            return FALSE;
        case IDC_RESTORE_ABORT: OnAbort(dlg); return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

void OpenRestoreDialog(HWND owner) {
    DialogBoxParamA(programInstance, "FAILE_LINK", owner, RestoreDialogProc, 0);
}
