// quenlo verify MANIFEST: checks a set without writing anything. Each piece
// is looked up and measured, its CRC-32 compared with the checksum file's
// when the set has one, and a compressed stream is decoded to nowhere: its
// end marker, expanded length and CRC-32 are checked. One line per piece,
// then what was checked and what a set without a checksum file could not have.
#include <CLI/CLI.hpp>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checksum/SetChecksums.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "cli/VerifyStreams.h"
#include "core/JobSettings.h"
#include "lzss/Decoder.h"
#include "manifest/ManifestFile.h"
#include "manifest/SetCheck.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"
#include "restore/PieceLocator.h"

namespace {

// Ok is the one verdict that counts as good. Damaged comes from comparing CRCs in ReadPieces; the
// others come from the set check, though Unreadable is also given when opening or reading fails
// later.
enum class PieceVerdict { Ok, Missing, Outside, Unreadable, Short, Long, Damaged };

const char* VerdictWord(PieceVerdict verdict) {
    switch (verdict) {
    case PieceVerdict::Ok: return kVerdictOk;
    case PieceVerdict::Missing: return kVerdictMissing;
    case PieceVerdict::Outside: return kVerdictOutside;
    case PieceVerdict::Unreadable: return kVerdictUnreadable;
    case PieceVerdict::Short: return kVerdictShort;
    case PieceVerdict::Long: return kVerdictLong;
    case PieceVerdict::Damaged: return kVerdictDamaged;
    }
    return kVerdictUnreadable;
}

// What is known of one piece, filled in two steps: MeasurePieces sets name, path, length and a
// first verdict, then ReadPieces sets `read` and `crc` and may lower the verdict. `crc` means
// something only while `read` is true.
struct VerifiedPiece {
    std::string name;
    std::string path;
    PieceVerdict verdict = PieceVerdict::Ok;
    int64_t length = 0;
    bool read = false;  // its bytes passed through the chain
    uint32_t crc = 0;
};

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A result that does not fit the buffer is cut at its end, because vsnprintf stops there and still
// terminates the text.
std::string Format(const char* format, ...) {
    char text[4 * kTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The pieces looked up in `directory` and measured by the set check: every
// piece but the last has the set's piece size, the last is no longer, and
// together they hold the stored length.
std::vector<VerifiedPiece> MeasurePieces(const ManifestContents& contents, const char* directory,
                                         Platform& platform) {
    SetCheck check = CheckSet(contents, directory, platform);
    std::vector<VerifiedPiece> pieces;
    for (size_t k = 0; k < check.pieces.size(); ++k) {
        const PieceCheck& measured = check.pieces[k];
        VerifiedPiece piece;
        // Names and measurements are paired by position, so the check's pieces have to be in the
        // order of the manifest's names. The result keeps that order, and ReadPieces relies on it
        // to find each piece's CRC.
        piece.name = contents.pieceNames[k];
        piece.path = measured.path;
        piece.length = measured.length;
        switch (measured.state) {
        case PieceState::Present: piece.verdict = PieceVerdict::Ok; break;
        case PieceState::Missing: piece.verdict = PieceVerdict::Missing; break;
        case PieceState::Outside: piece.verdict = PieceVerdict::Outside; break;
        case PieceState::Unreadable: piece.verdict = PieceVerdict::Unreadable; break;
        case PieceState::Short: piece.verdict = PieceVerdict::Short; break;
        case PieceState::Long: piece.verdict = PieceVerdict::Long; break;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Checks one set in a single call of Run. The manifest gives the piece names, MeasurePieces the
// first verdicts and LoadSetChecksums the expected sums; ReadPieces then refines the verdicts and
// fills `whole_`. The printing steps only read that state, so they have to come last.
class Verification {
public:
    // The path is kept as a pointer, not copied, so the caller's buffer has to outlive this
    // object.
    Verification(Platform& platform, const char* manifestPath) : platform_(platform), manifestPath_(manifestPath) {}

    int Run() {
        FilePtr manifest(platform_.OpenStream(manifestPath_, "rb"));
        if (!manifest) return Error(Format(kInfoCannotOpenFormat, manifestPath_).c_str());
        ManifestContents contents;
        ManifestResult result = ReadWholeManifest(manifest.get(), &contents);
        manifest.reset();
        if (result != ManifestResult::Complete) return Error(kInfoDamaged);
        compressed_ = contents.compressedFlag == 1;

        // Beside the manifest, or where an earlier version wrote the set.
        PieceLocator locator(platform_, manifestPath_, {}, nullptr);
        // The first piece's name settles one folder for the whole set, so the manifest has to name
        // at least one piece.
        std::string directory = locator.RestoreFolder(contents.pieceNames.front().c_str());
        pieces_ = MeasurePieces(contents, directory.c_str(), platform_);
        sums_ = LoadSetChecksums(platform_, manifestPath_, contents.sourceName.c_str(), contents.storedLength,
                                 contents.compressedFlag, contents.pieceNames);

        ReadPieces();
        PrintPieces();
        return Summarize();
    }

private:
    int Error(const char* text) {
        PrintError(ConsoleText(text));
        return kExitFailure;
    }

    // The answer depends on when it is asked. Early in ReadPieces it speaks of presence and size;
    // after the CRC comparison a Damaged or newly Unreadable piece makes it false too.
    bool AllInShape() const {
        for (const VerifiedPiece& piece : pieces_) {
            if (piece.verdict != PieceVerdict::Ok) return false;
        }
        return true;
    }

    // One pass over every piece that can be read: each one's CRC, and for a
    // compressed set whose pieces are all in shape, the decoding of the stream.
    void ReadPieces() {
        std::vector<std::string> paths;
        // Maps a position in the chain back to one in `pieces_`. With pieces 0, 1 and 2 and piece
        // 1 missing, the chain holds two paths and `index` is {0, 2}, so chain entry 1 belongs to
        // piece 2.
        std::vector<size_t> index;
        uint64_t total = 0;
        for (size_t k = 0; k < pieces_.size(); ++k) {
            PieceVerdict v = pieces_[k].verdict;
            // Short and Long pieces are still read, so their CRC can be printed although their
            // size is wrong.
            if (v == PieceVerdict::Missing || v == PieceVerdict::Outside || v == PieceVerdict::Unreadable) continue;
            paths.push_back(pieces_[k].path);
            index.push_back(k);
            total += static_cast<uint64_t>(pieces_[k].length);
        }
        PieceChain chain(platform_, paths, total);
        FILE* stream = chain.OpenStream();
        if (!stream) {
            // Nothing was read, so nothing may pass for checked.
            for (size_t k : index) pieces_[k].verdict = PieceVerdict::Unreadable;
            // `decoded_` stays false, so a compressed set is reported as not decoded. In a plain
            // set the verdicts just changed keep ReportJoined from comparing the empty `whole_`.
            return;
        }
        // Decided before any CRC is compared, so a piece of the right size with wrong bytes does
        // not stop the decoding. A missing or misshapen piece does, as the joined stream would not
        // be the one that was stored.
        decoded_ = compressed_ && AllInShape();
        if (decoded_) {
            decodeResult_ = DecodeChainToNowhere(chain, stream, platform_, &whole_);
        } else {
            chain.ReadToEnd(stream);
            std::fclose(stream);
        }
        for (size_t n = 0; n < index.size(); ++n) {
            VerifiedPiece& piece = pieces_[index[n]];
            const ChainedPiece& chained = chain.Pieces()[n];
            // `read` stays false for a piece that failed, so its line shows dashes instead of the
            // CRC of a part.
            if (chained.failed) {
                piece.verdict = PieceVerdict::Unreadable;
                continue;
            }
            // A piece the decoder did not reach to its end was not read whole.
            if (chained.sum.length != static_cast<uint64_t>(piece.length)) continue;
            piece.read = true;
            piece.crc = chained.sum.crc;
            // `pieceCrcs` covers the whole set and is therefore indexed by the piece's place in
            // the set, not by `n`; it is consulted only when the checksum file fits. A Short or
            // Long piece keeps that verdict even if its CRC differs too, since the size says more
            // about what is wrong.
            if (sums_.state == ChecksumState::Fits && piece.crc != sums_.pieceCrcs[index[n]] &&
                piece.verdict == PieceVerdict::Ok)
                piece.verdict = PieceVerdict::Damaged;
        }
        // A compressed set gets its `whole_` from the decoder instead; taking the chain's sum
        // there would replace the expanded length and CRC with those of the stored stream.
        if (!compressed_) whole_ = chain.Whole();
    }

    void PrintPieces() const {
        for (const VerifiedPiece& piece : pieces_) {
            // Zero-padded to eight digits, so 1A2B prints as 00001A2B and lines up with the eight
            // dashes of a piece not read whole.
            std::string crc = piece.read ? Format("%08" PRIX32, piece.crc) : std::string("--------");
            std::printf("%s  %" PRId64 "  %s  %s\n", ConsoleName(piece.name.c_str()).c_str(), piece.length,
                        crc.c_str(), ConsoleText(VerdictWord(piece.verdict)).c_str());
        }
    }

    // Collects every finding before deciding: a bad piece, a checksum file that is unreadable or
    // of another set, or a failed stream or joined check each clear `intact`, and nothing sets it
    // again. A set without a checksum file can still be intact.
    int Summarize() {
        bool intact = true;
        unsigned good = 0;
        for (const VerifiedPiece& piece : pieces_) {
            if (piece.verdict == PieceVerdict::Ok) ++good;
        }
        std::printf("%s\n", ConsoleFormat(kVerifyPiecesFormat, good, static_cast<unsigned>(pieces_.size())).c_str());
        intact = good == pieces_.size();

        switch (sums_.state) {
        case ChecksumState::Fits:
            std::printf("%s\n", ConsoleText(Format(kVerifyChecksumFileFormat, sums_.path.c_str()).c_str()).c_str());
            break;
        case ChecksumState::None:
            std::printf("%s\n", ConsoleText(compressed_ ? kVerifyNoChecksumsCompressed : kVerifyNoChecksums).c_str());
            break;
        case ChecksumState::OtherSet:
            PrintError(ConsoleText(Format(kVerifyChecksumsOtherSetFormat, sums_.path.c_str()).c_str()));
            intact = false;
            break;
        case ChecksumState::Unreadable:
            PrintError(ConsoleText(Format(kVerifyChecksumsUnreadableFormat, sums_.path.c_str()).c_str()));
            intact = false;
            break;
        }
        // The report is called on the left of && so that its line is printed even when `intact` is
        // already false; the other way round, short-circuiting would skip it.
        if (compressed_) intact = ReportStream() && intact;
        else intact = ReportJoined() && intact;

        std::printf("%s\n", ConsoleText(intact ? kVerifyIntact : kVerifyNotIntact).c_str());
        return intact ? kExitSuccess : kExitFailure;
    }

    // The expanded result against the source's length and CRC-32.
    bool MatchesSource() const {
        return sums_.MatchesSource(whole_);
    }

    // Returns whether the stream counts as good. Without a fitting checksum file there is nothing
    // to compare with, so a decoding that completed is enough, and the length and CRC are printed
    // without a verdict.
    bool ReportStream() const {
        // Has to be tested first: `decodeResult_` starts as Completed and would otherwise pass for
        // a success when no decoding took place.
        if (!decoded_) {
            std::printf("%s\n", ConsoleText(kVerifyStreamNotDecoded).c_str());
            return false;
        }
        if (decodeResult_ != DecodeResult::Completed) {
            const char* text = decodeResult_ == DecodeResult::Truncated ? kCompressCutShort
                             : decodeResult_ == DecodeResult::NoPools   ? kCompressNoMemory
                                                                         : kVerifyStreamBroken;
            std::printf("%s\n", ConsoleText(text).c_str());
            return false;
        }
        std::string expanded = ConsoleFormat(kVerifyExpandedFormat, static_cast<unsigned long long>(whole_.length),
                                             static_cast<unsigned>(whole_.crc));
        if (sums_.state != ChecksumState::Fits) {
            std::printf("%s\n", expanded.c_str());
            return true;
        }
        bool matches = MatchesSource();
        std::printf("%s %s\n", expanded.c_str(), ConsoleText(matches ? kVerdictOk : kVerdictDamaged).c_str());
        return matches;
    }

    // True also when there was nothing to compare. A set with a bad piece skips the joined line,
    // as that piece has already cleared `intact` through the count in Summarize.
    bool ReportJoined() const {
        if (sums_.state != ChecksumState::Fits || !AllInShape()) return true;
        bool matches = MatchesSource();
        std::string joined = ConsoleFormat(kVerifyJoinedFormat, static_cast<unsigned long long>(whole_.length),
                                           static_cast<unsigned>(whole_.crc));
        std::printf("%s %s\n", joined.c_str(), ConsoleText(matches ? kVerdictOk : kVerdictDamaged).c_str());
        return matches;
    }

    Platform& platform_;
    const char* manifestPath_;
    bool compressed_ = false;
    std::vector<VerifiedPiece> pieces_;
    SetChecksums sums_;
    Crc32Sum whole_;  // the joined stream (plain set) or the expanded result (compressed set)
    // While false in a compressed set, `decodeResult_` and `whole_` hold only their initial
    // values.
    bool decoded_ = false;
    DecodeResult decodeResult_ = DecodeResult::Completed;
};

int RunVerify(const std::string& hostPath) {
    char manifestPath[kTextSize] = {};
    // Every outcome but Bound gives the same message, which names the path as the user typed it
    // rather than the bound one.
    if (BindHostPath(kManifestDrive, hostPath, manifestPath) != HostBinding::Bound) {
        PrintError(ConsoleFormat(kInfoCannotOpenFormat, hostPath.c_str()));
        return kExitFailure;
    }
    Verification verification(SystemPlatform(), manifestPath);
    return verification.Run();
}

const CommandRegistration registration(25, [](CLI::App& app) {
    auto* command = app.add_subcommand("verify", ConsoleText(kHelpVerify));
    // Shared for the same reason as any CLI11 target set up in a callback: parsing writes to it
    // after this function returns, and the returned function reads it later still.
    auto path = std::make_shared<std::string>();
    command->add_option("MANIFEST", *path, ConsoleText(kHelpInfoManifest))->required();
    return std::function<int()>([path] { return RunVerify(*path); });
});

}  // namespace
