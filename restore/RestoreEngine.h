// Restore engine: joins the pieces of a set and restores its file beside the
// manifest.
#pragma once

#include <cstdint>

struct JobSettings;
struct JobSignals;
class JobDialog;
class Platform;

// One restore job. settings.sourcePath is the manifest (a Windows path); the
// pieces are read from the manifest's directory, joined in the temporary
// directory, and the file named by the manifest is restored into the
// manifest's directory: expanded when the set is compressed, moved otherwise.
// Every file is opened through `platform`; `pause` is slept before each piece,
// and signals.keepRunning is polled for the abort button. Every ending, success
// or not, reports in `dialog` and ends through FinishRestoreJob exactly once.
// Returns 1 when the job ended with its success message, otherwise 0.
int RunRestoreJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
                  const JobSignals& signals);
