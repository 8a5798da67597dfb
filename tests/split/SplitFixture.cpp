// Shared set-up of the split engine suites.
#include "tests/split/SplitFixture.h"

#include <cstdio>
#include <cstring>

#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "platform/posix/DriveTable.h"
#include "restore/RestoreEngine.h"
#include "resources/resource.h"
#include "tests/support/TestText.h"

// Stands in for the real compressor and builds the expected manifests, piece names and piece
// contents. A test fills gCompression before the run; the open, encode and close functions act on
// it and log their calls there, so it can be read afterwards. SetUp resets it once per test, but
// Choose does not, so a test that loops over cases must reset it itself or counts and output carry
// over.
ScriptedCompression gCompression;

DialogRecord RecCheck(int id, bool on) {
    return {DialogRecord::Check, id, on ? 1 : 0, "", "", 0};
}

std::string ManifestBytes(const std::string& name, uint64_t length, int flag, const std::vector<std::string>& pieces) {
    std::string out = "元のﾌｧｲﾙ名とｻｲｽﾞです...\"" + name + "\",\"" + std::to_string(length) + "\",\"" +
                      std::to_string(flag) + "\"\r\n";
    for (const std::string& piece : pieces) out += "ﾘﾝｸするﾌｧｲﾙ名です...\"" + piece + "\"\r\n";
    return out;
}

std::vector<std::string> PieceNames(const std::string& name, uint32_t count) {
    std::vector<std::string> names;
    for (uint32_t k = 0; k < count; ++k) {
        char number[16];
        // Three digits are the minimum width: 7 gives "-007.DAT". Even a ten-digit number fits, as
        // 1 + 10 + 4 characters and the terminator fill the 16 bytes exactly.
        std::snprintf(number, sizeof number, "-%03u.DAT", k);
        names.push_back(name + number);
    }
    return names;
}

namespace {

BitStream* ScriptedOpen(Platform& platform, const char* fileName) {
    ++gCompression.opens;
    FILE* file = platform.OpenStream(fileName, "wb");
    if (!file) return nullptr;
    // Ownership passes to the caller until ScriptedClose closes the stream and deletes the object.
    return new BitStream{file, 0x80, 0};
}

EncodeResult ScriptedEncode(FILE* source, BitStream* bits, const CoderHooks& hooks) {
    EXPECT_NE(nullptr, source);
    gCompression.pauses.push_back(hooks.pauseMilliseconds);
    std::fwrite(gCompression.output.data(), 1, gCompression.output.size(), bits->stream);
    // Cancel is raised only after the whole output is written, and the scripted result is still
    // returned.
    if (gCompression.requestCancel) RequestCancel();
    return gCompression.result;
}

bool ScriptedClose(BitStream* bits) {
    // File and object are released even when closeOk is false, so a scripted close failure leaks
    // nothing.
    std::fclose(bits->stream);
    delete bits;
    return gCompression.closeOk;
}

}  // namespace

const SplitCompressor& ScriptedCompressor() {
    static const SplitCompressor compressor = {ScriptedOpen, ScriptedEncode, ScriptedClose};
    return compressor;
}

void SplitTest::SetUp() {
    SetTempDrive('W');
    CreateCancelEvent();
    ResetSignal(CancelEvent);  // as the launcher does before it starts the worker
    gCompression = ScriptedCompression{};
}

void SplitTest::TearDown() {}

void SplitTest::Choose(RecordingJobDialog& dialog, const std::string& sourcePath, const std::string& targetPath,
                       int mediaIndex, bool compress, bool fast) {
    ClearJobSettings(&settings_);
    std::strncpy(settings_.sourcePath, sourcePath.c_str(), kTextSize - 1);
    std::strncpy(settings_.targetPath, targetPath.c_str(), kTextSize - 1);
    settings_.mediaIndex = mediaIndex;
    dialog.checked[IDC_SPLIT_COMPRESS] = compress;
    dialog.checked[IDC_SPLIT_FAST] = fast;
    ResetSignal(CancelEvent);  // as the launcher does before it starts the worker
}

SplitEnding SplitTest::Run() {
    return RunSplitJob(settings_, dialog_, platform_, pause_, kProgramJobSignals, ScriptedCompressor());
}

void SplitTest::ExpectPieces(const ScratchDrive& drive, const std::string& name, const std::string& stream,
                             uint32_t pieceSize) {
    // Rounds up: 1400001 bytes in pieces of 700000 give 2100000 / 700000 = 3. An empty stream
    // gives 0.
    uint32_t count = static_cast<uint32_t>((stream.size() + pieceSize - 1) / pieceSize);
    // One name more than needed, for the absence check at the end.
    std::vector<std::string> names = PieceNames(name, count + 1);
    for (uint32_t k = 0; k < count; ++k) {
        SCOPED_TRACE(ToUtf8(names[k]));
        std::string piece = drive.Read(names[k]);
        EXPECT_EQ(stream.substr(static_cast<size_t>(k) * pieceSize, pieceSize).size(), piece.size());
        // Compared as a bool so that a mismatch does not print the binary contents.
        EXPECT_TRUE(piece == stream.substr(static_cast<size_t>(k) * pieceSize, pieceSize));
    }
    EXPECT_FALSE(drive.Exists(names[count])) << "no piece after the last one";
}

int RestoreSet(const char* manifestPath, Platform& platform) {
    JobSettings settings{};
    std::strncpy(settings.sourcePath, manifestPath, kTextSize - 1);
    RecordingJobDialog dialog;
    // A cancel left over from a preceding split would otherwise still be set when the restore
    // starts.
    ResetSignal(CancelEvent);
    return RunRestoreJob(settings, dialog, platform, 0, kProgramJobSignals);
}
