// Console job dialog: the job dialog operations on a terminal, for the
// command-line front end.
//
// Every text is shown in the user's language, with host paths in place of
// the drives the command line bound (ConsoleText).
//
// The status and information lines and the progress bar are one line redrawn
// in place when the output is a terminal, and plain lines otherwise. Check
// boxes report what the command line chose. Message boxes are printed in
// UTF-8; a question is answered at the terminal (stdin), and without one a
// confirmation is answered OK only under --yes and a Retry/Cancel prompt is
// answered Cancel.
#pragma once

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "core/JobDialog.h"
#include "core/JobThread.h"

// Which controls of the job's dialog are its status line, its information
// line and its abort button.
struct ConsoleLayout {
    int statusId;
    int infoId;
    int abortId;
};
extern const ConsoleLayout kSplitConsoleLayout;
extern const ConsoleLayout kRestoreConsoleLayout;

struct ConsoleOptions {
    ConsoleLayout layout;
    std::map<int, bool> checked;     // what IsChecked reports; absent ids are unticked
    bool assumeYes = false;          // --yes: answer OK to a confirmation without a terminal
    const char* successText = nullptr;  // the job's success message (code page 932)
    bool quiet = false;              // --quiet: only errors, warnings and questions are printed
    FILE* out = stdout;              // status lines and result messages
    FILE* err = stderr;              // errors, warnings, questions and dumps
    FILE* in = stdin;
    // -1: ask isatty; 0 or 1 force it (tests).
    int outputIsTerminal = -1;
    int inputIsTerminal = -1;
};

class ConsoleJobDialog : public JobDialog {
public:
    explicit ConsoleJobDialog(ConsoleOptions options);

    void SetText(int id, const char* text) override;
    bool IsChecked(int id) override;
    void Enable(int id, bool on) override;
    void Repaint() override;
    void Progress(ProgressOp op, int value) override;
    int Message(const char* text, const char* caption, unsigned flags) override;
    void ShowDump(const char* templateName, const char* dumpText) override;
    void End() override;

    // True when the dialog was ended and the last message box it showed was
    // the success message: the only ending the front end reports with 0.
    bool Succeeded() const;
    bool Ended() const;
    // The last text set on a control (code page 932), empty when none.
    std::string TextOf(int id) const;

    // A question that takes a typed line (the restore's question for a
    // missing piece): shows `text` under `caption` (code page 932) as a
    // message box is shown and reads one line from the input into `*line`
    // (as typed, without its line end). False at the end of the input.
    bool AskLine(const char* text, const char* caption, std::string* line);

private:
    void FlushPending();
    void PrintPlain(int id, const std::string& text);
    void DrawLine();
    void ClearLine();
    int Ask(FILE* stream, const char* choices, unsigned buttons);

    ConsoleOptions options_;
    bool redraw_;      // output is a terminal: one line drawn in place
    bool askTerminal_; // input is a terminal: questions are asked
    mutable std::mutex lock_;
    std::map<int, std::string> texts_;
    int pendingId_ = 0;            // plain output: a text held back to coalesce rapid updates
    std::string pendingText_;
    int lastPrintedId_ = 0;
    long long lastPrintMs_ = 0;
    bool lineShown_ = false;
    long long lastDrawMs_ = 0;
    int position_ = 0;
    int range_ = 0;
    bool ended_ = false;
    bool successShown_ = false;
};

// Runs one job as the program does: starts `launcher` (SplitLauncher or
// RestoreLauncher) on the launcher thread and waits for it, with Ctrl-C
// mapped to the abort button while that button is enabled: from the start
// when `abortEnabledAtStart` (the restore dialog enables it before it starts
// its launcher), otherwise once the engine enables it. The caller has
// filled gJobSettings (dialog included) and pauseMilliseconds, and called
// CreateCancelEvent. Returns kExitSuccess when the dialog Succeeded(),
// otherwise kExitFailure.
int RunConsoleJob(JobThreadProc launcher, ConsoleJobDialog& dialog, bool abortEnabledAtStart);
