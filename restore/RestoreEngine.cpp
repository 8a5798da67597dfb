// Restore engine: joins the pieces of a set and restores its file beside the
// manifest.
#include "restore/RestoreEngine.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/CancelSignal.h"
#include "core/DialogCoderHooks.h"
#include "core/DialogConstants.h"
#include "core/FileCheckTexts.h"
#include "core/JobFolder.h"
#include "core/JobDialog.h"
#include "core/JobSettings.h"
#include "core/PathHelpers.h"
#include "core/WorkFile.h"
#include "lzss/BitStream.h"
#include "lzss/Decoder.h"
#include "manifest/ManifestFile.h"
#include "manifest/NameCheck.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "manifest/SetCheck.h"
#include "restore/PieceLocator.h"
#include "restore/RestoreChecksums.h"
#include "restore/RestoreLaunch.h"
#include "restore/RestorePlaces.h"
#include "restore/RestoreTexts.h"

namespace {

namespace T = RestoreText;

// The longest path a text buffer of the program holds.
constexpr size_t kMaxPath = kTextSize - 1;
constexpr size_t kLargestBuffer = kLargestMediumPiece;  // the joining buffer's size

class RestoreRun {
public:
    RestoreRun(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
               const JobSignals& signals, const RestorePlaces& places)
        : settings_(settings),
          dialog_(dialog),
          platform_(platform),
          pause_(pause),
          signals_(signals),
          places_(places) {}

    // The phases in order; false as soon as one has ended the job with its message.
    bool Execute() {
        Start();
        return ReadManifest() && LoadChecksums() && CheckRoom() && CheckPieces() && CheckDestination() && Join() &&
               (compressed_ ? Expand() : MoveJoined()) && ReportSuccess();
    }

private:
    bool Fail(const char* text, const char* caption) {
        dialog_.Message(text, caption, kMbIconError);
        return false;
    }

    void Start() {
        signals_.setBusy(1);
        dialog_.Enable(IDC_RESTORE_LOAD, false);
        dialog_.Repaint();
        dialog_.Enable(IDC_RESTORE_PICK, false);
        dialog_.Enable(IDC_RESTORE_RUN, false);
        dialog_.Enable(IDC_RESTORE_CANCEL, false);
        // The abort button keeps the state the dialog gave it (enabled).
    }

    bool ReadManifest() {
        // A path that does not fit the settings' buffer would be read cut short.
        if (strnlen(settings_.sourcePath, kTextSize) > kMaxPath) return Fail(T::kPathTooLong, T::kCaptionError);
        manifestPath_ = settings_.sourcePath;

        FilePtr manifest(platform_.OpenStream(manifestPath_.c_str(), "rb"));
        if (!manifest) return Fail(T::kManifestCannotOpen, T::kCaptionFileOpenError);
        ManifestResult result;
        try {
            result = ReadWholeManifest(manifest.get(), &contents_);
        } catch (const std::bad_alloc&) {
            return Fail(T::kNoMemory, T::kCaptionError);
        }
        manifest.reset();

        const char* sourceName = contents_.sourceName.c_str();
        // An empty name of a damaged header may be no field at all: show only what was found.
        if (result == ManifestResult::Complete || sourceName[0]) dialog_.SetText(IDC_RESTORE_SOURCE_NAME, sourceName);
        if (result != ManifestResult::Complete) return Fail(T::kManifestDamaged, T::kCaptionError);
        // Names that leave the manifest's directory would read or replace files elsewhere.
        if (!NamesStayInside(contents_)) return Fail(T::kManifestDamaged, T::kCaptionError);
        compressed_ = contents_.compressedFlag == 1;
        return true;
    }

    // The checksum file beside the manifest, when there is one. One that is
    // not this set's or cannot be read is reported, and the restore goes on
    // as for a set without one, unless the user (or --strict) says otherwise.
    bool LoadChecksums() {
        checksums_.Load(platform_, manifestPath_.c_str(), contents_.sourceName.c_str(), contents_.storedLength,
                        contents_.compressedFlag, contents_.pieceNames);
        const ChecksumState state = checksums_.State();
        if (state == ChecksumState::None || state == ChecksumState::Fits) return true;
        const bool otherSet = state == ChecksumState::OtherSet;
        const char* path = checksums_.Path().c_str();
        switch (settings_.staleChecksums) {
        case StaleChecksums::Warn:
            ShowMessage(kMbOk | kMbIconWarning, T::kCaptionWarning,
                        otherSet ? T::kChecksumsOtherSetFormat : T::kChecksumsUnreadableFormat, path);
            return true;
        case StaleChecksums::Fail:
            ShowMessage(kMbIconError, T::kCaptionError,
                        otherSet ? T::kChecksumsOtherSetFormat : T::kChecksumsUnreadableFormat, path);
            return false;
        case StaleChecksums::Ask:
            break;
        }
        return ShowMessage(kMbOkCancel | kMbIconWarning, T::kCaptionWarning,
                           otherSet ? T::kChecksumsOtherSetAskFormat : T::kChecksumsUnreadableAskFormat,
                           path) == kIdOk;
    }

