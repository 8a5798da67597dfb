// Restore engine: joins the pieces of a set and restores its file beside the
// manifest.
#pragma once

#include <cstdint>

struct JobSettings;
struct JobThread;
class JobDialog;
class Platform;

// Thread procedure of the restore worker (started by RestoreLauncher): runs
// RunRestoreJob on self->settings with the dialog in gJobSettings.dialog, the
// system platform and pauseMilliseconds.
void RestoreWorker(JobThread* self);

// One restore job. settings.sourcePath is the manifest (a Windows path); the
// pieces are read from the manifest's directory, joined in the temporary
// directory, and the file named by the manifest is restored into the
// manifest's directory: expanded when the set is compressed, moved otherwise.
// `pause` is slept before each piece. Every ending, success or not, reports in
// `dialog` and ends through FinishRestoreJob exactly once.
// Returns 1 when the job ended with its success message, otherwise 0.
int RunRestoreJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause);
