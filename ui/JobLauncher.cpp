// Job launcher of a job dialog.
#include "ui/JobLauncher.h"

bool JobLauncher::IsRunning() const {
    // A zero timeout polls the thread without blocking the caller.
    return thread_ && WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT;
}

void JobLauncher::Start(JobThreadProc launcher) {
    if (thread_) CloseHandle(thread_);
    thread_ = nullptr;
    // A failed start leaves thread_ null, so IsRunning() is false and the dialog can still be
    // closed.
    if (launcherThread.Start(launcher)) thread_ = OpenThread(SYNCHRONIZE, FALSE, launcherThread.threadId);
}

void JobLauncher::EndDialogUnlessRunning(HWND dialog) const {
    if (!IsRunning()) EndDialog(dialog, 0);
}
