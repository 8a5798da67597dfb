// quenlo restore MANIFEST: joins a set's pieces and restores its file beside
// the manifest, on the console job dialog.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "restore/RestoreTexts.h"

namespace {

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
    // The pieces lie in the directory before the first '.' of the manifest's
    // path; without one the engine would find no directory (and no room).
    std::string manifestName = options.manifest.substr(options.manifest.find_last_of('/') + 1);
    if (manifestName.find('.') == std::string::npos) {
        std::fprintf(stderr, "quenlo: %s: the manifest needs an extension, such as .MKD\n", options.manifest.c_str());
        return kExitUsage;
    }
    // The engine sees the manifest as "T:\NAME.MKD" on a drive bound to its directory.
    ClearJobSettings(&gJobSettings);
    switch (BindHostPath(kManifestDrive, options.manifest, gJobSettings.sourcePath)) {
    case HostBinding::Bound: break;
    case HostBinding::TooLong: PrintLine(stderr, RestoreText::kPathTooLong); return kExitFailure;
    case HostBinding::NoCp932Name:
        std::fprintf(stderr, "quenlo: %s: the name has no code page 932 form\n", options.manifest.c_str());
        return kExitFailure;
    }

    ConsoleOptions console;
    console.layout = kRestoreConsoleLayout;
    console.assumeYes = options.yes;
    console.successText = RestoreText::kSuccess;
    ConsoleJobDialog dialog(console);

    gJobSettings.dialog = &dialog;
    int load = kLoadChoices.at(options.load);
    pauseMilliseconds = load < 0 ? 0 : static_cast<int32_t>(LoadLevel[load].pauseMilliseconds);

    int status = RunConsoleJob(RestoreLauncher, dialog);
    gJobSettings.dialog = nullptr;
    return status;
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
