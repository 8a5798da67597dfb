// Split job on the job framework: its worker thread, its launcher and its
// finish routine.
#pragma once

#include "core/JobThread.h"

class JobDialog;
struct JobSignals;

// The record of the split worker's thread.
extern JobThread splitWorkerThread;

// Thread procedure of the split worker: runs the job of self->settings on the
// dialog in gJobSettings.dialog with the system's platform, pauseMilliseconds
// and the program's cancel event and busy flag.
void SplitWorker(JobThread* self);

// Thread procedure of the launcher thread: starts SplitWorker on
// splitWorkerThread (LaunchJobWorker). Ignores its argument.
void SplitLauncher(JobThread* self);

// The last step of every ending of a split job, on the worker thread: gives
// the dialog's controls back, clears the busy flag, requests the cancel
// signal, ends the dialog.
void FinishSplitJob(JobDialog& dialog, const JobSignals& signals);
