// Engine dumps: what the handlers of the guarded steps show and write.
#pragma once

// The handler of a failed first read: the dump file "Quenlo.dump" with
// `text` and no buffer, then the window in the dump dialog.
void DumpFirstReadFailure(const char* text);

// The handler of every other guarded step: both pool blocks into their dump
// files, then the window in the dump dialog (the worker waits until the user
// closes it). The caller has brought the engine state up to date first.
void DumpEngineState();
