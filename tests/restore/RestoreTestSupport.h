// Restore tests: a set's directory and a private temporary directory, sets
// written piece by piece, and the dialog sequences the restore job shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/CancelSignal.h"
#include "core/DialogConstants.h"
#include "core/JobSettings.h"
#include "manifest/ManifestFile.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "restore/RestoreEngine.h"
#include "tests/support/RecordingJobDialog.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestText.h"

// The texts as the user sees them, typed here once more so that a slip in the
// engine's table shows.
namespace Expected {
constexpr char kManifestCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";
constexpr char kDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";
constexpr char kNoRoom[] = "ﾃﾞｨｽｸ容量が足りません...";
constexpr char kOverwrite[] = "復元先に同名のﾌｧｲﾙが存在します...\n上書きしますか?";
constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません...";
constexpr char kAborted[] = "処理放棄が押されました...\n元に復元します...\nこの場合処理中だったﾌｧｲﾙは全て削除されます。\n";
constexpr char kPieceMissing[] = "ﾌｧｲﾙが存在しないかﾌｧｲﾙがｵｰﾌﾟﾝできません...";
constexpr char kReadFailed[] = "ファイルの読込みに失敗しました...";
constexpr char kJoinWriteFailed[] = "カッティング用のファイル作成に失敗しました...";
constexpr char kSuccess[] =
    "正常に終了しました               \n復元されたﾌｧｲﾙはﾌｧｲﾙ構成情報ﾌｧｲﾙ \nに作成されます。                 \n";
constexpr char kRestoring[] = "ﾌｧｲﾙ復元中...";
constexpr char kJoining[] = "結合ﾌｧｲﾙ";
constexpr char kReadingIntoMemory[] = "ﾒﾓﾘｰにﾃﾞｰﾀ読込中...";
constexpr char kRestored[] = "正常に復元されました";
constexpr char kRestoreFinished[] = "復元終了.";
constexpr char kPathTooLong[] = "ﾊﾟｽ名が長すぎます...(255文字まで)";
constexpr char kMoveFailed[] = "ﾌｧｲﾙを復元先へ移動できません...";
constexpr char kCannotWrite[] = "ﾌｧｲﾙが書込めません...";
constexpr char kStreamBroken[] = "圧縮ﾃﾞｰﾀが壊れています...";
constexpr char kCaptionFileOpenError[] = "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ";
constexpr char kCaptionError[] = "ｴﾗｰ";
constexpr char kCaptionWarning[] = "警告";
constexpr char kCaptionFinished[] = "終了";
}  // namespace Expected

using Records = std::vector<DialogRecord>;

