// quenlo restore MANIFEST: joins a set's pieces and restores its file beside
// the manifest, on the console job dialog.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "core/CancelSignal.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "platform/posix/DriveTable.h"
#include "restore/RestoreEngine.h"
#include "restore/RestoreTexts.h"
#include "split/SplitEngine.h"

namespace {

// The drive the manifest's directory is bound to: the engine sees "S:\NAME.MKD".
constexpr char kManifestDrive = 'S';

// --load names, in the order of LoadLevel; "none" takes no pause.
const std::map<std::string, int> kLoadChoices = {
    {"lowest", 0}, {"low", 1}, {"normal", 2}, {"high", 3}, {"highest", 4}, {"none", -1},
};

struct RestoreOptions {
    std::string manifest;
    std::string load = "normal";
    bool yes = false;
};

int RunRestore(const RestoreOptions& options) {
    std::string manifestPath;
    if (!BindHostFile(kManifestDrive, options.manifest, &manifestPath)) {
        PrintLine(stderr, RestoreText::kManifestCannotOpen);
        return kExitFailure;
    }
    // The settings hold 255 characters; a longer name is refused, never cut short.
    if (manifestPath.size() > kTextSize - 1) {
        PrintLine(stderr, RestoreText::kPathTooLong);
        return kExitFailure;
    }

    ConsoleOptions console;
    console.layout = kRestoreConsoleLayout;
    console.assumeYes = options.yes;
    console.successText = RestoreText::kSuccess;
    ConsoleJobDialog dialog(console);

    ClearJobSettings(&gJobSettings);
    std::memcpy(gJobSettings.sourcePath, manifestPath.c_str(), manifestPath.size() + 1);
    gJobSettings.dialog = &dialog;
    int load = kLoadChoices.at(options.load);
    pauseMilliseconds = load < 0 ? 0 : static_cast<int32_t>(LoadLevel[load].pauseMilliseconds);

    CreateCancelEvent();
    SetJobWorkers(SplitWorker, RestoreWorker);
    return RunConsoleJob(RestoreLauncher, dialog);
}

const CommandRegistration registration(20, [](CLI::App& app) {
    auto* command = app.add_subcommand("restore", "Join the pieces of a set and restore its file beside the manifest");
    auto options = std::make_shared<RestoreOptions>();
    command->add_option("MANIFEST", options->manifest, "The manifest (.MKD) of the set")->required();
    command->add_option("--load", options->load, "Pause between pieces: lowest|low|normal|high|highest|none")
        ->check(CLI::IsMember({"lowest", "low", "normal", "high", "highest", "none"}));
    command->add_flag("--yes", options->yes, "Without a terminal, answer OK to the overwrite question");
    return std::function<int()>([options] { return RunRestore(*options); });
});

}  // namespace
