// quenlo info MANIFEST: what a set holds, from its manifest, and whether its
// pieces lie complete beside it.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checksum/SetChecksums.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "core/JobSettings.h"
#include "core/PathHelpers.h"
#include "core/SetPaths.h"
#include "manifest/ManifestFile.h"
#include "manifest/SetCheck.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"

namespace {

// Whether the set has a checksum file (.SFV) beside its manifest, and whether
// it is the set's. A set without one restores as every set did before.
void PrintChecksums(Platform& platform, const char* manifestPath, const ManifestContents& contents) {
    SetChecksums sums = LoadSetChecksums(platform, manifestPath, contents.sourceName.c_str(), contents.storedLength,
                                         contents.compressedFlag, contents.pieceNames);
    std::string name = ConsoleName(sums.path.substr(sums.path.rfind('\\') + 1).c_str());
    switch (sums.state) {
    case ChecksumState::Fits:
        std::printf("checksums:  yes, %s (CRC-32 of every piece and of the restored file)\n", name.c_str());
        break;
    case ChecksumState::None:
        std::printf("checksums:  no\n");
        break;
    case ChecksumState::OtherSet:
        std::printf("checksums:  %s does not belong to this manifest: not used\n", name.c_str());
        break;
    case ChecksumState::Unreadable:
        std::printf("checksums:  %s cannot be read: not used\n", name.c_str());
        break;
    }
}

// Exit 0 when the manifest reads and every piece lies beside it with the
// stored length in total: the set can be restored. 1 otherwise.
int RunInfo(const std::string& hostPath) {
    Platform& platform = SystemPlatform();
    char manifestPath[kTextSize] = {};
    if (BindHostPath(kManifestDrive, hostPath, manifestPath) != HostBinding::Bound) {
        PrintError(ConsoleText(kInfoCannotOpen));
        return kExitFailure;
    }
    FilePtr manifest(platform.OpenStream(manifestPath, "rb"));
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
    PrintNameLine(stdout, contents.sourceName.c_str());
    std::printf("length:     %llu\n", static_cast<unsigned long long>(contents.storedLength));
    std::printf("compressed: %s\n", contents.compressedFlag == 1 ? "yes" : "no");
    std::printf("pieces:     %zu\n", contents.pieceNames.size());
    PrintChecksums(platform, manifestPath, contents);
    SetCheck check = CheckSet(contents, directory.c_str(), platform);
    for (size_t i = 0; i < check.pieces.size(); ++i) {
        const PieceCheck& piece = check.pieces[i];
        std::printf("  %s", ConsoleName(contents.pieceNames[i].c_str()).c_str());
        if (piece.state == PieceState::Outside) {
            std::printf("  outside the manifest's directory\n");
        } else if (piece.state == PieceState::Missing) {
            std::printf("  missing\n");
        } else {
            std::printf("  %lld bytes\n", static_cast<long long>(piece.length));
        }
    }
    if (check.allFound && check.lengthsMatch) {
        std::printf("total:      %llu bytes, as stored: complete\n", static_cast<unsigned long long>(check.total));
        return kExitSuccess;
    }
    std::printf("total:      %llu bytes of %llu stored: %s\n", static_cast<unsigned long long>(check.total),
                static_cast<unsigned long long>(contents.storedLength),
                check.allFound ? "the lengths differ" : "not every piece can be read");
    return kExitFailure;
}

const CommandRegistration registration(30, [](CLI::App& app) {
    auto* command = app.add_subcommand("info", ConsoleText(kHelpInfo));
    auto path = std::make_shared<std::string>();
    command->add_option("MANIFEST", *path, ConsoleText(kHelpInfoManifest))->required();
    return std::function<int()>([path] { return RunInfo(*path); });
});

}  // namespace
