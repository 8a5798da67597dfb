// The finish routine of the restore job.
#include "core/CancelSignal.h"
#include "core/JobDialog.h"
#include "resources/resource.h"
#include "restore/RestoreLaunch.h"

// Puts the restore dialog's controls back to idle, then updates the job signals, and ends the
// dialog only after its last control was touched.
void FinishRestoreJob(JobDialog& dialog, const JobSignals& signals) {
    dialog.Enable(IDC_RESTORE_RUN, true);
    dialog.Enable(IDC_RESTORE_CANCEL, true);
    dialog.Enable(IDC_RESTORE_PICK, true);
    dialog.Enable(IDC_RESTORE_ABORT, false);
    dialog.Repaint();
    dialog.Enable(IDC_RESTORE_LOAD, true);
    signals.setBusy(0);
    // Raised on every call, not just after an abort: nothing here tests how the job ended.
    signals.requestCancel();
    dialog.End();
}
