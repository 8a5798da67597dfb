// Job threads.
#include "core/JobThread.h"

#include "platform/Platform.h"

JobThread launcherThread;

namespace {

void RunJobThread(void* argument) {
    auto* self = static_cast<JobThread*>(argument);
    self->procedure(self);
}

}  // namespace

bool JobThread::Start(JobThreadProc proc) {
    // Nobody awaits the launcher's thread; by the next launch its job has
    // ended, so release it here rather than leak one thread per job.
    if (threadHandle) WaitAndClose();
    procedure = proc;
    threadHandle = StartThread(RunJobThread, this, &threadId);
    return threadHandle != nullptr;
}

void JobThread::WaitAndClose() {
    JoinThread(threadHandle);
    threadHandle = nullptr;
}