    // The room is checked where the file goes: beside the manifest, in the
    // folder an earlier version's set was written to, or the one chosen.
    bool CheckRoom() {
        locator_.reset(new PieceLocator(platform_, manifestPath_.c_str(), places_.pieceFolders, places_.question));
        const char* firstPiece = contents_.pieceNames[0].c_str();
        destinationFolder_ =
            places_.outputFolder.empty() ? locator_->RestoreFolder(firstPiece) : places_.outputFolder;
        // The drive text: the first three characters of the folder.
        std::string driveText = destinationFolder_.substr(0, 3);
        DriveSpace drive = {};
        SetDriveRoot(&drive, driveText.c_str());
        double freeBytes = QueryFreeSpace(&drive, platform_);
        if (static_cast<double>(contents_.storedLength) > freeBytes) return Fail(T::kNoRoom, T::kCaptionError);
        return true;
    }

    // The set before anything is written: every piece there, all but the
    // last of one length, together as long as field 2. The first piece that
    // is not is named on the information line. A piece that is in none of the
    // folders is left to the join when the front end can ask for it (a disk
    // still to be inserted); the pieces that are there must fit all the same.
    bool CheckPieces() {
        SetCheck check = CheckSet(contents_, locator_->Folders(), platform_);
        for (size_t k = 0; k < check.pieces.size(); ++k) {
            const PieceCheck& piece = check.pieces[k];
            if (piece.state == PieceState::Present) continue;
            // A piece on a disk still to come is asked for when its turn comes.
            if (piece.state == PieceState::Missing && locator_->AsksForMissingPieces()) continue;
            if (piece.state == PieceState::Missing) locator_->TellMissing(contents_.pieceNames[k].c_str());
            dialog_.SetText(IDC_RESTORE_INFO, piece.path.c_str());
            // A name that holds no regular file, or leads out of its folder
            // through a link, says so; the names themselves stay inside.
            const char* problem = piece.state == PieceState::Outside ? T::kOutsideFolder : KindProblemText(piece.kind);
            if (piece.state == PieceState::Unreadable && problem) return Fail(problem, T::kCaptionError);
            if (piece.state == PieceState::Outside) return Fail(problem, T::kCaptionError);
            bool absent = piece.state == PieceState::Missing || piece.state == PieceState::Unreadable;
            return Fail(absent ? T::kPieceMissing : T::kManifestDamaged, T::kCaptionError);
        }
        return true;
    }

    bool CheckDestination() {
        // Every path built from the folders must fit; none is cut short.
        destinationPath_ = destinationFolder_ + contents_.sourceName;
        if (destinationPath_.size() > kMaxPath) return Fail(T::kPathTooLong, T::kCaptionError);
        for (const std::string& folder : locator_->Folders()) {
            for (const std::string& piece : contents_.pieceNames) {
                if (folder.size() + piece.size() > kMaxPath) return Fail(T::kPathTooLong, T::kCaptionError);
            }
        }
        // A failed check is never taken for "not there": the file might be replaced without a question.
        PathKind kind = platform_.ExaminePath(destinationPath_.c_str());
        if (const char* problem = KindProblemText(kind)) return Fail(problem, T::kCaptionError);
        if (!StaysInPlace(destinationPath_, destinationFolder_)) return false;
        if (kind == PathKind::Missing) return true;
        int answer = dialog_.Message(T::kOverwrite, T::kCaptionWarning, kMbOkCancel | kMbIconWarning);
        // The existing file stays as it is until the final step replaces it.
        return answer == kIdOk;
    }

    // True when `path` resolves inside `folder`, links followed: a name in
    // the manifest never leads the job elsewhere.
    bool StaysInPlace(const std::string& path, const std::string& folder) {
        switch (platform_.PlaceOf(path.c_str(), folder.c_str())) {
        case PathPlace::Inside: return true;
        case PathPlace::Outside: return Fail(T::kOutsideFolder, T::kCaptionError);
        case PathPlace::Unknown: break;
        }
        return Fail(kCannotCheck, T::kCaptionError);
    }

    // Keeps the job's folder with the joined file, which serves the user
    // (the pieces joined so far, or the whole set in one file), and names it.
    bool FailKeepingJoined(const char* text, const char* caption) {
        folder_.Keep();
        ShowText(IDC_RESTORE_INFO, kWorkFilesKeptFormat, folder_.Path());
        return Fail(text, caption);
    }

