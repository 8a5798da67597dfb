// Launching a job: the step every launcher thread takes, for any kind of job.
//
// A kind of job brings its own launcher (a JobThreadProc run on
// launcherThread), its worker's JobThread record and its finish routine; the
// launcher hands its worker to LaunchJobWorker.
#pragma once

#include "core/JobThread.h"

// Resets CancelEvent, starts `worker` on `workerThread` with gJobSettings as
// its settings and waits for it. A null worker behaves as a worker thread that
// could not be created: the wait returns at once.
void LaunchJobWorker(JobThread& workerThread, JobThreadProc worker);
