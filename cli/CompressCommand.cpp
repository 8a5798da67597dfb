// quenlo compress INPUT OUTPUT and quenlo expand INPUT OUTPUT: the compression
// engine on its own, on host files. compress writes exactly the stream the
// split engine writes to its compressed work file; expand writes the
// expansion and fails on a stream that ends before its end marker.
//
// The result goes to a work file beside OUTPUT and replaces OUTPUT only when
// the run is complete, so a failure never leaves a partial OUTPUT behind nor
// destroys a file that was there.
#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "lzss/BitStream.h"
#include "lzss/Decoder.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "platform/posix/DriveTable.h"

namespace {

constexpr char kInputDrive = 'S';   // the directory of INPUT
constexpr char kOutputDrive = 'T';  // the directory of OUTPUT
constexpr char kWorkSuffix[] = ".~$$$";

// Texts of these two commands.
constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません...";                      // cannot open the file
constexpr char kSameFile[] = "入力と出力が同じﾌｧｲﾙです...";                     // input and output are one file
constexpr char kReadFailed[] = "ファイルの読込みに失敗しました...";            // reading the file failed
constexpr char kWriteFailed[] = "ﾌｧｲﾙが書込めません...";                       // cannot write the file
constexpr char kCutShort[] = "圧縮ﾃﾞｰﾀが途中で終わっています...";             // the stream ends before its end marker
constexpr char kNoMemory[] = "作業用のﾒﾓﾘｰを確保できません...";               // cannot allocate working memory
constexpr char kAborted[] = "処理放棄が押されました...";                       // abort was pressed
constexpr char kFailed[] = "異常終了しました...";                               // ended abnormally

struct FileOptions {
    std::string input;
    std::string output;
    bool progress = false;
};

// Paths of one run as the engine sees them.
struct RunPaths {
    std::string input;   // S:\NAME
    std::string output;  // T:\NAME
    std::string work;    // T:\NAME.~$$$
};

int Fail(const char* text, int status = kExitFailure) {
    PrintLine(stderr, text);
    return status;
}

// Only a regular file is an input: a directory opens, then fails to read.
bool RegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Binds the two host paths to drives. Returns kExitSuccess or the status to exit with.
int BindPaths(const FileOptions& options, RunPaths* paths) {
    if (SameFile(options.input, options.output)) return Fail(kSameFile, kExitUsage);
    if (!RegularFile(options.input)) return Fail(kCannotOpen);
    if (!BindHostFile(kInputDrive, options.input, &paths->input)) return Fail(kCannotOpen);
    if (!BindHostFile(kOutputDrive, options.output, &paths->output)) return Fail(kCannotOpen);
    paths->work = paths->output + kWorkSuffix;
    return kExitSuccess;
}

// Moves the complete work file over OUTPUT; removes it on any other ending.
int Finish(const RunPaths& paths, const char* failure) {
    Platform& platform = SystemPlatform();
    if (!failure && !platform.MoveReplacing(paths.work.c_str(), paths.output.c_str())) failure = kWriteFailed;
    if (failure) {
        platform.RemoveFile(paths.work.c_str());
        return Fail(failure);
    }
    return kExitSuccess;
}

std::unique_ptr<ConsoleJobDialog> ProgressDialog(bool wanted, const ConsoleLayout& layout) {
    if (!wanted) return nullptr;
    ConsoleOptions console;
    console.layout = layout;
    console.out = stderr;  // stdout stays free for the caller
    return std::make_unique<ConsoleJobDialog>(console);
}

void RequestAbort(int) {
    RequestCancel();
}

const char* EncodeFailure(EncodeResult result, bool closed) {
    switch (result) {
    case EncodeResult::Completed: return closed ? nullptr : kWriteFailed;
    case EncodeResult::Aborted: return kAborted;
    case EncodeResult::NoPools: return kNoMemory;
    case EncodeResult::WriteFailed: return kWriteFailed;
    case EncodeResult::HandlerRan: break;
    }
    return kFailed;
}

const char* DecodeFailure(DecodeResult result, bool closed) {
    switch (result) {
    case DecodeResult::Completed: return closed ? nullptr : kWriteFailed;
    case DecodeResult::Truncated: return kCutShort;
    case DecodeResult::NoPools: return kNoMemory;
    case DecodeResult::WriteFailed: return kWriteFailed;
    case DecodeResult::HandlerRan: break;
    }
    return kFailed;
}

int RunCompress(const FileOptions& options) {
    RunPaths paths;
    if (int status = BindPaths(options, &paths)) return status;
    FILE* source = SystemPlatform().OpenStream(paths.input.c_str(), "rb");
    if (!source) return Fail(kCannotOpen);
    BitStream* bits = OpenBitWriter(paths.work.c_str());
    if (!bits) {
        std::fclose(source);
        return Fail(kCannotOpen);
    }
    auto dialog = ProgressDialog(options.progress, kSplitConsoleLayout);
    gJobSettings.dialog = dialog.get();
    CreateCancelEvent();
    ResetSignal(CancelEvent);
    auto previous = std::signal(SIGINT, RequestAbort);  // Ctrl-C is the abort button

    EncodeResult result = EncodeToBitStream(source, bits, 0);
    bool closed = CloseBitWriter(bits);
    bool readError = std::ferror(source) != 0;
    std::fclose(source);
    std::signal(SIGINT, previous);
    if (dialog) dialog->End();
    gJobSettings.dialog = nullptr;
    const char* failure = EncodeFailure(result, closed);
    if (result == EncodeResult::HandlerRan && readError) failure = kReadFailed;
    return Finish(paths, failure);
}

int RunExpand(const FileOptions& options) {
    RunPaths paths;
    if (int status = BindPaths(options, &paths)) return status;
    BitStream* bits = OpenBitReader(paths.input.c_str());
    if (!bits) return Fail(kCannotOpen);
    FILE* destination = SystemPlatform().OpenStream(paths.work.c_str(), "wb");
    if (!destination) {
        CloseBitReader(bits);
        return Fail(kCannotOpen);
    }
    auto dialog = ProgressDialog(options.progress, kRestoreConsoleLayout);
    gJobSettings.dialog = dialog.get();

    DecodeResult result = DecodeFromBitStream(bits, destination);
    bool readError = std::ferror(bits->stream) != 0;
    bool closed = CloseBitReader(bits);
    if (std::fclose(destination) != 0) closed = false;
    if (dialog) dialog->End();
    gJobSettings.dialog = nullptr;
    const char* failure = DecodeFailure(result, closed);
    if (readError && result != DecodeResult::Completed) failure = kReadFailed;
    return Finish(paths, failure);
}

void AddFileOptions(CLI::App* command, FileOptions* options, const char* inputHelp, const char* outputHelp) {
    command->add_option("INPUT", options->input, inputHelp)->required();
    command->add_option("OUTPUT", options->output, outputHelp)->required();
    command->add_flag("--progress", options->progress, "Show the engine's progress texts (on stderr)");
}

const CommandRegistration compressRegistration(40, [](CLI::App& app) {
    auto* command = app.add_subcommand("compress", "Compress a file into the program's compressed stream");
    auto options = std::make_shared<FileOptions>();
    AddFileOptions(command, options.get(), "The file to compress", "The compressed stream to write");
    return std::function<int()>([options] { return RunCompress(*options); });
});

const CommandRegistration expandRegistration(41, [](CLI::App& app) {
    auto* command = app.add_subcommand("expand", "Expand a compressed stream back into its file");
    auto options = std::make_shared<FileOptions>();
    AddFileOptions(command, options.get(), "The compressed stream", "The file to write");
    return std::function<int()>([options] { return RunExpand(*options); });
});

}  // namespace
