// quenlo restore MANIFEST: joins a set's pieces and restores its file beside
// the manifest, on the console job dialog.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "cli/JobOptions.h"
#include "core/JobSettings.h"
#include "restore/RestoreLaunch.h"
#include "restore/RestoreTexts.h"

namespace {

struct RestoreOptions {
    std::string manifest;
    std::string load = "none";
    bool yes = false;
    bool quiet = false;
};

int RunRestore(const RestoreOptions& options) {
    // Without a '.' the engine would find no directory for the pieces (and no room).
    if (!ManifestHasExtension(options.manifest)) return kExitUsage;
    // The engine sees the manifest as "T:\NAME.MKD" on a drive bound to its directory.
    ClearJobSettings(&gJobSettings);
    if (!BindJobPath(kManifestDrive, options.manifest, gJobSettings.sourcePath, RestoreText::kPathTooLong)) {
        return kExitFailure;
    }

    ConsoleOptions console;
    console.layout = kRestoreConsoleLayout;
    console.assumeYes = options.yes;
    console.quiet = options.quiet;
    console.successText = RestoreText::kSuccess;
    ConsoleJobDialog dialog(console);

    gJobSettings.dialog = &dialog;
    pauseMilliseconds = LoadPause(options.load);

    int status = RunConsoleJob(RestoreLauncher, dialog, true);
    gJobSettings.dialog = nullptr;
    return status;
}

const CommandRegistration registration(20, [](CLI::App& app) {
    auto* command = app.add_subcommand("restore", ConsoleText(kHelpRestore));
    auto options = std::make_shared<RestoreOptions>();
    command->add_option("MANIFEST", options->manifest, ConsoleText(kHelpRestoreManifest))->required();
    AddLoadOption(command, &options->load);
    command->add_flag("--yes", options->yes, ConsoleText(kHelpRestoreYes));
    command->add_flag("--quiet", options->quiet, ConsoleText(kHelpQuiet));
    return std::function<int()>([options] { return RunRestore(*options); });
});

}  // namespace
