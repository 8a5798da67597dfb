// quenlo split SOURCE MANIFEST: cuts a file into pieces beside its manifest,
// on the console job dialog.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/HostDrives.h"
#include "cli/JobOptions.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "resources/resource.h"
#include "split/SplitTexts.h"

namespace {

// --media names, in the order of MediaSize.
const std::map<std::string, int> kMediaChoices = {
    {"720k", 0}, {"1.2m", 1}, {"1.44m", 2}, {"5m", 3}, {"10m", 4},
};

struct SplitOptions {
    std::string source;
    std::string manifest;
    std::string media = "1.2m";
    std::string load = "normal";
    bool noCompress = false;
    bool fast = false;
    bool yes = false;
};

int RunSplit(const SplitOptions& options) {
    if (!ManifestHasExtension(options.manifest)) return kExitUsage;
    if (!HostDirectoryExists(options.manifest)) {
        std::fprintf(stderr, "quenlo: %s: no such directory\n", options.manifest.c_str());
        return kExitFailure;
    }

    ClearJobSettings(&gJobSettings);
    if (!BindJobPath(kSourceDrive, options.source, gJobSettings.sourcePath, kPathTooLong)) return kExitFailure;
    if (!BindJobPath(kManifestDrive, options.manifest, gJobSettings.targetPath, kPathTooLong)) return kExitFailure;
    gJobSettings.mediaIndex = kMediaChoices.at(options.media);
    pauseMilliseconds = LoadPause(options.load);

    ConsoleOptions console;
    console.layout = kSplitConsoleLayout;
    console.checked[IDC_SPLIT_COMPRESS] = !options.noCompress;
    console.checked[IDC_SPLIT_FAST] = options.fast;
    console.assumeYes = options.yes;
    console.successText = kSuccess;
    ConsoleJobDialog dialog(console);
    gJobSettings.dialog = &dialog;
    int status = RunConsoleJob(SplitLauncher, dialog);
    gJobSettings.dialog = nullptr;
    return status;
}

const CommandRegistration registration(10, [](CLI::App& app) {
    auto* command = app.add_subcommand("split", "Cut a file into pieces for removable media, with a manifest (.MKD)");
    auto options = std::make_shared<SplitOptions>();
    command->add_option("SOURCE", options->source, "The file to cut")->required();
    command->add_option("MANIFEST", options->manifest, "The manifest to create; the pieces go beside it")->required();
    command->add_option("--media", options->media, "Piece size: 720k|1.2m|1.44m|5m|10m (default 1.2m)")
        ->check(CLI::IsMember({"720k", "1.2m", "1.44m", "5m", "10m"}));
    command->add_flag("--no-compress", options->noCompress, "Cut the file as it is, without compressing it first");
    command->add_flag("--fast", options->fast, "Compress without the short pauses of the encoder");
    command->add_option("--load", options->load, "Pause between steps: lowest|low|normal|high|highest|none")
        ->check(CLI::IsMember({"lowest", "low", "normal", "high", "highest", "none"}));
    command->add_flag("--yes", options->yes, "Without a terminal, answer OK to a confirmation");
    return std::function<int()>([options] { return RunSplit(*options); });
});

}  // namespace
