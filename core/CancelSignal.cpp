// The cancel signal and the busy flag of the running job.
#include "core/CancelSignal.h"

#include "platform/Platform.h"

// A single manual-reset event answers both whether a job may go on and whether a stop was
// requested; BusyFlag is kept apart from it and changes only once the guard is installed.
PlatformEvent* CancelEvent = nullptr;
std::atomic<int32_t> BusyFlag{0};
bool guardInstalled = false;

void CreateCancelEvent() {
    if (!CancelEvent) CancelEvent = CreateManualResetEvent();
}

int RequestCancel() {
    if (IsEventSignalled(CancelEvent)) return 0;
    SignalEvent(CancelEvent);
    return 1;
}

int IsJobRunning() {
    return IsEventSignalled(CancelEvent) ? 0 : 1;
}

int SetBusy(int busy) {
    if (!guardInstalled) return 0;
    BusyFlag.store(busy);
    return busy;
}

const JobSignals kProgramJobSignals = {IsJobRunning, SetBusy, RequestCancel};
