// Shared set-up of the split engine suites: drives S: (sources), T: (the
// destination) and W: (the temporary directory) on scratch directories, a
// recording dialog, a scripted platform, and a scripted compressor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "lzss/Encoder.h"
#include "platform/Platform.h"
#include "split/SplitEngine.h"
#include "tests/support/Noise.h"
#include "tests/support/RecordingJobDialog.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/ScriptedPlatform.h"

DialogRecord RecCheck(int id, bool on);

// Failure output of GoogleTest shows records readably.
inline void PrintTo(const DialogRecord& record, std::ostream* out) {
    *out << Describe(record);
}

// A manifest as the engine must write it, CR LF included.
std::string ManifestBytes(const std::string& name, uint64_t length, int flag, const std::vector<std::string>& pieces);

// Restores the set of `manifestPath` with the restore engine on a fresh
// recording dialog; returns RunRestoreJob's result (1 for success).
int RestoreSet(const char* manifestPath, Platform& platform);

// The names of the pieces of `name` from 0 to count - 1 ("NAME-000.DAT").
std::vector<std::string> PieceNames(const std::string& name, uint32_t count);

// What the scripted compressor does: writes `output` into the work file and
// returns `result`, then the close returns `closeOk`.
struct ScriptedCompression {
    std::string output;
    EncodeResult result = EncodeResult::Completed;
    bool closeOk = true;
    bool requestCancel = false;      // the abort button is pressed while encoding
    std::vector<uint32_t> pauses;    // the encoder's pause of every encode call
    int opens = 0;
};
extern ScriptedCompression gCompression;
const SplitCompressor& ScriptedCompressor();

// A platform whose n-th pause (counted from 1) presses the abort button.
class AbortingPlatform : public ScriptedPlatform {
public:
    int abortAtPause = 0;
    void Pause(uint32_t milliseconds) override {
        ScriptedPlatform::Pause(milliseconds);
        if (++count_ == abortAtPause) RequestCancel();
    }

private:
    int count_ = 0;
};

class SplitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the job's settings as the split dialog does.
    void Choose(const std::string& sourcePath, const std::string& targetPath, int mediaIndex,
                bool compress = false, bool fast = false) {
        Choose(dialog_, sourcePath, targetPath, mediaIndex, compress, fast);
    }
    // The same for a dialog of the test's own.
    void Choose(RecordingJobDialog& dialog, const std::string& sourcePath, const std::string& targetPath,
                int mediaIndex, bool compress = false, bool fast = false);
    // Runs the job on dialog_ and platform_ with pause_ and the program's signals.
    SplitEnding Run();

    // The set of `count` pieces at T:, checked against `stream`: each piece
    // holds its part, and no piece beyond them exists.
    void ExpectPieces(const ScratchDrive& drive, const std::string& name, const std::string& stream, uint32_t pieceSize);

    ScratchDrive source_{'S'};
    ScratchDrive target_{'T'};
    ScratchDrive temp_{'W'};
    AbortingPlatform platform_;
    RecordingJobDialog dialog_;
    JobSettings settings_{};
    uint32_t pause_ = 0;  // what the split dialog sets from its load box
};
