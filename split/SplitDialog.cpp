// Split dialog "MENU_QUENLO": collects the file to cut, the manifest, the
// medium, the load and the compression choices, and starts the split job.
#include "split/SplitDialog.h"

#include <commdlg.h>

#include <cstring>

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "split/SplitDialogTexts.h"
#include "split/SplitLaunch.h"
#include "split/SplitTexts.h"
#include "ui/ComboBoxControl.h"
#include "ui/DialogItems.h"
#include "ui/FilePicker.h"
#include "ui/JobLauncher.h"
#include "ui/MainWindow.h"
#include "ui/PickedPath.h"
#include "ui/Win32JobDialog.h"

namespace {

// These globals carry the dialog's state between messages: the boxes are filled at WM_INITDIALOG
// and read when the job starts. Choices gather in gJobSettings, which the pick handlers fill with
// the two paths and OnRun completes before it starts the launcher. The job then works through
// gJobDialog, so that object has to outlive the handler that attached it.
ComboBoxControl gMediaBox;  // 1005
ComboBoxControl gLoadBox;   // 1023
Win32JobDialog gJobDialog;  // what the engine drives
JobLauncher gLauncher;      // this dialog's job

// Box positions serve later as indexes into MediaSize and LoadLevel, so both boxes must keep their
// table's order and the labels must be unique. With position 1 selected, the engine takes
// MediaSize[1].pieceSize.
void OnInit(HWND dlg) {
    ClearJobSettings(&gJobSettings);
    gMediaBox.Attach(dlg, IDC_SPLIT_MEDIA);
    for (const MediaChoice& media : MediaSize) gMediaBox.AddUnique(media.label);
    gMediaBox.Select(gMediaBox.Find(MediaSize[kDefaultMediaIndex].label));
    gLoadBox.Attach(dlg, IDC_SPLIT_LOAD);
    for (const LoadChoice& load : LoadLevel) gLoadBox.AddUnique(load.label);
    gLoadBox.Select(gLoadBox.Find(LoadLevel[kDefaultLoadIndex].label));
    pauseMilliseconds = 0;
    SetItemText(dlg, IDC_SPLIT_SOURCE_NAME, kSplitPleaseChoose);
    SetItemText(dlg, IDC_SPLIT_TARGET_NAME, kSplitPleaseChoose);
    CheckDlgButton(dlg, IDC_SPLIT_COMPRESS, BST_CHECKED);
    // Stays disabled until TakeChoice finds both paths set.
    EnableItem(dlg, IDC_SPLIT_RUN, false);
    EnableItem(dlg, IDC_SPLIT_ABORT, false);
}

// The compression boxes are not copied here: the engine asks the dialog for their state when it
// reaches that phase.
void OnRun(HWND dlg) {
    gJobSettings.mediaIndex = gMediaBox.GetSelection();
    pauseMilliseconds = static_cast<int32_t>(LoadLevel[gLoadBox.GetSelection()].pauseMilliseconds);
    gJobDialog.Attach(dlg);
    // Set before Start, because the job reports through this pointer.
    gJobSettings.dialog = &gJobDialog;
    // Backs up the disabled run button: an empty path never reaches the engine from here.
    if (gJobSettings.sourcePath[0] == '\0' || gJobSettings.targetPath[0] == '\0') {
        MessageBoxA(dlg, kSplitNoFileName, kSplitCaptionError, MB_ICONERROR);
        return;
    }
    if (MessageBoxA(dlg, kSplitConfirm, kSplitCaptionConfirm, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    gLauncher.Start(SplitLauncher);
}

// A path too long for the job is refused with the message the split engine
// gives for the same fault.
bool RefuseLongPath(HWND dlg, const char* path) {
    // Four arguments select the shared helper rather than this two-argument overload, so this is
    // no recursion.
    return RefuseLongPath(dlg, path, kPathTooLong, kSplitCaptionError);
}

// Shows the chosen file's title in `labelId`; enables "実行" when the other path is set too.
void TakeChoice(HWND dlg, const char* path, char* field, int labelId, const char* otherField) {
    // strcpy has no bound of its own, so callers must pass the path through RefuseLongPath first.
    std::strcpy(field, path);
    ShowFileTitle(dlg, labelId, path);
    // This never disables the button; callers do that beforehand. If the target was picked first,
    // picking the source enables it.
    if (otherField[0] != '\0') EnableItem(dlg, IDC_SPLIT_RUN, true);
}

// Cancelling the picker, a path that is too long or a missing file all return before anything is
// cleared, so the earlier choice survives.
void OnPickSource(HWND dlg) {
    ReadyPicker(kSplitDefaultExtension, kSplitSourceFilters);
    char path[kPickerPathSize] = {};
    if (!PickFileToOpen(&gFilePicker, dlg, OFN_HIDEREADONLY, path)) return;
    if (RefuseLongPath(dlg, path)) return;
    if (!SystemPlatform().FileExists(path)) {
        MessageBoxA(dlg, kSplitFileMissing, kSplitCaptionError, MB_ICONERROR);
        return;
    }
    gJobSettings.sourcePath[0] = '\0';
    SetItemText(dlg, IDC_SPLIT_SOURCE_NAME, kSplitPleaseChoose);
    EnableItem(dlg, IDC_SPLIT_RUN, false);
    if (path[0] == '\0') return;
    TakeChoice(dlg, path, gJobSettings.sourcePath, IDC_SPLIT_SOURCE_NAME, gJobSettings.targetPath);
}

// Unlike the source, the target need not exist yet. If it does, the engine asks before replacing
// that set.
void OnPickTarget(HWND dlg) {
    ReadyPicker(kSplitDefaultExtension, kSplitTargetFilters);
    char path[kPickerPathSize] = {};
    if (!PickFileToSave(&gFilePicker, dlg, OFN_HIDEREADONLY, path)) return;
    if (RefuseLongPath(dlg, path)) return;
    gJobSettings.targetPath[0] = '\0';
    SetItemText(dlg, IDC_SPLIT_TARGET_NAME, kSplitPleaseChoose);
    EnableItem(dlg, IDC_SPLIT_RUN, false);
    if (path[0] == '\0') return;
    TakeChoice(dlg, path, gJobSettings.targetPath, IDC_SPLIT_TARGET_NAME, gJobSettings.sourcePath);
}

// The fast choice affects compression alone: the engine's encoder pause is 0 with it and 2
// without. Clearing compression therefore clears it too, and ticking compression again enables the
// box without restoring its tick.
void OnCompressClicked(HWND dlg) {
    if (IsDlgButtonChecked(dlg, IDC_SPLIT_COMPRESS) != BST_UNCHECKED) {
        EnableItem(dlg, IDC_SPLIT_FAST, true);
        return;
    }
    CheckDlgButton(dlg, IDC_SPLIT_FAST, BST_UNCHECKED);
    EnableItem(dlg, IDC_SPLIT_FAST, false);
}

// Disabling comes first, so the button cannot be pressed twice. The request merely raises the
// signal; the job notices it at its next check, cleans up and ends the dialog itself.
void OnAbort(HWND dlg) {
    EnableItem(dlg, IDC_SPLIT_ABORT, false);
    RequestCancel();
}

INT_PTR CALLBACK SplitDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInit(dlg);
        return FALSE;  // FALSE: the system sets no focus
    case WM_COMMAND:
        // A notification of either combo box re-applies its selection; with none, item 0.
        if (lp && reinterpret_cast<HWND>(lp) == gMediaBox.window) gMediaBox.Select(gMediaBox.GetSelection());
        if (lp && reinterpret_cast<HWND>(lp) == gLoadBox.window) gLoadBox.Select(gLoadBox.GetSelection());
        switch (LOWORD(wp)) {
        case IDC_SPLIT_RUN: OnRun(dlg); return FALSE;
        case IDC_SPLIT_CANCEL: gLauncher.EndDialogUnlessRunning(dlg); return TRUE;  // the only TRUE
        case IDC_SPLIT_HELP:
            MessageBoxA(dlg, kSplitHelpText, kSplitCaptionHelp, MB_ICONINFORMATION);
            return FALSE;
        case IDC_SPLIT_ABORT: OnAbort(dlg); return FALSE;
        case IDC_SPLIT_PICK_SOURCE: OnPickSource(dlg); return FALSE;
        case IDC_SPLIT_PICK_TARGET: OnPickTarget(dlg); return FALSE;
        case IDC_SPLIT_COMPRESS: OnCompressClicked(dlg); return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

// WM_INITDIALOG resets the shared state, so choices from an earlier opening do not carry over.
void OpenSplitDialog(HWND owner) {
    DialogBoxParamA(programInstance, "MENU_QUENLO", owner, SplitDialogProc, 0);
}
