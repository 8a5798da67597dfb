// Launching a job.
#include "core/JobLaunch.h"

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"

// Resets the stop signal before the worker starts, as its cancel test would otherwise fail at
// once.
void LaunchJobWorker(JobThread& workerThread, JobThreadProc worker) {
    ResetSignal(CancelEvent);
    workerThread.settings = &gJobSettings;
    if (worker) workerThread.Start(worker);
    workerThread.WaitAndClose();
}
