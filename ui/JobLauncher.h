// Job launcher of a job dialog: starts the job on the shared launcher thread
// and tells whether it still runs.
#pragma once

#include <windows.h>

#include "core/JobThread.h"

class JobLauncher {
public:
    // The job runs while its launcher thread lives: the launcher ends after
    // the worker, and the worker ends the dialog as its last step.
    bool IsRunning() const;
    // Starts `launcher` on launcherThread and keeps a handle to wait on.
    void Start(JobThreadProc launcher);
    // Command 2 (Esc, the close box, Alt+F4) arrives even while "取り消し" is
    // disabled: it ends `dialog` only when no job runs, since the job's finish
    // routine ends the dialog itself.
    void EndDialogUnlessRunning(HWND dialog) const;

private:
    HANDLE thread_ = nullptr;  // null before the first "実行"
};
