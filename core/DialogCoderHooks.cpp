// Coder hooks of a job.
#include "core/DialogCoderHooks.h"

#include "core/JobDialog.h"

// Connects the coder's plain function hooks to a job dialog: the constructor stores `this` as
// their context, and the static callbacks cast it back to reach the dialog. A null dialog leaves
// both callbacks null, so neither gets to dereference it.
DialogCoderHooks::DialogCoderHooks(JobDialog* dialog, int progressControl, Platform& platform,
                                   uint32_t pauseMilliseconds, int (*keepRunning)())
    : dialog_(dialog),
      progressControl_(progressControl),
      hooks_{platform,
             pauseMilliseconds,
             keepRunning,
             this,
             dialog ? &DialogCoderHooks::ShowProgress : nullptr,
             dialog ? &DialogCoderHooks::ShowDump : nullptr} {}

void DialogCoderHooks::ShowProgress(void* context, const char* text) {
    auto* self = static_cast<DialogCoderHooks*>(context);
    self->dialog_->SetText(self->progressControl_, text);
}

void DialogCoderHooks::ShowDump(void* context, const char* templateName, const char* dumpText) {
    static_cast<DialogCoderHooks*>(context)->dialog_->ShowDump(templateName, dumpText);
}
