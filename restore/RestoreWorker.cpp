// Restore worker: the thread procedure of the restore job and its launcher,
// on the system's platform.
#include "core/CancelSignal.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"
#include "restore/RestoreEngine.h"
#include "restore/RestoreLaunch.h"
#include "restore/RestorePlaces.h"

JobThread restoreWorkerThread;
RestorePlaces gRestorePlaces;

void RestoreWorker(JobThread* self) {
    JobDialog* dialog = gJobSettings.dialog;
    if (!dialog || !self->settings) return;  // no dialog to report in: the launcher's wait returns
    uint32_t pause = pauseMilliseconds > 0 ? static_cast<uint32_t>(pauseMilliseconds) : 0;
    RunRestoreJob(*self->settings, *dialog, SystemPlatform(), pause, kProgramJobSignals, gRestorePlaces);
}

void RestoreLauncher(JobThread*) {
    LaunchJobWorker(restoreWorkerThread, RestoreWorker);
}
