// Shared pieces of the compression engine's tests: generated inputs, engine
// runs on real files in a scratch drive, the plain reference coder, and
// readers for the tokens of a stream and the rows of a dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/JobDialog.h"
#include "lzss/Decoder.h"
#include "lzss/Encoder.h"
#include "tests/support/ScratchDrive.h"

// Inputs made in the test.
std::string TextLike(size_t size, uint32_t seed);    // words, blanks and line ends
std::string BinaryLike(size_t size, uint32_t seed);  // records of counters, flags and repeated codes
std::string RandomBytes(size_t size, uint32_t seed);
std::string Hex(const std::string& bytes);           // "B0 80 00"

// The worked examples of the stream format: inputs and their exact streams.
struct WorkedExample {
    const char* name;
    std::string input;
    const char* stream;
};
extern const std::vector<WorkedExample> kWorkedExamples;

struct EncodeRun {
    EncodeResult result;
    bool closed;  // CloseBitWriter's result
    std::string stream;
};
struct DecodeRun {
    DecodeResult result;
    bool closed;  // CloseBitReader's result
    std::string output;
};
struct PlainRun {
    std::string bytes;
    std::vector<std::string> texts;
    bool complete;  // decoding: the end marker was reached
};

// Runs of the engine and of the plain coder on files in a scratch drive. The
// cancel signal is reset, so that a run is not taken for aborted. The engine's
// texts and dumps go to `dialog` (none when null): the encoder's to control
// 1026, the decoder's to 1013, as the split and restore jobs hand them in.
class EngineFiles {
public:
    explicit EngineFiles(char letter = 'L');

    JobDialog* dialog = nullptr;

    EncodeRun Encode(const std::string& input, uint32_t pauseMilliseconds = 0);
    DecodeRun Decode(const std::string& stream);
    PlainRun PlainEncode(const std::string& input);
    PlainRun PlainDecode(const std::string& stream);

    ScratchDrive drive;
};

// The current directory moved into a directory for the life of the object
// (the dump files are written there).
class InDirectory {
public:
    explicit InDirectory(const std::string& hostDirectory);
    ~InDirectory();

private:
    std::string previous_;
};

struct Token {
    enum Kind { Literal, Copy, End } kind;
    uint32_t value;     // literal: the byte; copy: the position
    uint32_t length;    // copy: 2 to 17
    uint64_t produced;  // bytes of output before the token
};
// The tokens of a stream up to and including its end marker; `complete` is
// false when the bits run out first (a token cut short is left out).
std::vector<Token> ReadTokens(const std::string& stream, bool* complete);

// The bytes shown in the numbered rows of a hexadecimal dump text.
std::string DumpRowBytes(const std::string& dumpText);

// A job dialog that keeps the texts of one control (of all for -1) and the
// dumps it shows, and can request the cancel signal when the n-th text arrives.
class TextLog : public JobDialog {
public:
    explicit TextLog(int controlId) : controlId_(controlId) {}
    std::vector<std::string> texts;
    size_t cancelAtText = 0;  // 1-based; 0: never
    std::vector<std::string> dumps;

    void SetText(int id, const char* text) override;
    bool IsChecked(int) override { return false; }
    void Enable(int, bool) override {}
    void Repaint() override {}
    void Progress(ProgressOp, int) override {}
    int Message(const char*, const char*, unsigned) override { return 1; }
    void ShowDump(const char* templateName, const char* dumpText) override;
    void End() override {}

private:
    int controlId_;
};
