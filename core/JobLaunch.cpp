// Launching and finishing a job.
#include "core/JobLaunch.h"

#include "core/CancelSignal.h"
#include "core/JobDialog.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"
#include "resources/resource.h"

namespace {

JobThreadProc gSplitWorker = nullptr;
JobThreadProc gRestoreWorker = nullptr;

void Launch(JobThread& worker, JobThreadProc proc) {
    ResetSignal(CancelEvent);
    worker.settings = &gJobSettings;
    if (proc) worker.Start(proc);
    worker.WaitAndClose();
}

}  // namespace

void SetJobWorkers(JobThreadProc splitWorker, JobThreadProc restoreWorker) {
    gSplitWorker = splitWorker;
    gRestoreWorker = restoreWorker;
}

void SplitLauncher(JobThread*) {
    Launch(splitWorkerThread, gSplitWorker);
}

void RestoreLauncher(JobThread*) {
    Launch(restoreWorkerThread, gRestoreWorker);
}

void FinishSplitJob(JobDialog& dialog) {
    dialog.Enable(IDC_SPLIT_RUN, true);
    dialog.Enable(IDC_SPLIT_CANCEL, true);
    dialog.Enable(IDC_SPLIT_PICK_SOURCE, true);
    dialog.Enable(IDC_SPLIT_PICK_TARGET, true);
    dialog.Repaint();
    dialog.Enable(IDC_SPLIT_MEDIA, true);
    SetBusy(0);
    dialog.Enable(IDC_SPLIT_LOAD, true);
    RequestCancel();
    // Split disables the abort button after the cancel signal, restore before the repaint.
    dialog.Enable(IDC_SPLIT_ABORT, false);
    dialog.End();
}

void FinishRestoreJob(JobDialog& dialog) {
    dialog.Enable(IDC_RESTORE_RUN, true);
    dialog.Enable(IDC_RESTORE_CANCEL, true);
    dialog.Enable(IDC_RESTORE_PICK, true);
    dialog.Enable(IDC_RESTORE_ABORT, false);
    dialog.Repaint();
    dialog.Enable(IDC_RESTORE_LOAD, true);
    SetBusy(0);
    RequestCancel();
    dialog.End();
}
