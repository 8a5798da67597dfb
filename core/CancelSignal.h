// The cancel signal and the busy flag of the running job.
#pragma once

#include <atomic>
#include <cstdint>

struct PlatformEvent;

// Manual-reset, created non-signalled at start-up. Signalled: a stop was
// requested or no job runs. Non-signalled: a job may run.
extern PlatformEvent* CancelEvent;

// Creates CancelEvent (once, at start-up).
void CreateCancelEvent();

// Signals CancelEvent when it is not signalled yet and returns 1; otherwise 0.
int RequestCancel();

// 1 while CancelEvent is not signalled, else 0.
int IsJobRunning();

// 1 while a job runs; read by the session guard on the user-interface thread.
extern std::atomic<int32_t> BusyFlag;

// Set by the session guard once it is installed on the main window.
extern bool guardInstalled;

// Stores `busy` into BusyFlag and returns it; without the guard stores
// nothing and returns 0.
int SetBusy(int busy);

// The job signals as an engine is handed them by whoever starts it: the cancel
// test it polls, the busy flag it sets and the stop request of its finish
// routine. The program's own are below; a test may hand in others.
struct JobSignals {
    int (*keepRunning)();      // 1 while the job may go on (IsJobRunning)
    int (*setBusy)(int busy);  // SetBusy
    int (*requestCancel)();    // RequestCancel
};

// IsJobRunning, SetBusy and RequestCancel on CancelEvent and BusyFlag.
extern const JobSignals kProgramJobSignals;
