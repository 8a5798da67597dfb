// quenlo info MANIFEST: what a set holds, from its manifest.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "split/ManifestFile.h"

namespace {

constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";          // cannot open the file
constexpr char kDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";  // the manifest is broken

int RunInfo(const std::string& manifestPath) {
    FILE* manifest = std::fopen(manifestPath.c_str(), "rb");
    if (!manifest) {
        PrintLine(stderr, kCannotOpen);
        return kExitFailure;
    }
    ManifestContents contents;
    ManifestResult result = ReadWholeManifest(manifest, &contents);
    std::fclose(manifest);
    if (result != ManifestResult::Complete) {
        PrintLine(stderr, kDamaged);
        return kExitFailure;
    }
    std::printf("source:     ");
    PrintLine(stdout, contents.table[0].targetPath);
    std::printf("length:     %llu\n", static_cast<unsigned long long>(contents.storedLength));
    std::printf("compressed: %s\n", contents.compressedFlag == 1 ? "yes" : "no");
    std::printf("pieces:     %zu\n", contents.table.size() - 1);
    for (size_t i = 1; i < contents.table.size(); ++i) {
        std::printf("  ");
        PrintLine(stdout, contents.table[i].pieceName);
    }
    return kExitSuccess;
}

const CommandRegistration registration(30, [](CLI::App& app) {
    auto* command = app.add_subcommand("info", "Show what a set holds, from its manifest (.MKD)");
    auto path = std::make_shared<std::string>();
    command->add_option("MANIFEST", *path, "The manifest of the set")->required();
    return std::function<int()>([path] { return RunInfo(*path); });
});

}  // namespace