inline Records Concat(std::initializer_list<Records> parts) {
    Records all;
    for (const Records& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What the job does to its dialog before it reads the manifest.
inline Records StartRecords() {
    return {RecEnable(IDC_RESTORE_LOAD, false), RecRepaint(), RecEnable(IDC_RESTORE_PICK, false),
            RecEnable(IDC_RESTORE_RUN, false), RecEnable(IDC_RESTORE_CANCEL, false)};
}
// FinishRestoreJob.
inline Records FinishRecords() {
    return {RecEnable(IDC_RESTORE_RUN, true),   RecEnable(IDC_RESTORE_CANCEL, true), RecEnable(IDC_RESTORE_PICK, true),
            RecEnable(IDC_RESTORE_ABORT, false), RecRepaint(),                         RecEnable(IDC_RESTORE_LOAD, true),
            RecEnd()};
}
inline Records NameRecords(const std::string& name) {
    return {RecText(IDC_RESTORE_SOURCE_NAME, name)};
}
// Joining piece j of n, read from `directory`.
inline Records PieceRecords(unsigned j, unsigned n, const std::string& directory, const std::string& piece) {
    return {RecText(IDC_RESTORE_STATUS, Expected::kRestoring + std::to_string(j) + " / " + std::to_string(n)),
            RecText(IDC_RESTORE_INFO, Expected::kJoining + directory + piece),
            RecText(IDC_RESTORE_INFO, Expected::kReadingIntoMemory)};
}
inline Records SuccessRecords() {
    return {RecText(IDC_RESTORE_STATUS, Expected::kRestored), RecText(IDC_RESTORE_INFO, Expected::kRestoreFinished),
            RecMessage(Expected::kSuccess, Expected::kCaptionFinished, kMbIconInformation)};
}
inline Records ErrorRecords(const char* text, const char* caption) {
    return {RecMessage(text, caption, kMbIconError)};
}
// An error after which the job's folder stays with the joined file, named on
// the information line first.
inline Records KeptErrorRecords(const std::string& folder, const char* text, const char* caption) {
    return {RecText(IDC_RESTORE_INFO, "作業ﾌｧｲﾙを" + folder + "に残しました"), RecMessage(text, caption, kMbIconError)};
}

inline void ExpectRecords(const Records& expected, const Records& got) {
    size_t n = std::max(expected.size(), got.size());
    for (size_t i = 0; i < n; ++i) {
        std::string want = i < expected.size() ? Describe(expected[i]) : "(nothing)";
        std::string have = i < got.size() ? Describe(got[i]) : "(nothing)";
        if (i >= expected.size() || i >= got.size() || !(expected[i] == got[i])) {
            ADD_FAILURE() << "record " << i << ": expected " << want << "\n           got " << have;
            return;
        }
    }
}

// Bytes that differ from piece to piece and from offset to offset.
inline std::string Pattern(size_t length, unsigned seed = 1) {
    std::string bytes(length, '\0');
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345;
        bytes[i] = static_cast<char>(x >> 23);
    }
    return bytes;
}

// The real file services with a private temporary directory, so that test
// processes running side by side never share a joined file.
using RestorePlatform = ScriptedPlatform;

struct Piece {
    std::string name;
    std::string bytes;
};

class RestoreTest : public ::testing::Test {
protected:
    ScratchDrive set{'Q'};   // the manifest's directory, the destination
    ScratchDrive temp{'T'};  // the temporary directory
    RestorePlatform platform;
    RecordingJobDialog dialog;
    JobSettings settings{};

    void SetUp() override {
        CreateCancelEvent();
        ResetSignal(CancelEvent);  // as the launcher does
        platform.tempRoot = temp.Root();  // the job's folder is made in it
    }

    // Writes the manifest `manifestName` with the header fields given and one
    // line per piece, and the pieces themselves.
    void WriteSet(const std::string& manifestName, const std::string& sourceName, uint32_t storedLength,
                  unsigned flag, const std::vector<Piece>& pieces, bool writePieces = true) {
        FILE* manifest = platform.OpenStream(set.Path(manifestName).c_str(), "wb");
        ASSERT_NE(nullptr, manifest);
        ASSERT_TRUE(WriteManifestHeader(manifest, sourceName.c_str(), storedLength, flag));
        for (const Piece& piece : pieces) ASSERT_TRUE(WriteManifestPiece(manifest, piece.name.c_str()));
        std::fclose(manifest);
        if (!writePieces) return;
        for (const Piece& piece : pieces) set.Write(piece.name, piece.bytes);
    }

    // Cuts `source` into pieces of `pieceSize` as the split side names them.
    static std::vector<Piece> Cut(const std::string& name, const std::string& source, size_t pieceSize) {
        std::vector<Piece> pieces;
        for (size_t at = 0, k = 0; at < source.size(); at += pieceSize, ++k) {
            char number[16];
            std::snprintf(number, sizeof number, "-%03u.DAT", static_cast<unsigned>(k));
            pieces.push_back({name + number, source.substr(at, pieceSize)});
        }
        return pieces;
    }

    // Runs one job on the manifest `manifestName` in `jobDialog`, as the
    // launcher starts it: with the cancel signal reset.
    int RunPath(const std::string& manifestPath, RecordingJobDialog& jobDialog, uint32_t pause = 0) {
        settings = {};
        std::strncpy(settings.sourcePath, manifestPath.c_str(), kTextSize - 1);
        ResetSignal(CancelEvent);
        return RunRestoreJob(settings, jobDialog, platform, pause, kProgramJobSignals);
    }
    int Run(const std::string& manifestName, RecordingJobDialog& jobDialog, uint32_t pause = 0) {
        return RunPath(set.Path(manifestName), jobDialog, pause);
    }
    int Run(const std::string& manifestName, uint32_t pause = 0) { return Run(manifestName, dialog, pause); }
};

// Builds a compressed stream token by token: a literal is a 1 bit and 8 bits
// of the byte; a copy a 0 bit, a 12-bit window position (not 0) and 4 bits of
// the length less 2; the end marker a 0 bit and position 0. Most significant
// bit first; the last byte is padded with 0 bits.
class CompressedStream {
public:
    CompressedStream& Literal(uint8_t byte) {
        Bits(1, 1);
        Bits(byte, 8);
        return *this;
    }
    CompressedStream& Copy(unsigned position, unsigned length) {
        Bits(0, 1);
        Bits(position, 12);
        Bits(length - 2, 4);
        return *this;
    }
    // The end marker and the padding.
    std::string End() {
        Bits(0, 1);
        Bits(0, 12);
        return Bytes();
    }
    // What was written so far, padded, without an end marker.
    std::string Bytes() const {
        std::string out = bytes_;
        if (mask_ != 0x80) out.push_back(static_cast<char>(current_));
        return out;
    }

private:
    void Bits(uint32_t value, int count) {
        for (int k = count - 1; k >= 0; --k) {
            if ((value >> k) & 1) current_ |= mask_;
            mask_ >>= 1;
            if (mask_ == 0) {
                bytes_.push_back(static_cast<char>(current_));
                current_ = 0;
                mask_ = 0x80;
            }
        }
    }
    std::string bytes_;
    uint8_t current_ = 0;
    uint8_t mask_ = 0x80;
};

// A stream that expands to `length` zero bytes (length a multiple of 17):
// copies from the window, which starts out filled with zero bytes.
inline CompressedStream ZeroCopies(size_t length) {
    CompressedStream stream;
    for (size_t done = 0; done < length; done += 17) stream.Copy(2048, 17);
    return stream;
}
