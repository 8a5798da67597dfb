// The finish routine of the split job.
#include "core/CancelSignal.h"
#include "core/JobDialog.h"
#include "resources/resource.h"
#include "split/SplitLaunch.h"

void FinishSplitJob(JobDialog& dialog, const JobSignals& signals) {
    dialog.Enable(IDC_SPLIT_RUN, true);
    dialog.Enable(IDC_SPLIT_CANCEL, true);
    dialog.Enable(IDC_SPLIT_PICK_SOURCE, true);
    dialog.Enable(IDC_SPLIT_PICK_TARGET, true);
    dialog.Repaint();
    dialog.Enable(IDC_SPLIT_MEDIA, true);
    signals.setBusy(0);
    dialog.Enable(IDC_SPLIT_LOAD, true);
    signals.requestCancel();
    // Split disables the abort button after the cancel signal, restore before the repaint.
    dialog.Enable(IDC_SPLIT_ABORT, false);
    dialog.End();
}
