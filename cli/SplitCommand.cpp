// quenlo split SOURCE MANIFEST: cuts a file into pieces beside its manifest,
// on the console job dialog.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "cli/JobOptions.h"
#include "cli/PieceSize.h"
#include "core/JobSettings.h"
#include "resources/resource.h"
#include "split/SplitLaunch.h"
#include "split/SplitTexts.h"

namespace {

// --media names, in the order of MediaSize.
const std::map<std::string, int> kMediaChoices = {
    {"720k", 0}, {"1.2m", 1}, {"1.44m", 2}, {"5m", 3}, {"10m", 4},
};

// The initial values are what RunSplit sees for options left out. The one for media has to be a
// key of kMediaChoices, because it is looked up there without a fallback.
struct SplitOptions {
    std::string source;
    std::string manifest;
    std::string media = "1.2m";
    std::string size;  // --size N[unit], instead of --media
    std::string load = "none";
    bool noCompress = false;
    bool noChecksums = false;
    bool fast = false;
    bool yes = false;
    bool quiet = false;
};

int RunSplit(const SplitOptions& options) {
    // This check and the next come before gJobSettings is touched, so a refused command line
    // leaves the job settings as they were.
    if (!ManifestHasExtension(options.manifest)) return kExitUsage;
    if (!HostDirectoryExists(options.manifest)) {
        PrintError(ConsoleFormat(kNoSuchDirectoryFormat, options.manifest.c_str()));
        return kExitFailure;
    }

    // Has to come before the bindings and assignments below, which fill the same global; clearing
    // later would wipe the paths.
    ClearJobSettings(&gJobSettings);
    if (!BindJobPath(kSourceDrive, options.source, gJobSettings.sourcePath, kPathTooLong)) return kExitFailure;
    if (!BindJobPath(kManifestDrive, options.manifest, gJobSettings.targetPath, kPathTooLong)) return kExitFailure;
    // at() throws for an unknown name. The IsMember list on --media and the default keep that from
    // happening, so a new medium has to be added both to the map and to that list. "1.44m" gives
    // index 2.
    gJobSettings.mediaIndex = kMediaChoices.at(options.media);
    // The set is written as for a medium; the manifest holds no piece size.
    if (!options.size.empty()) ParsePieceSize(options.size, &gJobSettings.pieceSize);
    gJobSettings.noChecksums = options.noChecksums ? 1 : 0;
    pauseMilliseconds = LoadPause(options.load);

    ConsoleOptions console;
    console.layout = kSplitConsoleLayout;
    // The option is worded as a negative and the checkbox as a positive, hence the inversion:
    // without --no-compress the box is checked.
    console.checked[IDC_SPLIT_COMPRESS] = !options.noCompress;
    // The encoder's short pauses belong to the load: without one there are none.
    console.checked[IDC_SPLIT_FAST] = options.fast || !LoadPauses(options.load);
    console.assumeYes = options.yes;
    console.quiet = options.quiet;
    console.successText = kSuccess;
    ConsoleJobDialog dialog(console);
    // The global points at a local object, so it is set just for the run of the job and cleared
    // before `dialog` goes out of scope.
    gJobSettings.dialog = &dialog;
    int status = RunConsoleJob(SplitLauncher, dialog, false);
    gJobSettings.dialog = nullptr;
    return status;
}

const CommandRegistration registration(10, [](CLI::App& app) {
    auto* command = app.add_subcommand("split", ConsoleText(kHelpSplit));
    // Shared because CLI11 writes into these fields during parsing, after this function has
    // returned. The returned callback holds a copy of the pointer and so keeps the fields alive
    // until RunSplit reads them.
    auto options = std::make_shared<SplitOptions>();
    command->add_option("SOURCE", options->source, ConsoleText(kHelpSplitSource))->required();
    command->add_option("MANIFEST", options->manifest, ConsoleText(kHelpSplitManifest))->required();
    // The option is kept so that --size can exclude it below. Only a --media really typed
    // conflicts with --size; its default value does not.
    CLI::Option* media = command->add_option("--media", options->media, ConsoleText(kHelpMedia))
        ->check(CLI::IsMember({"720k", "1.2m", "1.44m", "5m", "10m"}));
    command->add_option("--size", options->size, ConsoleText(kHelpSize))
        ->check(CLI::Validator(
            [](std::string& text) {
                uint32_t bytes = 0;
                // For a CLI11 validator an empty string means accepted and any other text is the
                // error. The parsed number is dropped and RunSplit parses the text again, which is
                // why it can ignore the result there. "1g" passes as 1,000,000,000; "5g" is
                // refused, being above 4,294,967,295.
                return ParsePieceSize(text, &bytes) ? std::string() : ConsoleFormat(kBadSizeFormat, text.c_str());
            },
            ""))
        ->type_name("N[k|m|g|KiB|MiB|GiB]")
        ->excludes(media);
    command->add_flag("--no-compress", options->noCompress, ConsoleText(kHelpNoCompress));
    command->add_flag("--no-checksums", options->noChecksums, ConsoleText(kHelpNoChecksums));
    AddLoadOption(command, &options->load);
    command->add_flag("--fast", options->fast, ConsoleText(kHelpFast));
    command->add_flag("--yes", options->yes, ConsoleText(kHelpSplitYes));
    command->add_flag("--quiet", options->quiet, ConsoleText(kHelpQuiet));
    return std::function<int()>([options] { return RunSplit(*options); });
});

}  // namespace
