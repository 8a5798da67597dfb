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

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "core/CancelSignal.h"
#include "core/DialogCoderHooks.h"
#include "core/WorkFile.h"
#include "lzss/BitStream.h"
#include "lzss/Decoder.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "platform/posix/DriveTable.h"
#include "resources/resource.h"

namespace {

constexpr char kInputDrive = 'S';   // the directory of INPUT
constexpr char kOutputDrive = 'T';  // the directory of OUTPUT
constexpr char kWorkSuffix[] = ".~$$$";

struct FileOptions {
    std::string input;
    std::string output;
    bool progress = false;
};

// Paths of one run as the engine sees them.
struct RunPaths {
    std::string input;   // S:\NAME
    std::string output;  // T:\NAME
    std::string work;    // T:\NAME.~$$$ (or NAME.1.~$$$ when that name is taken), once created
};

int Fail(const char* text, int status = kExitFailure) {
    PrintError(ConsoleText(text));
    return status;
}

// A file that cannot be opened, named by the host path given.
int FailToOpen(const std::string& hostPath) {
    PrintError(ConsoleFormat(kCompressCannotOpenFormat, hostPath.c_str()));
    return kExitFailure;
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
    if (SameFile(options.input, options.output)) return Fail(kCompressSameFile, kExitUsage);
    if (!RegularFile(options.input)) return FailToOpen(options.input);
    if (!BindHostFile(kInputDrive, options.input, &paths->input)) return FailToOpen(options.input);
    if (!BindHostFile(kOutputDrive, options.output, &paths->output)) return FailToOpen(options.output);
    return kExitSuccess;
}

// Creates the work file beside OUTPUT under a name nothing held before.
FILE* CreateWork(RunPaths* paths) {
    return CreateWorkFileBeside(SystemPlatform(), paths->output, kWorkSuffix, &paths->work);
}

// Moves the complete work file over OUTPUT; removes it on any other ending.
int Finish(const RunPaths& paths, const char* failure) {
    Platform& platform = SystemPlatform();
    if (!failure && !platform.MoveReplacing(paths.work.c_str(), paths.output.c_str())) failure = kCompressWriteFailed;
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
    case EncodeResult::Completed: return closed ? nullptr : kCompressWriteFailed;
    case EncodeResult::Aborted: return kCompressAborted;
    case EncodeResult::NoPools: return kCompressNoMemory;
    case EncodeResult::WriteFailed: return kCompressWriteFailed;
    case EncodeResult::HandlerRan: break;
    }
    return kCompressFailed;
}

const char* DecodeFailure(DecodeResult result, bool closed) {
    switch (result) {
    case DecodeResult::Completed: return closed ? nullptr : kCompressWriteFailed;
    case DecodeResult::Truncated: return kCompressCutShort;
    case DecodeResult::TrailingData: return kCompressBroken;
    case DecodeResult::NoPools: return kCompressNoMemory;
    case DecodeResult::WriteFailed: return kCompressWriteFailed;
    case DecodeResult::HandlerRan: break;
    }
    return kCompressFailed;
}

int RunCompress(const FileOptions& options) {
    RunPaths paths;
    if (int status = BindPaths(options, &paths)) return status;
    FILE* source = SystemPlatform().OpenStream(paths.input.c_str(), "rb");
    if (!source) return FailToOpen(options.input);
    BitStream* bits = AttachBitStream(CreateWork(&paths));
    if (!bits) {
        std::fclose(source);
        if (!paths.work.empty()) SystemPlatform().RemoveFile(paths.work.c_str());
        return FailToOpen(options.output);
    }
    auto dialog = ProgressDialog(options.progress, kSplitConsoleLayout);
    CreateCancelEvent();
    ResetSignal(CancelEvent);
    auto previous = std::signal(SIGINT, RequestAbort);  // Ctrl-C is the abort button

    // The texts go where the split dialog shows them.
    DialogCoderHooks hooks(dialog.get(), IDC_SPLIT_INFO, SystemPlatform(), 0, IsJobRunning);
    EncodeResult result = EncodeToBitStream(source, bits, hooks);
    bool closed = CloseBitWriter(bits);
    bool readError = std::ferror(source) != 0;
    std::fclose(source);
    std::signal(SIGINT, previous);
    if (dialog) dialog->End();
    const char* failure = EncodeFailure(result, closed);
    if (result == EncodeResult::HandlerRan && readError) failure = kCompressReadFailed;
    return Finish(paths, failure);
}

int RunExpand(const FileOptions& options) {
    RunPaths paths;
    if (int status = BindPaths(options, &paths)) return status;
    BitStream* bits = OpenBitReader(SystemPlatform(), paths.input.c_str());
    if (!bits) return FailToOpen(options.input);
    FILE* destination = CreateWork(&paths);
    if (!destination) {
        CloseBitReader(bits);
        return FailToOpen(options.output);
    }
    auto dialog = ProgressDialog(options.progress, kRestoreConsoleLayout);

    // The texts go where the restore dialog shows them.
    DialogCoderHooks hooks(dialog.get(), IDC_RESTORE_INFO, SystemPlatform(), 0, IsJobRunning);
    DecodeResult result = DecodeFromBitStream(bits, destination, hooks);
    bool readError = std::ferror(bits->stream) != 0;
    bool closed = CloseBitReader(bits);
    if (std::fclose(destination) != 0) closed = false;
    if (dialog) dialog->End();
    const char* failure = DecodeFailure(result, closed);
    if (readError && result != DecodeResult::Completed) failure = kCompressReadFailed;
    return Finish(paths, failure);
}

void AddFileOptions(CLI::App* command, FileOptions* options, const char* inputHelp, const char* outputHelp) {
    command->add_option("INPUT", options->input, ConsoleText(inputHelp))->required();
    command->add_option("OUTPUT", options->output, ConsoleText(outputHelp))->required();
    command->add_flag("--progress", options->progress, ConsoleText(kHelpProgress));
}

const CommandRegistration compressRegistration(40, [](CLI::App& app) {
    auto* command = app.add_subcommand("compress", ConsoleText(kHelpCompress));
    auto options = std::make_shared<FileOptions>();
    AddFileOptions(command, options.get(), kHelpCompressInput, kHelpCompressOutput);
    return std::function<int()>([options] { return RunCompress(*options); });
});

const CommandRegistration expandRegistration(41, [](CLI::App& app) {
    auto* command = app.add_subcommand("expand", ConsoleText(kHelpExpand));
    auto options = std::make_shared<FileOptions>();
    AddFileOptions(command, options.get(), kHelpExpandInput, kHelpExpandOutput);
    return std::function<int()>([options] { return RunExpand(*options); });
});

}  // namespace
