// Engine dumps: what the handlers of the guarded steps show and write.
#pragma once

struct CoderHooks;

// The handler of a failed first read: the dump file "Quenlo.dump" with
// `text` and no buffer, then the window in the dump window of `hooks`.
void DumpFirstReadFailure(const CoderHooks& hooks, const char* text);

// The handler of every other guarded step: both pool blocks into their dump
// files, then the window in the dump window of `hooks` (the coder waits
// until the user closes it). The caller has brought the engine state up to
// date first.
void DumpEngineState(const CoderHooks& hooks);
