// Launching and finishing a job: the launcher threads and the finish routines.
#pragma once

#include "core/JobThread.h"

class JobDialog;

// The workers the launchers start. The split and restore engines register
// theirs at start-up; a launcher without a worker behaves as if the worker
// thread could not be created: its wait returns at once.
void SetJobWorkers(JobThreadProc splitWorker, JobThreadProc restoreWorker);

// Thread procedures of the launcher thread: reset CancelEvent, start the
// worker with gJobSettings, wait for it. They ignore their argument.
void SplitLauncher(JobThread* self);
void RestoreLauncher(JobThread* self);

// The last step of every ending of a job, on the worker thread: restore the
// dialog's controls, clear the busy flag, signal the cancel event, end the dialog.
void FinishSplitJob(JobDialog& dialog);
void FinishRestoreJob(JobDialog& dialog);
