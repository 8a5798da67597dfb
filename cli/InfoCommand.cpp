// quenlo info MANIFEST: what a set holds, from its manifest, and whether its
// pieces lie complete beside it.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "core/JobSettings.h"
#include "core/PathHelpers.h"
#include "core/SetPaths.h"
#include "platform/Platform.h"
#include "restore/NameCheck.h"
#include "split/ManifestFile.h"

namespace {

struct FileCloser {
    void operator()(FILE* file) const {
        if (file) std::fclose(file);
    }
};

// Exit 0 when the manifest reads and every piece lies beside it with the
// stored length in total: the set can be restored. 1 otherwise.
int RunInfo(const std::string& hostPath) {
    Platform& platform = SystemPlatform();
    char manifestPath[kTextSize] = {};
    if (BindHostPath(kManifestDrive, hostPath, manifestPath) != HostBinding::Bound) {
        PrintError(ConsoleText(kInfoCannotOpen));
        return kExitFailure;
    }
    std::unique_ptr<FILE, FileCloser> manifest(platform.OpenStream(manifestPath, "rb"));
    if (!manifest) {
        PrintError(ConsoleText(kInfoCannotOpen));
        return kExitFailure;
    }
    ManifestContents contents;
    ManifestResult result = ReadWholeManifest(manifest.get(), &contents);
    manifest.reset();
    if (result != ManifestResult::Complete) {
        PrintError(ConsoleText(kInfoDamaged));
        return kExitFailure;
    }
    // The pieces lie beside the manifest (the command line binds its
    // folder to a drive of its own, so no earlier rule's folder differs).
    const std::string directory = FolderOf(manifestPath);

    std::printf("source:     ");
    PrintNameLine(stdout, contents.table[0].targetPath);
    std::printf("length:     %llu\n", static_cast<unsigned long long>(contents.storedLength));
    std::printf("compressed: %s\n", contents.compressedFlag == 1 ? "yes" : "no");
    std::printf("pieces:     %zu\n", contents.table.size() - 1);
    bool complete = true;
    uint64_t total = 0;
    for (size_t i = 1; i < contents.table.size(); ++i) {
        const char* piece = contents.table[i].pieceName;
        std::printf("  %s", ConsoleName(piece).c_str());
        std::string path = directory + piece;
        if (!StaysInsideDirectory(piece)) {
            std::printf("  outside the manifest's directory\n");
            complete = false;
        } else if (!platform.FileExists(path.c_str())) {
            std::printf("  missing\n");
            complete = false;
        } else {
            int64_t length = FileLength(path.c_str(), platform);
            std::printf("  %lld bytes\n", static_cast<long long>(length));
            total += static_cast<uint64_t>(length);
        }
    }
    if (complete && total == contents.storedLength) {
        std::printf("total:      %llu bytes, as stored: complete\n", static_cast<unsigned long long>(total));
        return kExitSuccess;
    }
    std::printf("total:      %llu bytes of %llu stored: %s\n", static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(contents.storedLength),
                complete ? "the lengths differ" : "not every piece can be read");
    return kExitFailure;
}

const CommandRegistration registration(30, [](CLI::App& app) {
    auto* command = app.add_subcommand("info", ConsoleText(kHelpInfo));
    auto path = std::make_shared<std::string>();
    command->add_option("MANIFEST", *path, ConsoleText(kHelpInfoManifest))->required();
    return std::function<int()>([path] { return RunInfo(*path); });
});

}  // namespace
