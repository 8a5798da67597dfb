// quenlo restore MANIFEST: joins a set's pieces, found beside the manifest or
// in the folders given, and restores its file beside the manifest or into the
// folder given, on the console job dialog.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "cli/JobOptions.h"
#include "cli/PiecePrompt.h"
#include "core/JobSettings.h"
#include "restore/RestoreLaunch.h"
#include "restore/RestorePlaces.h"
#include "restore/RestoreTexts.h"

namespace {

struct RestoreOptions {
    std::string manifest;
    std::string output;               // --output DIR
    std::vector<std::string> pieces;  // --pieces DIR, in the order given
    std::string load = "none";
    bool yes = false;
    bool strict = false;
    bool quiet = false;
};

// Binds --output and every --pieces folder to a drive of its own.
bool BindPlaces(const RestoreOptions& options, RestorePlaces* places) {
    if (!options.output.empty() && !BindHostFolder(kOutputDrive, options.output, &places->outputFolder)) {
        PrintError(ConsoleFormat(kNoSuchDirectoryFormat, options.output.c_str()));
        return false;
    }
    for (const std::string& folder : options.pieces) {
        std::string windowsPath;
        switch (BindPieceFolder(folder, &windowsPath)) {
        case FolderBinding::Bound: places->pieceFolders.push_back(windowsPath); break;
        case FolderBinding::NotAFolder: PrintError(ConsoleFormat(kNoSuchDirectoryFormat, folder.c_str())); return false;
        case FolderBinding::NoDriveLeft: PrintError(ConsoleText(kNoDriveForFolder)); return false;
        }
    }
    return true;
}

int RunRestore(const RestoreOptions& options) {
    // The engine sees the manifest as "T:\NAME.MKD" on a drive bound to its directory.
    ClearJobSettings(&gJobSettings);
    if (!BindJobPath(kManifestDrive, options.manifest, gJobSettings.sourcePath, RestoreText::kPathTooLong)) {
        return kExitFailure;
    }
    RestorePlaces places;
    if (!BindPlaces(options, &places)) return kExitFailure;
    // A checksum file that does not fit the set is reported on stderr; the
    // restore goes on without it, or with --strict it fails.
    gJobSettings.staleChecksums = options.strict ? StaleChecksums::Fail : StaleChecksums::Warn;

    ConsoleOptions console;
    console.layout = kRestoreConsoleLayout;
    console.assumeYes = options.yes;
    console.quiet = options.quiet;
    console.successText = RestoreText::kSuccess;
    ConsoleJobDialog dialog(console);

    // A piece found nowhere is asked for when someone can answer, else named.
    ConsolePieceQuestion question(dialog, isatty(STDIN_FILENO) != 0);
    places.question = &question;

    gJobSettings.dialog = &dialog;
    pauseMilliseconds = LoadPause(options.load);
    gRestorePlaces = places;

    int status = RunConsoleJob(RestoreLauncher, dialog, true);
    gRestorePlaces = RestorePlaces();
    gJobSettings.dialog = nullptr;
    if (status == kExitSuccess && !options.output.empty() && !options.quiet) {
        std::printf("%s\n", ConsoleFormat(kRestoredIntoFormat, options.output.c_str()).c_str());
    }
    return status;
}

const CommandRegistration registration(20, [](CLI::App& app) {
    auto* command = app.add_subcommand("restore", ConsoleText(kHelpRestore));
    auto options = std::make_shared<RestoreOptions>();
    command->add_option("MANIFEST", options->manifest, ConsoleText(kHelpRestoreManifest))->required();
    command->add_option("--output", options->output, ConsoleText(kHelpOutput))->type_name("DIR");
    // Each --pieces takes one folder; the folders of repeated ones are kept in order.
    command->add_option("--pieces", options->pieces, ConsoleText(kHelpPieces))
        ->type_name("DIR")
        ->take_all()
        ->expected(1)
        ->allow_extra_args(false);
    AddLoadOption(command, &options->load);
    command->add_flag("--yes", options->yes, ConsoleText(kHelpRestoreYes));
    command->add_flag("--strict", options->strict, ConsoleText(kHelpStrict));
    command->add_flag("--quiet", options->quiet, ConsoleText(kHelpQuiet));
    return std::function<int()>([options] { return RunRestore(*options); });
});

}  // namespace
