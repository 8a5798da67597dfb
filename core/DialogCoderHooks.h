// Coder hooks of a job: the compression engine's progress texts go to one
// control of the job dialog, its dump to the dialog's dump window.
#pragma once

#include <cstdint>

#include "lzss/CoderHooks.h"

class JobDialog;
class Platform;

class DialogCoderHooks {
public:
    // Texts to control `progressControl` of `dialog`; a null dialog gets
    // neither texts nor dumps. `keepRunning` is the job's cancel test.
    DialogCoderHooks(JobDialog* dialog, int progressControl, Platform& platform, uint32_t pauseMilliseconds,
                     int (*keepRunning)());
    DialogCoderHooks(const DialogCoderHooks&) = delete;
    DialogCoderHooks& operator=(const DialogCoderHooks&) = delete;

    operator const CoderHooks&() const { return hooks_; }

    // Shows the run's data to `see` (CoderHooks::seeData).
    void SeeData(void (*see)(void* dataContext, const uint8_t* bytes, size_t count), void* dataContext) {
        hooks_.seeData = see;
        hooks_.dataContext = dataContext;
    }

private:
    static void ShowProgress(void* context, const char* text);
    static void ShowDump(void* context, const char* templateName, const char* dumpText);

    JobDialog* dialog_;
    int progressControl_;
    CoderHooks hooks_;
};