    bool Join() {
        if (!folder_.Create()) return Fail(kCannotCreateWorkFolder, T::kCaptionError);
        joinedPath_ = std::string(folder_.Path()) + T::kJoinedFileName;
        FilePtr joined(platform_.OpenStream(joinedPath_.c_str(), "wbx"));
        if (!joined) return Fail(T::kCannotOpen, T::kCaptionError);

        const unsigned pieceCount = static_cast<unsigned>(contents_.pieceNames.size());
        uint64_t joinedLength = 0;
        for (unsigned j = 1; j <= pieceCount; ++j) {
            const char* pieceName = contents_.pieceNames[j - 1].c_str();
            platform_.Pause(pause_);
            // The abort button is looked at only here: a piece once begun is completed.
            if (!signals_.keepRunning()) {
                dialog_.Message(T::kAborted, T::kCaptionWarning, kMbIconError);
                joined.reset();
                platform_.RemoveFile(joinedPath_.c_str());
                return false;
            }
            ShowText(IDC_RESTORE_STATUS, T::kFormatRestoring, j, pieceCount);
            const std::string& firstFolder = locator_->ManifestFolder();
            ShowText(IDC_RESTORE_INFO, T::kFormatJoining, firstFolder.c_str(), pieceName);

            std::string folder;
            FilePtr piece(locator_->Open(pieceName, &folder));
            if (!piece) {
                joined.reset();
                platform_.RemoveFile(joinedPath_.c_str());
                // The abort button, pressed while the front end asked for the piece.
                if (!signals_.keepRunning()) return Fail(T::kAborted, T::kCaptionWarning);
                // A name that holds no regular file, or leads out of its folder, says so.
                if (const char* refusal = locator_->Refusal()) return Fail(refusal, T::kCaptionError);
                return Fail(T::kPieceMissing, T::kCaptionError);
            }
            // Found in another folder: the line says where it is joined from.
            if (folder != firstFolder) ShowText(IDC_RESTORE_INFO, T::kFormatJoining, folder.c_str(), pieceName);
            int64_t length = StreamLength(piece.get());
            // A length that cannot be measured is a failed read, not a lack of memory.
            if (length < 0) return FailKeepingJoined(T::kReadFailed, T::kCaptionFileOpenError);
            uint64_t held = length > 0 ? static_cast<uint64_t>(length) : 0;
            if (held > kLargestBuffer) held = kLargestBuffer;
            std::unique_ptr<char[]> buffer;
            if (length >= 0) buffer.reset(new (std::nothrow) char[held > 0 ? static_cast<size_t>(held) : 1]);
            // The joined file stays in the job's folder after a read failure.
            if (!buffer) return Fail(T::kNoMemory, T::kCaptionError);
            dialog_.SetText(IDC_RESTORE_INFO, T::kReadingIntoMemory);
            uint64_t size = static_cast<uint64_t>(length);
            // An empty piece fails as its whole-block read does.
            if (size == 0) return FailKeepingJoined(T::kReadFailed, T::kCaptionFileOpenError);
            for (uint64_t done = 0; done < size;) {
                size_t part = static_cast<size_t>(size - done < held ? size - done : held);
                if (std::fread(buffer.get(), 1, part, piece.get()) != part) {
                    return FailKeepingJoined(T::kReadFailed, T::kCaptionFileOpenError);
                }
                // Checked before its last part is appended: a piece read in one
                // part never reaches the joined file when it is damaged.
                checksums_.AddToPiece(buffer.get(), part);
                if (done + part == size && !checksums_.PieceMatches(j - 1)) {
                    ShowMessage(kMbIconError, T::kCaptionError, T::kPieceDamagedFormat,
                                (folder + pieceName).c_str());
                    joined.reset();
                    platform_.RemoveFile(joinedPath_.c_str());
                    return false;
                }
                if (std::fwrite(buffer.get(), 1, part, joined.get()) != part) {
                    return Fail(T::kJoinWriteFailed, T::kCaptionFileOpenError);
                }
                done += part;
            }
            joinedLength += size;
        }
        if (!CloseChecked(joined)) return Fail(T::kJoinWriteFailed, T::kCaptionFileOpenError);

        // A lost, extra or shortened piece shows here, before anything at the destination changes.
        if (joinedLength != contents_.storedLength) {
            platform_.RemoveFile(joinedPath_.c_str());
            return Fail(T::kManifestDamaged, T::kCaptionError);
        }
        return true;
    }

