// Job threads: the launcher and the workers, started and awaited through one
// small record. Each kind of job keeps the record of its own worker.
#pragma once

#include <cstdint>

struct JobSettings;
struct PlatformThread;
struct JobThread;

// A thread procedure receives the address of its own JobThread record.
using JobThreadProc = void (*)(JobThread* self);

struct JobThread {
    JobSettings* settings;         // set by a launcher before it starts a worker
    PlatformThread* threadHandle;  // the running thread; null when none
    uint32_t threadId;
    JobThreadProc procedure;       // what the thread runs

    // Starts `proc` on a new thread with this record as its argument.
    // Returns whether a thread was created.
    bool Start(JobThreadProc proc);
    // Waits for the thread without time-out and releases its handle.
    void WaitAndClose();
};

extern JobThread launcherThread;  // shared by the job dialogs
