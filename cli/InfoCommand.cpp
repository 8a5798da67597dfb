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
#include "manifest/NameCheck.h"
#include "manifest/SetCheck.h"
#include "cli/VerifyStreams.h"
#include "lzss/Decoder.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"

namespace {

// One line of the report, in the user's language.
template <typename... Values>
void PrintReportLine(const char* cp932Format, Values... values) {
    std::printf("%s\n", ConsoleFormat(cp932Format, values...).c_str());
}

// Whether the set has a checksum file (.SFV) beside its manifest, and whether
// it is the set's. A set without one restores as every set did before.
void PrintChecksums(Platform& platform, const char* manifestPath, const ManifestContents& contents) {
    SetChecksums sums = LoadSetChecksums(platform, manifestPath, contents.sourceName.c_str(), contents.storedLength,
                                         contents.compressedFlag, contents.pieceNames);
    std::string name = ConsoleName(sums.path.substr(sums.path.rfind('\\') + 1).c_str());
    switch (sums.state) {
    case ChecksumState::Fits: PrintReportLine(kInfoChecksumsFitFormat, name.c_str()); break;
    case ChecksumState::None: PrintReportLine(kInfoChecksumsNone); break;
    case ChecksumState::OtherSet: PrintReportLine(kInfoChecksumsOtherSetFormat, name.c_str()); break;
    case ChecksumState::Unreadable: PrintReportLine(kInfoChecksumsUnreadableFormat, name.c_str()); break;
    }
}

// True when a restore would join the set: every piece found, a regular file
// inside the folder that can be read and is not empty, and the lengths add up
// to field 2. (A piece out of the set's shape still joins.)
bool JoinsAsARestoreDoes(const SetCheck& check) {
    for (const PieceCheck& piece : check.pieces) {
        bool unusable = piece.state == PieceState::Missing || piece.state == PieceState::Outside ||
                        piece.state == PieceState::Unreadable || piece.length == 0;
        if (unusable) return false;
    }
    return check.lengthsMatch;
}

// Decodes the set's pieces, read in order as one stream, to nowhere. Returns
// the text of what is wrong with the stream, or null when it is whole.
const char* StreamProblem(Platform& platform, const SetCheck& check) {
    std::vector<std::string> paths;
    for (const PieceCheck& piece : check.pieces) paths.push_back(piece.path);
    PieceChain chain(platform, paths, check.total);
    Crc32Sum sum;
    FILE* stream = chain.OpenStream();
    if (!stream) return kCompressNoMemory;
    DecodeResult result = DecodeChainToNowhere(chain, stream, platform, &sum);
    switch (result) {
    case DecodeResult::Completed: return nullptr;
    case DecodeResult::Truncated: return kCompressCutShort;
    case DecodeResult::TrailingData: return kCompressBroken;
    case DecodeResult::NoPools: return kCompressNoMemory;
    case DecodeResult::WriteFailed:
    case DecodeResult::HandlerRan: break;
    }
    return kCompressFailed;
}

// Exit 0 when the manifest reads and every piece lies beside it with the
// stored length in total: the set can be restored. 1 otherwise.
int RunInfo(const std::string& hostPath) {
    Platform& platform = SystemPlatform();
    char manifestPath[kTextSize] = {};
    FilePtr manifest;
    if (BindHostPath(kManifestDrive, hostPath, manifestPath) == HostBinding::Bound) {
        manifest.reset(platform.OpenStream(manifestPath, "rb"));
    }
    if (!manifest) {
        PrintError(ConsoleFormat(kInfoCannotOpenFormat, hostPath.c_str()));
        return kExitFailure;
    }
    ManifestContents contents;
    ManifestResult result = ReadWholeManifest(manifest.get(), &contents);
    manifest.reset();
    // The checks a restore makes of the manifest's names, and no others.
    if (result != ManifestResult::Complete || !NamesStayInside(contents)) {
        PrintError(ConsoleText(kInfoDamaged));
        return kExitFailure;
    }
    // The pieces lie beside the manifest (the command line binds its
    // folder to a drive of its own, so no earlier rule's folder differs).
    const std::string directory = FolderOf(manifestPath);

    PrintReportLine(kInfoSourceFormat, ConsoleName(contents.sourceName.c_str()).c_str());
    PrintReportLine(kInfoLengthFormat, static_cast<unsigned long long>(contents.storedLength));
    PrintReportLine(contents.compressedFlag == 1 ? kInfoCompressedYes : kInfoCompressedNo);
    PrintReportLine(kInfoPiecesFormat, static_cast<unsigned>(contents.pieceNames.size()));
    PrintChecksums(platform, manifestPath, contents);
    // As a restore checks its destination: the file it would write must lie
    // inside the folder, links followed.
    const std::string destination = directory + contents.sourceName;
    if (platform.PlaceOf(destination.c_str(), directory.c_str()) != PathPlace::Inside) {
        PrintReportLine(kInfoRestoresOutside);
        PrintError(ConsoleText(kInfoDamaged));
        return kExitFailure;
    }
    SetCheck check = CheckSet(contents, directory.c_str(), platform);
    for (size_t i = 0; i < check.pieces.size(); ++i) {
        const PieceCheck& piece = check.pieces[i];
        const std::string name = ConsoleName(contents.pieceNames[i].c_str());
        if (piece.state == PieceState::Outside) {
            PrintReportLine(kInfoPieceOutsideFormat, name.c_str());
        } else if (piece.state == PieceState::Missing) {
            PrintReportLine(kInfoPieceMissingFormat, name.c_str());
        } else if (piece.state == PieceState::Unreadable) {
            PrintReportLine(kInfoPieceUnreadableFormat, name.c_str());
        } else {
            PrintReportLine(kInfoPieceLengthFormat, name.c_str(), static_cast<long long>(piece.length));
        }
    }
    if (JoinsAsARestoreDoes(check)) {
        // A compressed set is complete only when its stream is: decoded to
        // nowhere, it must end at its end marker with nothing after it.
        if (contents.compressedFlag == 1) {
            const char* broken = StreamProblem(platform, check);
            if (broken) {
                PrintReportLine(kInfoTotalStreamDamagedFormat, static_cast<unsigned long long>(check.total));
                PrintError(ConsoleText(broken));
                return kExitFailure;
            }
        }
        PrintReportLine(kInfoTotalCompleteFormat, static_cast<unsigned long long>(check.total));
        return kExitSuccess;
    }
    // Every piece found with the lengths off, or some piece missing or unusable.
    bool lengthsDiffer = check.allFound && !check.lengthsMatch;
    PrintReportLine(lengthsDiffer ? kInfoTotalLengthsDifferFormat : kInfoTotalUnreadableFormat,
                    static_cast<unsigned long long>(check.total),
                    static_cast<unsigned long long>(contents.storedLength));
    return kExitFailure;
}

const CommandRegistration registration(30, [](CLI::App& app) {
    auto* command = app.add_subcommand("info", ConsoleText(kHelpInfo));
    auto path = std::make_shared<std::string>();
    command->add_option("MANIFEST", *path, ConsoleText(kHelpInfoManifest))->required();
    return std::function<int()>([path] { return RunInfo(*path); });
});

}  // namespace
