// Split engine: cuts a file into pieces and writes its manifest.
#include "split/SplitEngine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "checksum/ChecksumFile.h"
#include "checksum/Crc32.h"
#include "core/CancelSignal.h"
#include "core/DialogCoderHooks.h"
#include "core/DialogConstants.h"
#include "core/FileCheckTexts.h"
#include "core/JobFolder.h"
#include "core/JobDialog.h"
#include "core/JobSettings.h"
#include "core/PathHelpers.h"
#include "core/SetPaths.h"
#include "manifest/ManifestFile.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "split/SplitChecksums.h"
#include "split/SplitLaunch.h"
#include "split/SplitTexts.h"

namespace {

// The manifest holds the stream's length as an unsigned 32-bit number.
constexpr int64_t kLargestSource = 0xFFFFFFFFll;
constexpr int kLongestPath = kTextSize - 1;
// The abort path waits this long before each deletion, whatever the load.
constexpr uint32_t kDeletePauseMs = 100;
constexpr size_t kLargestBuffer = kLargestMediumPiece;  // the piece buffer's size

std::string Format(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, length);
    std::string out(length + 1, '\0');
    va_start(args, format);
    std::vsnprintf(&out[0], out.size(), format, args);
    va_end(args);
    out.resize(length);
    return out;
}

uint32_t PieceCount(uint64_t length, uint32_t pieceSize) {
    return static_cast<uint32_t>(length / pieceSize + (length % pieceSize != 0 ? 1 : 0));
}

// True when the manifest's readers find `name` as the first field of `line`.
bool ReadsBack(const std::string& line, const char* name) {
    char field[kTextSize];
    return ReadQuotedField(line.c_str(), field, 0) >= 0 && std::strcmp(field, name) == 0;
}

class SplitJob {
public:
    SplitJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
             const JobSignals& signals, const SplitCompressor& compressor)
        : settings_(settings),
          dialog_(dialog),
          platform_(platform),
          pause_(pause),
          signals_(signals),
          compressor_(compressor) {}

    SplitEnding Run() {
        if (Start() && CheckPaths() && MakeWorkFolder() && CheckLimits() && Compress() && Prepare() && Cut() &&
            Move())
            Succeed();
        // Every ending frees the buffer and closes what the job opened,
        // removes the job's folder unless it holds what the user needs, then
        // gives the dialog back through the finish routine, exactly once.
        ReleaseAll();
        folder_.reset();
        FinishSplitJob(dialog_, signals_);
        return ending_;
    }

