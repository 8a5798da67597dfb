// Coder hooks: what the encoder and the decoder are given by their caller to
// report, to be stopped, to pause and to open their dump files.
//
// The coder knows no dialog and no control: its caller decides where a
// progress text and a dump window go. The keep-running test is polled once
// per token of the encoder, so it is a plain function pointer: a job hands in
// its cancel test itself, which costs one call as before.
#pragma once

#include <cstddef>
#include <cstdint>

class Platform;

struct CoderHooks {
    Platform& platform;          // opens the dump files and pauses
    uint32_t pauseMilliseconds;  // slept after each progress text of the encoder; 0: none
    int (*keepRunning)();        // 0 stops the encoder at the top of a token; never null
    void* context;               // handed to the two hooks below
    // Shows a progress text; null: no texts are made.
    void (*showProgress)(void* context, const char* text);
    // Shows `dumpText` in the modal dump window `templateName` and returns
    // when the user has closed it; null: no dump window.
    void (*showDump)(void* context, const char* templateName, const char* dumpText);
    // Sees the run's data once, in order, block by block: the encoder's input
    // as it is read, the decoder's output as it is written (the last block
    // when the bit stream is closed). A caller takes a checksum this way
    // without reading a file again. Null: nobody looks.
    void (*seeData)(void* dataContext, const uint8_t* bytes, size_t count) = nullptr;
    void* dataContext = nullptr;
};

// A keep-running test that never stops a run.
int CoderAlwaysRuns();

// Hooks for a run nobody watches: no texts, no dump window, no pause, never
// stopped; dump files through `platform`.
inline CoderHooks QuietCoderHooks(Platform& platform) {
    return CoderHooks{platform, 0, CoderAlwaysRuns, nullptr, nullptr, nullptr};
}