    // Compressed set: expand into a work file beside the destination, which
    // replaces the destination only when the expansion is complete. On any
    // failure the complete joined file stays in the job's folder.
    bool Expand() {
        // From here on the job cannot be abandoned.
        dialog_.Enable(IDC_RESTORE_ABORT, false);
        std::string workPath;
        FilePtr output(CreateWorkFileBeside(platform_, destinationPath_, T::kExpandWorkSuffix, &workPath));
        if (!output) return FailKeepingJoined(T::kCannotOpen, T::kCaptionError);
        BitStream* bits = OpenBitReader(platform_, joinedPath_.c_str());
        if (!bits) {
            output.reset();
            platform_.RemoveFile(workPath.c_str());
            return FailKeepingJoined(T::kCannotOpen, T::kCaptionError);
        }
        DialogCoderHooks hooks(&dialog_, IDC_RESTORE_INFO, platform_, 0, signals_.keepRunning);
        // The expansion is checksummed as it is written: it is never read again.
        hooks.SeeData(AddToCrc32Sum, checksums_.ExpandedSum());
        DecodeResult result = DecodeFromBitStream(bits, output.get(), hooks);
        bool closed = CloseBitReader(bits);  // writes the last part of the output
        bool written = CloseChecked(output) && closed;

        const char* failure = nullptr;
        if (result == DecodeResult::Truncated || result == DecodeResult::TrailingData) failure = T::kStreamBroken;
        if (result == DecodeResult::NoPools) failure = T::kNoMemory;
        if (result == DecodeResult::HandlerRan) failure = T::kExpandFailed;
        if (result == DecodeResult::WriteFailed || !written) failure = T::kCannotWrite;
        if (failure) {
            platform_.RemoveFile(workPath.c_str());
            // A damaged stream serves nobody; one that could not be written
            // out may be expanded again elsewhere.
            if (failure == T::kStreamBroken) return Fail(failure, T::kCaptionError);
            return FailKeepingJoined(failure, T::kCaptionError);
        }
        if (!checksums_.ExpandedMatches()) {
            platform_.RemoveFile(workPath.c_str());
            platform_.RemoveFile(joinedPath_.c_str());
            return ReportRestoredDamaged();
        }
        if (!platform_.MoveReplacing(workPath.c_str(), destinationPath_.c_str())) {
            platform_.RemoveFile(workPath.c_str());
            return FailKeepingJoined(T::kMoveFailed, T::kCaptionError);
        }
        platform_.RemoveFile(joinedPath_.c_str());
        return true;
    }

    // Uncompressed set: the joined file replaces the destination in one move;
    // when the move fails the joined file is kept.
    bool MoveJoined() {
        if (!checksums_.JoinedMatches()) {
            platform_.RemoveFile(joinedPath_.c_str());
            return ReportRestoredDamaged();
        }
        if (!platform_.MoveReplacing(joinedPath_.c_str(), destinationPath_.c_str())) {
            return FailKeepingJoined(T::kMoveFailed, T::kCaptionError);
        }
        return true;
    }

    // The result does not match the checksum file: the destination is untouched.
    bool ReportRestoredDamaged() {
        ShowMessage(kMbIconError, T::kCaptionError, T::kRestoredDamagedFormat, destinationPath_.c_str());
        return false;
    }

    template <typename... Args>
    int ShowMessage(unsigned flags, const char* caption, const char* format, Args... args) {
        char text[3 * kTextSize];
        std::snprintf(text, sizeof text, format, args...);
        return dialog_.Message(text, caption, flags);
    }

    bool ReportSuccess() {
        dialog_.SetText(IDC_RESTORE_STATUS, T::kRestored);
        dialog_.SetText(IDC_RESTORE_INFO, T::kRestoreFinished);
        dialog_.Message(T::kSuccess, T::kCaptionFinished, kMbIconInformation);
        return true;
    }

    template <typename... Args>
    void ShowText(int id, const char* format, Args... args) {
        char text[2 * kTextSize];
        std::snprintf(text, sizeof text, format, args...);
        dialog_.SetText(id, text);
    }

    const JobSettings& settings_;
    JobDialog& dialog_;
    Platform& platform_;
    const uint32_t pause_;
    const JobSignals& signals_;
    const RestorePlaces& places_;

    std::string manifestPath_;
    ManifestContents contents_;
    RestoreChecksums checksums_;
    bool compressed_ = false;
    std::unique_ptr<PieceLocator> locator_;  // from the room check on
    std::string destinationFolder_;
    std::string destinationPath_;
    std::string joinedPath_;
    // The job's own folder for the joined file: removed when the run ends,
    // after every file of the run is closed, unless it was kept.
    JobFolder folder_{platform_};
};

}  // namespace

int RunRestoreJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
                  const JobSignals& signals, const RestorePlaces& places) {
    bool succeeded;
    {
        // The run's files and buffers are closed and released before the dialog ends.
        RestoreRun run(settings, dialog, platform, pause, signals, places);
        succeeded = run.Execute();
    }
    FinishRestoreJob(dialog, signals);
    return succeeded ? 1 : 0;
}
