// Restore job on the job framework: its worker thread, its launcher and its
// finish routine.
#pragma once

#include "core/JobThread.h"

class JobDialog;
struct JobSignals;

// The record of the restore worker's thread.
extern JobThread restoreWorkerThread;

// Thread procedure of the restore worker: runs RunRestoreJob on
// self->settings with the dialog in gJobSettings.dialog, the system's
// platform, pauseMilliseconds and the program's cancel event and busy flag.
void RestoreWorker(JobThread* self);

// Thread procedure of the launcher thread: starts RestoreWorker on
// restoreWorkerThread (LaunchJobWorker). Ignores its argument.
void RestoreLauncher(JobThread* self);

// The last step of every ending of a restore job, on the worker thread: gives
// the dialog's controls back, clears the busy flag, requests the cancel
// signal, ends the dialog.
void FinishRestoreJob(JobDialog& dialog, const JobSignals& signals);