private:
    // Shows an error message and ends the job as failed; returns false so
    // that a phase can `return Fail(...)`.
    bool Fail(const char* text, const char* caption, unsigned flags) {
        dialog_.Message(text, caption, flags);
        ending_ = SplitEnding::Failed;
        return false;
    }

    void ReleaseAll() {
        buffer_.reset();
        piece_.reset();
        stream_.reset();
        manifest_.reset();
    }

    void Pause(uint32_t milliseconds) { platform_.Pause(milliseconds); }
    void PauseStep() { Pause(pause_); }
    bool KeepRunning() const { return signals_.keepRunning() != 0; }

    std::string PieceWorkPath(uint32_t k) const { return Format(kPieceWorkFormat, tempDir_, k); }
    std::string PiecePath(uint32_t k) const { return Format(kPieceFormat, destDir_, sourceName_, k); }
    // The name a manifest line holds: the file name of the piece's path.
    std::string PieceName(uint32_t k) const { return FileNameOf(PiecePath(k).c_str()); }

    bool Start() {
        // No file of an earlier job can still be open: the engine owns every
        // file it opens and closes it on every ending.
        signals_.setBusy(1);
        dialog_.Enable(IDC_SPLIT_MEDIA, false);
        dialog_.Enable(IDC_SPLIT_LOAD, false);
        dialog_.Enable(IDC_SPLIT_ABORT, true);
        dialog_.Enable(IDC_SPLIT_RUN, false);
        dialog_.Enable(IDC_SPLIT_CANCEL, false);
        dialog_.Enable(IDC_SPLIT_PICK_SOURCE, false);
        dialog_.Enable(IDC_SPLIT_PICK_TARGET, false);
        dialog_.Enable(IDC_SPLIT_FAST, false);
        dialog_.Enable(IDC_SPLIT_COMPRESS, false);
        dialog_.Repaint();

        // Both paths arrive in 256-byte records; one without its terminating
        // zero inside the record is longer than any path the job can use.
        if (std::memchr(settings_.sourcePath, 0, kTextSize) == nullptr ||
            std::memchr(settings_.targetPath, 0, kTextSize) == nullptr)
            return Fail(kPathTooLong, kCaptionError, kMbIconError);
        std::memcpy(sourcePath_, settings_.sourcePath, kTextSize);
        std::memcpy(targetPath_, settings_.targetPath, kTextSize);
        checksumPath_ = ChecksumPathFor(targetPath_);
        checksums_ = settings_.noChecksums == 0 && !checksumPath_.empty();
        int media = settings_.mediaIndex;
        // A combo box without a selection counts as its first entry.
        pieceSize_ = MediaSize[(media >= 0 && media < kMediaCount) ? media : 0].pieceSize;
        if (settings_.pieceSize > 0) pieceSize_ = settings_.pieceSize;

        // A set is named by its source's file name and its pieces go beside
        // the manifest, whatever '.' the folders of the two paths hold
        // (core/SetPaths.h says how earlier versions named them).
        std::string name = FileNameOf(sourcePath_), folder = FolderOf(targetPath_);
        std::memcpy(sourceName_, name.c_str(), name.size() + 1);
        std::memcpy(destDir_, folder.c_str(), folder.size() + 1);
        std::memcpy(driveText_, destDir_, 3);
        return true;
    }

    // Before anything is written: the source and the manifest must be
    // regular files (or the manifest not there yet), neither the manifest nor
    // a piece may be the source itself, and a manifest of the same name is
    // replaced only when the user says so.
    bool CheckPaths() {
        if (const char* problem = KindProblemText(platform_.ExaminePath(sourcePath_)))
            return Fail(problem, kCaptionError, kMbIconError);
        PathKind target = platform_.ExaminePath(targetPath_);
        if (const char* problem = KindProblemText(target)) return Fail(problem, kCaptionError, kMbIconError);
        if (!NotTheSource(targetPath_)) return false;
        int64_t sourceLength = FileLength(sourcePath_, platform_);
        uint32_t pieces = PieceCount(static_cast<uint64_t>(sourceLength > 0 ? sourceLength : 0), pieceSize_);
        for (uint32_t k = 0; k < pieces; ++k) {
            if (!NotTheSource(PiecePath(k).c_str())) return false;
        }
        if (target != PathKind::File) return true;
        // An older set of the same name: its files are replaced one by one.
        if (dialog_.Message(kOverwriteSet, kCaptionWarning, kMbOkCancel | kMbIconWarning) == kIdOk) return true;
        ending_ = SplitEnding::Failed;
        return false;
    }

    bool NotTheSource(const char* path) {
        switch (platform_.SameFile(path, sourcePath_)) {
        case Sameness::Different: return true;
        case Sameness::Same: return Fail(kSameAsSource, kCaptionError, kMbIconError);
        case Sameness::Unknown: break;
        }
        return Fail(kCannotCheck, kCaptionError, kMbIconError);
    }

    // The work files go into a folder of this job's own.
    bool MakeWorkFolder() {
        folder_.reset(new JobFolder(platform_));
        if (!folder_->Create()) return Fail(kCannotCreateWorkFolder, kCaptionError, kMbIconError);
        if (std::strlen(folder_->Path()) >= sizeof tempDir_) return Fail(kPathTooLong, kCaptionError, kMbIconError);
        std::strcpy(tempDir_, folder_->Path());
        return true;
    }

    // Refuses, before anything is written, a source whose length the manifest
    // cannot hold and paths or names that would have to be cut short.
    bool CheckLimits() {
        int64_t sourceLength = FileLength(sourcePath_, platform_);
        if (sourceLength > kLargestSource) return Fail(kSourceTooLarge, kCaptionError, kMbIconError);
        // The compressed form is kept only when it is smaller, so the source's
        // length bounds the piece count and the digits of the length field.
        uint32_t pieces = PieceCount(static_cast<uint64_t>(sourceLength), pieceSize_);
        uint32_t lastPiece = pieces > 0 ? pieces - 1 : 0;
        std::string longest[] = {
            Format(kCompressedWorkFormat, tempDir_),
            Format(kManifestWorkFormat, tempDir_),
            Format(kChecksumWorkFormat, tempDir_),
            checksumPath_,
            PieceWorkPath(lastPiece),
            PiecePath(lastPiece),
        };
        for (const std::string& path : longest) {
            if (path.size() > static_cast<size_t>(kLongestPath)) return Fail(kPathTooLong, kCaptionError, kMbIconError);
        }
        std::string header = Format(kManifestHeaderFormat, sourceName_, static_cast<unsigned long>(sourceLength), 1u);
        char field[kTextSize];
        int pos = ReadQuotedField(header.c_str(), field, 0);
        if (pos >= 0) pos = ReadQuotedField(header.c_str(), field, pos + 1);
        if (pos >= 0) pos = ReadQuotedField(header.c_str(), field, pos + 1);
        std::string pieceName = PieceName(lastPiece);
        std::string pieceLine = Format(kManifestPieceFormat, pieceName.c_str());
        if (pos < 0 || !ReadsBack(header, sourceName_) || !ReadsBack(pieceLine, pieceName.c_str()))
            return Fail(kNameNotRecordable, kCaptionError, kMbIconError);
        return true;
    }

    bool Compress() {
        compressedPath_ = Format(kCompressedWorkFormat, tempDir_);
        if (!dialog_.IsChecked(IDC_SPLIT_COMPRESS)) return true;
        FilePtr source(platform_.OpenStream(sourcePath_, "rb"));
        if (!source) return Fail(kCannotOpen, kCaptionFileOpenError, kMbOk);
        dialog_.SetText(IDC_SPLIT_STATUS, kStatusCompressing);
        dialog_.SetText(IDC_SPLIT_INFO, kInfoCompressing);

        uint32_t encoderPause = dialog_.IsChecked(IDC_SPLIT_FAST) ? 0 : 2;
        bool complete = false;
        if (BitStream* bits = compressor_.open(platform_, compressedPath_.c_str())) {
            DialogCoderHooks hooks(&dialog_, IDC_SPLIT_INFO, platform_, encoderPause, signals_.keepRunning);
            // The source's CRC is taken as the encoder reads it: it is never read twice.
            if (checksums_) hooks.SeeData(AddToCrc32Sum, checksumSums_.SourceSum());
            EncodeResult result = compressor_.encode(source.get(), bits, hooks);
            bool closed = compressor_.close(bits);
            complete = result == EncodeResult::Completed && closed;
        }
        source.reset();

        if (!KeepRunning()) {
            platform_.RemoveFile(compressedPath_.c_str());
            dialog_.Message(kAbortDuringCompression, kCaptionWarning, kMbIconError);
            ending_ = SplitEnding::Aborted;
            return false;
        }
        int64_t packed = FileLength(compressedPath_.c_str(), platform_);
        int64_t original = FileLength(sourcePath_, platform_);
        // A stream that stopped early (no pools, a failed write, a guarded
        // step that dumped) is never taken for a complete, smaller one.
        if (!complete || packed >= original) {
            platform_.RemoveFile(compressedPath_.c_str());
            return true;
        }
        compressed_ = 1;
        unsigned long saving = 100 - static_cast<unsigned long>(static_cast<uint64_t>(packed) * 100 / original);
        dialog_.SetText(IDC_SPLIT_PACKED_SIZE, Format(kPackedSizeFormat, static_cast<unsigned long>(packed)).c_str());
        dialog_.SetText(IDC_SPLIT_RATIO, Format(kRatioFormat, saving).c_str());
        std::string report = Format(kCompressionResultFormat, static_cast<unsigned long>(original),
                                    static_cast<unsigned long>(packed), saving);
        dialog_.Message(report.c_str(), kCaptionCompressed, kMbOk);
        return true;
    }

    bool Prepare() {
        const char* streamPath = compressed_ ? compressedPath_.c_str() : sourcePath_;
        stream_.reset(platform_.OpenStream(streamPath, "rb"));
        if (!stream_) return Fail(kCannotOpen, kCaptionFileOpenError, kMbOk);
        manifestWorkPath_ = Format(kManifestWorkFormat, tempDir_);
        manifest_.reset(platform_.OpenStream(manifestWorkPath_.c_str(), "wbx"));
        if (!manifest_) return Fail(kCannotOpen, kCaptionFileOpenError, kMbOk);

        int64_t length = StreamLength(stream_.get());
        if (length < 0) return Fail(kReadFailed, kCaptionFileOpenError, kMbIconError);
        // The source may have grown since the check at the start.
        if (length > kLargestSource) return Fail(kSourceTooLarge, kCaptionError, kMbIconError);
        length_ = static_cast<uint64_t>(length);
        pieces_ = PieceCount(length_, pieceSize_);
        SetDriveRoot(&destination_, driveText_);
        if (!WriteManifestHeader(manifest_.get(), sourceName_, static_cast<uint32_t>(length_), compressed_))
            return Fail(kCannotWrite, kCaptionError, kMbIconError);

        dialog_.SetText(IDC_SPLIT_STATUS, kStatusAllocating);
        dialog_.SetText(IDC_SPLIT_INFO, kInfoStandby);
        // One piece in memory, or the whole stream when it is shorter; at
        // most the largest medium's piece, through which a larger one passes.
        uint64_t held = length_ < pieceSize_ ? length_ : pieceSize_;
        bufferSize_ = static_cast<size_t>(held < kLargestBuffer ? held : kLargestBuffer);
        buffer_.reset(new (std::nothrow) char[bufferSize_ > 0 ? bufferSize_ : 1]);
        if (!buffer_) return Fail(kNoMemory, kCaptionError, kMbIconError);
        std::memset(buffer_.get(), 0, bufferSize_);
        dialog_.SetText(IDC_SPLIT_INFO, kInfoReading);
        size_t got = std::fread(buffer_.get(), 1, bufferSize_, stream_.get());
        // An empty stream has nothing to cut.
        if (length_ == 0 || got != bufferSize_) return Fail(kReadFailed, kCaptionFileOpenError, kMbIconError);
        dialog_.Progress(ProgressOp::SetPosition, 0);
        dialog_.Progress(ProgressOp::SetRange, static_cast<int>(pieces_));
        return true;
    }

    // The cutting-phase disk test: true to go on writing piece `current_`.
    bool WaitForRoom() {
        for (;;) {
            double free = QueryFreeSpace(&destination_, platform_);
            if (free >= pieceSize_) return true;
            std::string text = Format(kNoRoomRetryFormat, static_cast<unsigned long>(free), driveText_);
            if (dialog_.Message(text.c_str(), kCaptionDiskError, kMbRetryCancel | kMbIconError) != kIdRetry) {
                ending_ = SplitEnding::Failed;  // nothing is deleted: the work files stay
                return false;
            }
            PauseStep();
            if (!KeepRunning()) return AbortCut();
        }
    }

    bool AddManifestLine(uint32_t k) {
        if (WriteManifestPiece(manifest_.get(), PieceName(k).c_str())) return true;
        return Fail(kCannotWrite, kCaptionError, kMbIconError);
    }

    void ShowPieceTexts() {
        dialog_.SetText(IDC_SPLIT_STATUS, Format(kStatusPieceFormat, current_ + 1, pieces_).c_str());
        dialog_.SetText(IDC_SPLIT_INFO, Format(kInfoWritingFormat, PieceWorkPath(current_).c_str()).c_str());
    }

    bool Cut() {
        uint64_t consumed = 0;
        for (;;) {
            PauseStep();
            if (!KeepRunning()) return AbortCut();
            if (length_ < pieceSize_) return CutSinglePiece();

            ShowPieceTexts();
            piece_.reset(platform_.OpenStream(PieceWorkPath(current_).c_str(), "wbx"));
            if (!piece_) return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
            if (!AddManifestLine(current_)) return false;
            if (!WaitForRoom()) return false;
            if (std::fwrite(buffer_.get(), 1, bufferSize_, piece_.get()) != bufferSize_)
                return Fail(kCannotWrite, kCaptionError, kMbIconError);
            SeePiece(bufferSize_);
            if (!CopyFromStream(pieceSize_ - bufferSize_, kCannotWrite, kCaptionError)) return false;
            EndPiece(current_);

            std::memset(buffer_.get(), 0, bufferSize_);
            consumed += pieceSize_;
            dialog_.SetText(IDC_SPLIT_INFO, kInfoReading);
            // The length is known, so a read that delivers less than the rest
            // of the stream is a read error, not the end of the stream.
            uint64_t rest = length_ - consumed;
            size_t want = rest < bufferSize_ ? static_cast<size_t>(rest) : bufferSize_;
            size_t got = std::fread(buffer_.get(), 1, want, stream_.get());
            if (got != want) return Fail(kReadFailed, kCaptionFileOpenError, kMbIconError);
            if (rest >= pieceSize_) {
                if (!CloseChecked(piece_)) return Fail(kCannotWrite, kCaptionError, kMbIconError);
                dialog_.Progress(ProgressOp::Advance, 1);
                ++current_;
                continue;
            }

            PauseStep();
            if (!CloseChecked(piece_)) return Fail(kCannotWrite, kCaptionError, kMbIconError);
            dialog_.Progress(ProgressOp::Advance, 1);
            if (rest == 0) return EndCut();

            // The last, shorter piece; no disk test is made for it here.
            ++current_;
            ShowPieceTexts();
            piece_.reset(platform_.OpenStream(PieceWorkPath(current_).c_str(), "wbx"));
            if (!piece_) return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
            dialog_.SetText(IDC_SPLIT_INFO, kInfoReading);
            if (std::fwrite(buffer_.get(), 1, want, piece_.get()) != want)
                return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
            SeePiece(want);
            if (!CopyFromStream(rest - want, kCuttingFileFailed, kCaptionFileOpenError)) return false;
            EndPiece(current_);
            if (!AddManifestLine(current_)) return false;
            if (!CloseChecked(piece_)) return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
            dialog_.Progress(ProgressOp::Advance, 1);
            return EndCut();
        }
    }

    // The rest of the piece being written beyond what the buffer held: the
    // next `count` bytes of the stream, a buffer at a time. Nothing for a
    // piece that fits the buffer. A write that fails ends the job with
    // `writeFailed`.
    bool CopyFromStream(uint64_t count, const char* writeFailed, const char* caption) {
        while (count > 0) {
            size_t part = count < bufferSize_ ? static_cast<size_t>(count) : bufferSize_;
            if (std::fread(buffer_.get(), 1, part, stream_.get()) != part)
                return Fail(kReadFailed, kCaptionFileOpenError, kMbIconError);
            if (std::fwrite(buffer_.get(), 1, part, piece_.get()) != part)
                return Fail(writeFailed, caption, kMbIconError);
            SeePiece(part);
            count -= part;
        }
        return true;
    }

    // The whole stream is already in the buffer, or its start when the
    // stream is longer than the buffer.
    bool CutSinglePiece() {
        piece_.reset(platform_.OpenStream(PieceWorkPath(0).c_str(), "wbx"));
        if (!piece_) return Fail(kCannotOpen, kCaptionFileOpenError, kMbIconError);
        if (!AddManifestLine(0)) return false;
        if (std::fwrite(buffer_.get(), 1, bufferSize_, piece_.get()) != bufferSize_)
            return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
        SeePiece(bufferSize_);
        if (!CopyFromStream(length_ - bufferSize_, kCuttingFileFailed, kCaptionFileOpenError)) return false;
        if (!CloseChecked(piece_)) return Fail(kCuttingFileFailed, kCaptionFileOpenError, kMbIconError);
        EndPiece(0);
        dialog_.Progress(ProgressOp::Advance, 1);
        return EndCut();
    }

    // The first `length` bytes of the buffer were just written to the piece.
    void SeePiece(size_t length) {
        if (checksums_) checksumSums_.AddToPiece(buffer_.get(), length);
    }
    // Piece `k` is written whole.
    void EndPiece(uint32_t k) {
        if (checksums_) checksumSums_.EndPiece(PieceName(k));
    }

    // The checksum work file, beside the manifest work file.
    bool WriteChecksumWork() {
        checksumWorkPath_ = Format(kChecksumWorkFormat, tempDir_);
        std::string bytes = checksumSums_.FileBytes(sourceName_, length_, compressed_);
        FilePtr file(platform_.OpenStream(checksumWorkPath_.c_str(), "wb"));
        if (!file) return Fail(kCannotOpen, kCaptionFileOpenError, kMbOk);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || !CloseChecked(file))
            return Fail(kCannotWrite, kCaptionError, kMbIconError);
        return true;
    }

    bool EndCut() {
        buffer_.reset();
        stream_.reset();
        if (!CloseChecked(manifest_)) return Fail(kCannotWrite, kCaptionError, kMbIconError);
        if (checksums_ && !WriteChecksumWork()) return false;
        dialog_.Progress(ProgressOp::SetPosition, 0);
        dialog_.Enable(IDC_SPLIT_ABORT, false);  // the move phase cannot be aborted
        dialog_.SetText(IDC_SPLIT_STATUS, kStatusMoving);
        return true;
    }

    bool AbortCut() {
        dialog_.Message(kAbortDuringCut, kCaptionWarning, kMbIconError);
        ReleaseAll();
        dialog_.SetText(IDC_SPLIT_STATUS, kStatusDeleting);
        for (uint32_t k = current_ + 1; k-- > 0;) {
            Pause(kDeletePauseMs);
            platform_.RemoveFile(PieceWorkPath(k).c_str());
        }
        Pause(kDeletePauseMs);
        platform_.RemoveFile(manifestWorkPath_.c_str());
        ending_ = SplitEnding::Aborted;
        return false;
    }

    // The target is replaced only once the moved file is complete, so a move
    // that fails leaves whatever stood at the target.
    bool MoveOver(const std::string& from, const char* to) { return platform_.MoveReplacing(from.c_str(), to); }

    bool Move() {
        const bool several = pieces_ > 1;
        // Files this job moved onto the disk now in the drive: what a declined
        // exchange takes back. Earlier files may lie on disks taken out.
        uint32_t firstOnDisk = 0;
        bool manifestOnDisk = false;
        for (uint32_t j = 0; j < pieces_; ++j) {
            std::string from = PieceWorkPath(j);
            std::string to = PiecePath(j);
            for (;;) {
                dialog_.SetText(IDC_SPLIT_INFO, Format(kInfoMovingFormat, from.c_str(), to.c_str()).c_str());
                PauseStep();
                if (QueryFreeSpace(&destination_, platform_) >= pieceSize_) break;
                int answer = several ? dialog_.Message(kExchangeDisk, kCaptionDiskError, kMbRetryCancel | kMbIconError)
                                     : dialog_.Message(kExchangeDisk, kCaptionDiskFull,
                                                       kMbRetryCancel | kMbIconInformation);
                if (answer != kIdRetry) return Decline(j, firstOnDisk, manifestOnDisk);
                firstOnDisk = j;
                manifestOnDisk = false;
            }
            // A failed move takes back what this job moved onto the disk in
            // the drive, so that no mix of old and new files is left there
            // that a restore could take for a set.
            if (several && j == 0) {
                if (!MoveManifest()) {
                    TakeBack(0, firstOnDisk, manifestMoved_);
                    return Fail(kTransferFailed, kCaptionFileOpenError, kMbIconError);
                }
                manifestOnDisk = true;
            }
            if (!MoveOver(from, to.c_str())) {
                TakeBack(j, firstOnDisk, manifestOnDisk);
                return several ? Fail(kPieceTransferFailed, kCaptionFileError, kMbIconError)
                               : Fail(kTransferFailed, kCaptionFileOpenError, kMbIconError);
            }
            if (several) dialog_.Progress(ProgressOp::Advance, 1);
            if (!several && !MoveManifest()) {
                TakeBack(j + 1, firstOnDisk, manifestMoved_);
                return Fail(kTransferFailed, kCaptionFileOpenError, kMbIconError);
            }
        }
        return true;
    }

    // The manifest, and right after it its checksum file: the two travel
    // together. A split without checksums takes away a checksum file of the
    // set it replaces, which would no longer describe the pieces.
    // manifestMoved_ tells a failure of the checksum file's move, after the
    // manifest's, from one of the manifest's own.
    bool MoveManifest() {
        if (!MoveOver(manifestWorkPath_, targetPath_)) return false;
        manifestMoved_ = true;
        if (checksums_) return MoveOver(checksumWorkPath_, checksumPath_.c_str());
        if (!checksumPath_.empty() && IsChecksumFileOfASet(checksumPath_.c_str())) {
            platform_.RemoveFile(checksumPath_.c_str());
        }
        return true;
    }

    // True for a file that reads as a checksum file bound to a set: one the
    // program wrote, and not a file of another tool's that shares the name.
    bool IsChecksumFileOfASet(const char* path) {
        FilePtr file(platform_.OpenStream(path, "rb"));
        ChecksumSet set;
        return file && ReadChecksumFile(file.get(), &set) == ChecksumParse::Complete;
    }

    // The files of the set itself on the disk in the drive: the manifest and
    // its checksum file.
    void TakeBackManifest() {
        platform_.RemoveFile(targetPath_);
        if (checksums_) platform_.RemoveFile(checksumPath_.c_str());
    }

    // Deletes what this job moved onto the disk now in the drive, and only
    // that: pieces firstOnDisk up to end - 1, and the manifest with its
    // checksum file when they went onto this disk. The manifest goes first,
    // so that even a deletion that fails leaves no manifest beside pieces
    // that are not all its own.
    void TakeBack(uint32_t end, uint32_t firstOnDisk, bool manifestOnDisk) {
        if (manifestOnDisk) TakeBackManifest();
        for (uint32_t k = end; k-- > firstOnDisk;) platform_.RemoveFile(PiecePath(k).c_str());
    }

    // Cancel at the disk prompt for piece `j`: takes back the pieces and the
    // manifest this job moved onto the disk in the drive, and only those, so
    // that files of an earlier set on that disk survive.
    bool Decline(uint32_t j, uint32_t firstOnDisk, bool manifestOnDisk) {
        PauseStep();
        TakeBack(j, firstOnDisk, manifestOnDisk);
        dialog_.SetText(IDC_SPLIT_INFO, kInfoAbnormalEnd);
        // The pieces not yet moved stay for the user, who is told where.
        folder_->Keep();
        dialog_.SetText(IDC_SPLIT_INFO, Format(kWorkFilesKeptFormat, folder_->Path()).c_str());
        dialog_.Message(kAbnormalEnd, kCaptionAbnormalEnd, kMbIconError);
        ending_ = SplitEnding::Declined;
        return false;
    }

    void Succeed() {
        dialog_.Progress(ProgressOp::Advance, static_cast<int>(pieces_));
        dialog_.SetText(IDC_SPLIT_INFO, kInfoSuccess);
        dialog_.Message(kSuccess, kCaptionEnd, kMbIconInformation);
        ending_ = SplitEnding::Success;
    }

    const JobSettings& settings_;
    JobDialog& dialog_;
    Platform& platform_;
    const uint32_t pause_;
    const JobSignals& signals_;
    const SplitCompressor& compressor_;
    SplitEnding ending_ = SplitEnding::Failed;

    // The job's folder: GetTempPathA delivers up to 260 characters and the
    // backslash, the folder's name follows.
    std::unique_ptr<JobFolder> folder_;
    bool manifestMoved_ = false;  // the manifest reached the destination
    char tempDir_[kTextSize + 64] = {};
    char sourcePath_[kTextSize] = {};
    char targetPath_[kTextSize] = {};
    char sourceName_[kTextSize] = {};
    char destDir_[kTextSize] = {};
    char driveText_[4] = {};
    DriveSpace destination_ = {};
    uint32_t pieceSize_ = 0;
    std::string compressedPath_;
    std::string manifestWorkPath_;
    bool checksums_ = false;      // a checksum file is written beside the manifest
    std::string checksumPath_;    // its place beside the manifest; empty when it can have none
    std::string checksumWorkPath_;
    SplitChecksums checksumSums_;
    unsigned compressed_ = 0;
    uint64_t length_ = 0;   // S: the stream's length, at most 4 GiB - 1
    uint32_t pieces_ = 0;   // N
    uint32_t current_ = 0;  // i: the piece being cut
    size_t bufferSize_ = 0;
    std::unique_ptr<char[]> buffer_;
    FilePtr stream_;
    FilePtr manifest_;
    FilePtr piece_;
};

}  // namespace

SplitEnding RunSplitJob(const JobSettings& settings, JobDialog& dialog, Platform& platform, uint32_t pause,
                        const JobSignals& signals, const SplitCompressor& compressor) {
    SplitJob job(settings, dialog, platform, pause, signals, compressor);
    return job.Run();
}
