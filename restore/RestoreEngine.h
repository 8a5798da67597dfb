// Restore engine: joins the pieces of a set and restores its file beside the
// manifest.
#pragma once

#include <cstdint>

#include "restore/RestorePlaces.h"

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
// `places` may add folders to look in for pieces, a question for a piece
// found nowhere, and a folder to restore into (restore/RestorePlaces.h).
// Returns 1 when the job ended with its success message, otherwise 0.
int RunRestoreJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
                  const JobSignals& signals, const RestorePlaces& places = RestorePlaces());
