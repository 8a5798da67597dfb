// Job threads.
#include "core/JobThread.h"

#include "platform/Platform.h"

JobThread launcherThread;
JobThread splitWorkerThread;
JobThread restoreWorkerThread;

namespace {

void RunJobThread(void* argument) {
    auto* self = static_cast<JobThread*>(argument);
    self->procedure(self);
}

}  // namespace

bool JobThread::Start(JobThreadProc proc) {
    procedure = proc;
    threadHandle = StartThread(RunJobThread, this, &threadId);
    return threadHandle != nullptr;
}

void JobThread::WaitAndClose() {
    JoinThread(threadHandle);
    threadHandle = nullptr;
}
