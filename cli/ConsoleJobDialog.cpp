// Console job dialog: the job dialog operations on a terminal.
#include "cli/ConsoleJobDialog.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "core/CancelSignal.h"
#include "core/DialogConstants.h"
#include "platform/posix/Codepage.h"
#include "resources/resource.h"

const ConsoleLayout kSplitConsoleLayout = {IDC_SPLIT_STATUS, IDC_SPLIT_INFO, IDC_SPLIT_ABORT};
const ConsoleLayout kRestoreConsoleLayout = {IDC_RESTORE_STATUS, IDC_RESTORE_INFO, IDC_RESTORE_ABORT};

namespace {

// Rapid updates of one line (the encoder reports every thousand tokens) are
// coalesced: within this interval only the last text of a run is printed.
constexpr long long kCoalesceMs = 1000;
constexpr long long kRedrawMs = 50;

// Read by the Ctrl-C handler: Ctrl-C stands for the abort button only while
// the engine has that button enabled (the move phase cannot be aborted).
std::atomic<bool> gAbortEnabled{false};

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Display columns of a UTF-8 text: wide (CJK, full-width) characters take two,
// half-width katakana one.
int Columns(const std::string& utf8) {
    int columns = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = c;
        size_t length = 1;
        if (c >= 0xF0) { length = 4; cp = c & 0x07; }
        else if (c >= 0xE0) { length = 3; cp = c & 0x0F; }
        else if (c >= 0xC0) { length = 2; cp = c & 0x1F; }
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                    (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                    (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                    (cp >= 0xFFE0 && cp <= 0xFFE6);
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

// The first characters of a UTF-8 text that fit into `limit` columns.
std::string FitColumns(const std::string& utf8, int limit) {
    std::string out;
    int used = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::string one = utf8.substr(i, length);
        int width = Columns(one);
        if (used + width > limit) break;
        out += one;
        used += width;
        i += length;
    }
    return out;
}

// Multi-line texts (the encoder's progress) become one line.
std::string OneLine(const std::string& cp932) {
    std::string utf8 = ConsoleText(cp932.c_str());
    for (char& c : utf8) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return utf8;
}

// A message box text as lines without their trailing blanks (the program's
// texts pad their lines for the box), and without trailing empty lines.
std::string Trimmed(const char* cp932) {
    std::string utf8 = ConsoleText(cp932);
    std::string out;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        out += line + "\n";
        start = end + 1;
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

int TerminalColumns(FILE* out) {
    struct winsize size;
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

bool Detect(int forced, FILE* stream) {
    if (forced >= 0) return forced != 0;
    return stream && isatty(fileno(stream));
}

// The answer a line typed at the prompt gives, or 0 when it names no button.
int AnswerOf(std::string line, unsigned buttons) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    line = start == std::string::npos ? "" : line.substr(start);
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (line == "c" || line == "cancel") return kIdCancel;
    if (buttons == kMbRetryCancel && (line == "r" || line == "retry")) return kIdRetry;
    if (buttons == kMbOkCancel && (line == "o" || line == "ok" || line == "y" || line == "yes")) return kIdOk;
    return 0;
}

// What the Ctrl-C handler writes, made before it is installed: a signal
// handler may only write().
std::string gAbortingText;
std::string gNotNowText;

std::atomic<bool> gAbortRequested{false};

void OnInterrupt(int) {
    // As the abort button, which disables itself when pressed: a second
    // Ctrl-C only says again that the abort is under way.
    if (gAbortEnabled.exchange(false) || gAbortRequested.load()) {
        RequestCancel();
        gAbortRequested.store(true);
        (void)!write(STDERR_FILENO, gAbortingText.data(), gAbortingText.size());
    } else {
        (void)!write(STDERR_FILENO, gNotNowText.data(), gNotNowText.size());
    }
}

}  // namespace

ConsoleJobDialog::ConsoleJobDialog(ConsoleOptions options)
    : options_(std::move(options)),
      redraw_(Detect(options_.outputIsTerminal, options_.out)),
      askTerminal_(Detect(options_.inputIsTerminal, options_.in)) {}

void ConsoleJobDialog::SetText(int id, const char* text) {
    std::lock_guard<std::mutex> guard(lock_);
    std::string value = text ? text : "";
    texts_[id] = value;
    if (id != options_.layout.statusId && id != options_.layout.infoId) return;
    if (options_.quiet) return;
    long long now = NowMs();
    if (redraw_) {
        if (now - lastDrawMs_ >= kRedrawMs) DrawLine();
        return;
    }
    if (pendingId_ != 0 && pendingId_ != id) FlushPending();
    if (lastPrintedId_ == id && now - lastPrintMs_ < kCoalesceMs) {
        // A rapid run of one kind of text (the encoder's progress) shows its
        // first and its last; a text of another kind shows the one before it
        // (the folder a piece was found in, set just after the first guess).
        if (pendingId_ == id && !SameTextKind(pendingText_.c_str(), value.c_str())) FlushPending();
        pendingId_ = id;
        pendingText_ = value;
        return;
    }
    pendingId_ = 0;
    PrintPlain(id, value);
}

bool ConsoleJobDialog::IsChecked(int id) {
    auto it = options_.checked.find(id);
    return it != options_.checked.end() && it->second;
}

void ConsoleJobDialog::Enable(int id, bool on) {
    if (id == options_.layout.abortId) gAbortEnabled.store(on);
}

void ConsoleJobDialog::Repaint() {}

void ConsoleJobDialog::Progress(ProgressOp op, int value) {
    std::lock_guard<std::mutex> guard(lock_);
    switch (op) {
    case ProgressOp::SetPosition: position_ = value; break;
    case ProgressOp::SetRange: range_ = value; position_ = 0; break;
    case ProgressOp::Advance: position_ += value; break;
    }
    // PBM_DELTAPOS stops at the end of the range.
    if (range_ > 0 && position_ > range_) position_ = range_;
    if (position_ < 0) position_ = 0;
    FlushPending();
    if (redraw_ && !options_.quiet && NowMs() - lastDrawMs_ >= kRedrawMs) DrawLine();
}

int ConsoleJobDialog::Message(const char* text, const char* caption, unsigned flags) {
    std::lock_guard<std::mutex> guard(lock_);
    FlushPending();
    ClearLine();
    unsigned buttons = flags & 0x0F;
    unsigned icon = flags & 0xF0;
    bool question = buttons == kMbOkCancel || buttons == kMbRetryCancel;
    // Errors, warnings and questions go to stderr under the program's name;
    // the other boxes (the success message, the compression result) are results.
    // The split shows a file it cannot open in a box without an icon: its
    // caption says it is an error.
    bool openError = caption && std::strcmp(caption, SharedText::kCaptionFileOpenError) == 0;
    bool toErr = question || icon == kMbIconError || icon == kMbIconWarning || openError;
    FILE* stream = toErr ? options_.err : options_.out;
    bool shown = toErr || !options_.quiet;
    if (shown) {
        std::string line = std::string(toErr ? "quenlo: " : "") + "[" + Trimmed(caption) + "] " + Trimmed(text) + "\n";
        std::fputs(line.c_str(), stream);
        std::fflush(stream);
    }

    int answer = kIdOk;
    if (question) {
        if (askTerminal_) {
            answer = Ask(stream, buttons == kMbOkCancel ? kAskOkCancel : kAskRetryCancel, buttons);
        } else {
            answer = (buttons == kMbOkCancel && options_.assumeYes) ? kIdOk : kIdCancel;
            PrintText(stream, kAnsweredWithoutTerminal);
            PrintLine(stream, answer == kIdOk ? kAnswerOk : kAnswerCancel);
        }
    } else if (buttons != kMbOk) {
        answer = kIdCancel;  // no other box is shown by the engines
    }
    successShown_ = options_.successText && text && std::strcmp(text, options_.successText) == 0;
    std::fflush(stream);
    if (redraw_ && lineShown_) DrawLine();
    return answer;
}

int ConsoleJobDialog::Ask(FILE* stream, const char* choices, unsigned buttons) {
    for (;;) {
        PrintText(stream, choices);
        std::fflush(stream);
        char buffer[256];
        if (!std::fgets(buffer, sizeof buffer, options_.in)) {
            // End of input: nobody is left to answer, so the job is not continued.
            std::fputc('\n', stream);
            PrintLine(stream, kAnswerCancel);
            return kIdCancel;
        }
        int answer = AnswerOf(buffer, buttons);
        if (answer != 0) return answer;
    }
}

bool ConsoleJobDialog::AskLine(const char* text, const char* caption, std::string* line) {
    std::lock_guard<std::mutex> guard(lock_);
    FlushPending();
    ClearLine();
    // A question, as the message boxes that ask: on stderr under the program's name.
    FILE* stream = options_.err;
    std::string shown = "quenlo: [" + Trimmed(caption) + "] " + Trimmed(text) + "\n> ";
    std::fputs(shown.c_str(), stream);
    std::fflush(stream);
    char buffer[1024];
    bool read = std::fgets(buffer, sizeof buffer, options_.in) != nullptr;
    if (read) {
        *line = buffer;
        while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
    } else {
        std::fputc('\n', stream);
    }
    if (redraw_ && lineShown_) DrawLine();
    return read;
}

void ConsoleJobDialog::ShowDump(const char* templateName, const char* dumpText) {
    std::lock_guard<std::mutex> guard(lock_);
    FlushPending();
    ClearLine();
    // A dump reports a fault of the engine: stderr, line by line in the
    // user's language (only its banner has a twin).
    std::string shown = "quenlo: [" + ConsoleName(templateName) + "]\n";
    std::string text = dumpText ? dumpText : "";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        shown += ConsoleText(line.c_str()) + "\n";
        start = end + 1;
    }
    std::fputs(shown.c_str(), options_.err);
    std::fflush(options_.err);
}

void ConsoleJobDialog::End() {
    std::lock_guard<std::mutex> guard(lock_);
    FlushPending();
    if (redraw_ && lineShown_) {
        DrawLine();
        std::fputc('\n', options_.out);
        lineShown_ = false;
    }
    std::fflush(options_.out);
    ended_ = true;
}

bool ConsoleJobDialog::Succeeded() const {
    std::lock_guard<std::mutex> guard(lock_);
    return ended_ && successShown_;
}

bool ConsoleJobDialog::Ended() const {
    std::lock_guard<std::mutex> guard(lock_);
    return ended_;
}

std::string ConsoleJobDialog::TextOf(int id) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

void ConsoleJobDialog::FlushPending() {
    if (pendingId_ == 0) return;
    int id = pendingId_;
    pendingId_ = 0;
    PrintPlain(id, pendingText_);
}

void ConsoleJobDialog::PrintPlain(int id, const std::string& text) {
    std::string line = OneLine(text) + "\n";
    std::fputs(line.c_str(), options_.out);
    std::fflush(options_.out);
    lastPrintedId_ = id;
    lastPrintMs_ = NowMs();
}

void ConsoleJobDialog::DrawLine() {
    std::string line = OneLine(texts_[options_.layout.statusId]);
    std::string info = OneLine(texts_[options_.layout.infoId]);
    if (!info.empty()) line += "  " + info;
    std::string bar;
    if (range_ > 0) {
        constexpr int kBarWidth = 20;
        int filled = static_cast<int>(static_cast<long long>(position_) * kBarWidth / range_);
        bar = " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " +
              std::to_string(position_) + "/" + std::to_string(range_);
    }
    int room = TerminalColumns(options_.out) - 1 - static_cast<int>(bar.size());
    std::string shown = FitColumns(line, room > 0 ? room : 0) + bar;
    std::fputs("\r\033[K", options_.out);
    std::fputs(shown.c_str(), options_.out);
    std::fflush(options_.out);
    lineShown_ = true;
    lastDrawMs_ = NowMs();
}

void ConsoleJobDialog::ClearLine() {
    if (!redraw_ || !lineShown_) return;
    std::fputs("\r\033[K", options_.out);
    // What follows may go to stderr, which is not buffered: the line must be
    // gone from the terminal first.
    std::fflush(options_.out);
}

int RunConsoleJob(JobThreadProc launcher, ConsoleJobDialog& dialog, bool abortEnabledAtStart) {
    gAbortingText = "\nquenlo: " + ConsoleText(kAbortRequested) + "\n";
    gNotNowText = "\nquenlo: " + ConsoleText(kCannotAbortNow) + "\n";
    gAbortRequested.store(false);
    gAbortEnabled.store(abortEnabledAtStart);
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous);

    launcherThread.Start(launcher);
    launcherThread.WaitAndClose();

    sigaction(SIGINT, &previous, nullptr);
    gAbortEnabled.store(false);
    return dialog.Succeeded() ? kExitSuccess : kExitFailure;
}
