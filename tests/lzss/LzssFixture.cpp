// Shared pieces of the compression engine's tests.
#include "tests/lzss/LzssFixture.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <stdexcept>

#include "bench/plain/PlainLzss.h"
#include "core/CancelSignal.h"
#include "core/DialogCoderHooks.h"
#include "lzss/BitStream.h"
#include "platform/Platform.h"
#include "resources/resource.h"

// Makes repeatable inputs from a seed, runs the engine and the plain coder on them through files
// in a scratch drive, and reads the results back in ways that do not depend on the engine. A run
// writes its input file, opens the streams, calls the coder, closes the streams and only then
// reads the output file, because buffered bytes reach it at the close. ReadTokens and DumpRowBytes
// turn streams and dump texts back into data a test can compare. The cancel signal is shared
// state: building an EngineFiles resets it, and a TextLog can raise it in the middle of a run.
std::string TextLike(size_t size, uint32_t seed) {
    static const char* const words[] = {"the",   "engine", "window", "of",     "a",       "split",  "restore",
                                        "disk",  "file",   "and",    "piece",  "manifest", "copy",  "position",
                                        "tree",  "is",     "to",     "bytes",  "length",  "match",  "set"};
    std::mt19937 random(seed);
    std::string text;
    text.reserve(size + 16);
    while (text.size() < size) {
        text += words[random() % (sizeof words / sizeof words[0])];
        uint32_t r = random() % 16;
        text += r == 0 ? ".\n" : r == 1 ? ", " : " ";
    }
    text.resize(size);
    return text;
}

// The loop overshoots and resize cuts the last record, so the size is exact. A padding record may
// be empty, in which case that pass adds nothing and the loop simply goes on.
std::string BinaryLike(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes;
    bytes.reserve(size + 16);
    uint32_t counter = 0x1000;
    while (bytes.size() < size) {
        uint32_t kind = random() % 4;
        if (kind == 0) {  // a little-endian counter
            // Steps of 0 to 63 leave the upper bytes mostly unchanged between records, which gives
            // the coder short near-repeats: 0x1005 is stored as 05 10 00 00.
            counter += random() % 64;
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(counter >> (8 * i));
        } else if (kind == 1) {  // a repeated instruction sequence
            // Appending a C string stops at its first zero byte, so a code containing \x00 would
            // be cut short here.
            bytes += "\x55\x48\x89\xe5\x48\x83\xec";
            bytes += static_cast<char>(random() % 0x40);
        } else if (kind == 2) {  // padding
            bytes.append(random() % 12, '\0');
        } else {
            bytes += static_cast<char>(random());
        }
    }
    bytes.resize(size);
    return bytes;
}

std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast a negative char would be widened with its sign, and B0 would print as
        // FFFFFFB0, cut to fit the buffer.
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(bytes[i]));
        if (i) out += ' ';
        out += two;
    }
    return out;
}

EngineFiles::EngineFiles(char letter) : drive(letter) {
    // The event must exist before it can be reset. Encode and Decode do not reset it themselves,
    // so a signal raised in one run is not cleared here before the next.
    CreateCancelEvent();
    ResetSignal(CancelEvent);
}

EncodeRun EngineFiles::Encode(const std::string& input, uint32_t pauseMilliseconds) {
    drive.Write("SOURCE.DAT", input);
    FILE* source = SystemPlatform().OpenStream(drive.Path("SOURCE.DAT").c_str(), "rb");
    if (!source) throw std::runtime_error("cannot open the source");
    BitStream* bits = OpenBitWriter(SystemPlatform(), drive.Path("COMPRESS.$$$").c_str());
    if (!bits) throw std::runtime_error("cannot open the bit writer");
    EncodeRun run;
    DialogCoderHooks hooks(dialog, IDC_SPLIT_INFO, SystemPlatform(), pauseMilliseconds, IsJobRunning);
    run.result = EncodeToBitStream(source, bits, hooks);
    // The close writes the partial last byte and whatever the output pool still holds, so
    // COMPRESS.$$$ is complete only after it.
    run.closed = CloseBitWriter(bits);
    std::fclose(source);
    run.stream = drive.Read("COMPRESS.$$$");
    return run;
}

DecodeRun EngineFiles::Decode(const std::string& stream) {
    drive.Write("EXPAND.$$$", stream);
    BitStream* bits = OpenBitReader(SystemPlatform(), drive.Path("EXPAND.$$$").c_str());
    if (!bits) throw std::runtime_error("cannot open the bit reader");
    FILE* destination = SystemPlatform().OpenStream(drive.Path("RESTORED.DAT").c_str(), "wb");
    if (!destination) throw std::runtime_error("cannot open the destination");
    DecodeRun run;
    DialogCoderHooks hooks(dialog, IDC_RESTORE_INFO, SystemPlatform(), 0, IsJobRunning);
    run.result = DecodeFromBitStream(bits, destination, hooks);
    run.closed = CloseBitReader(bits);
    // Decoded bytes may still sit in the stream's buffer until this close, so it has to come
    // before the read.
    std::fclose(destination);
    run.output = drive.Read("RESTORED.DAT");
    return run;
}

namespace {

// The context is the texts vector of the current run. Each text is copied into a string, so the
// coder may reuse its buffer after the call.
void CollectText(int, const char* text, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(text);
}

}  // namespace

// The leading :: in the coder call selects the free function; inside the class the plain name
// would find this member instead. Both plain runs use PLAIN.IN and PLAIN.OUT, so each overwrites
// the files of the one before, and only the returned PlainRun keeps the data.
PlainRun EngineFiles::PlainEncode(const std::string& input) {
    drive.Write("PLAIN.IN", input);
    FILE* in = SystemPlatform().OpenStream(drive.Path("PLAIN.IN").c_str(), "rb");
    FILE* out = SystemPlatform().OpenStream(drive.Path("PLAIN.OUT").c_str(), "wb");
    if (!in || !out) throw std::runtime_error("cannot open the plain coder's files");
    PlainRun run;
    ::PlainEncode(in, out, CollectText, &run.texts);
    std::fclose(in);
    std::fclose(out);
    run.bytes = drive.Read("PLAIN.OUT");
    // Set without a check: for an encode it says only that the call returned.
    run.complete = true;
    return run;
}

PlainRun EngineFiles::PlainDecode(const std::string& stream) {
    drive.Write("PLAIN.IN", stream);
    FILE* in = SystemPlatform().OpenStream(drive.Path("PLAIN.IN").c_str(), "rb");
    FILE* out = SystemPlatform().OpenStream(drive.Path("PLAIN.OUT").c_str(), "wb");
    if (!in || !out) throw std::runtime_error("cannot open the plain coder's files");
    PlainRun run;
    run.complete = ::PlainDecode(in, out, CollectText, &run.texts);
    std::fclose(in);
    std::fclose(out);
    run.bytes = drive.Read("PLAIN.OUT");
    return run;
}

InDirectory::InDirectory(const std::string& hostDirectory) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) throw std::runtime_error("getcwd failed");
    previous_ = buffer;
    // When this fails the constructor throws, so the destructor never runs; the directory has not
    // changed and needs no restoring.
    if (chdir(hostDirectory.c_str()) != 0) throw std::runtime_error("cannot enter " + hostDirectory);
}

InDirectory::~InDirectory() {
    // A destructor must not throw, so a failed return is only reported.
    if (chdir(previous_.c_str()) != 0) std::fprintf(stderr, "cannot return to %s\n", previous_.c_str());
}

std::vector<Token> ReadTokens(const std::string& stream, bool* complete) {
    size_t bitCount = stream.size() * 8;
    size_t at = 0;
    // Reads a field whole or not at all: when too few bits remain, neither the position nor the
    // value changes.
    auto take = [&](int count, uint32_t* value) {
        if (at + count > bitCount) return false;
        *value = 0;
        // The highest bit of a byte comes first: bit 10 of the stream is in byte 1, shifted right
        // by 5.
        for (int i = 0; i < count; ++i, ++at)
            *value = (*value << 1) | ((static_cast<unsigned char>(stream[at / 8]) >> (7 - at % 8)) & 1);
        return true;
    };
    std::vector<Token> tokens;
    uint64_t produced = 0;
    *complete = false;
    // For B0 80 00 the first flag is 1 and the next eight bits are 0x61, the literal "a". Then
    // come flag 0 and twelve zero bits, the end marker; the two bits left over are padding.
    for (;;) {
        uint32_t flag, value, length;
        if (!take(1, &flag)) return tokens;
        if (flag) {
            if (!take(8, &value)) return tokens;
            tokens.push_back({Token::Literal, value, 1, produced});
            produced += 1;
            continue;
        }
        if (!take(12, &value)) return tokens;
        // Position 0 is reserved for the end marker and has no length field, so it must be tested
        // before the length is read.
        if (value == 0) {
            tokens.push_back({Token::End, 0, 0, produced});
            *complete = true;
            return tokens;
        }
        if (!take(4, &length)) return tokens;
        // The four length bits hold 0 to 15 for lengths 2 to 17. In the "six a" example they hold
        // 3, a copy of 5 bytes.
        tokens.push_back({Token::Copy, value, length + 2, produced});
        produced += length + 2;
    }
}

std::string DumpRowBytes(const std::string& dumpText) {
    std::string bytes;
    size_t lineStart = 0;
    while (lineStart < dumpText.size()) {
        size_t lineEnd = dumpText.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = dumpText.size();
        std::string line = dumpText.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // A row has nine digits, a bar and a blank, then 16 cells of three characters, 59 in all.
        // Shorter lines and those without this start, such as titles, are skipped.
        bool numbered = line.size() >= 11 + 48 && line.compare(9, 2, "| ") == 0;
        for (int i = 0; numbered && i < 9; ++i) numbered = line[i] >= '0' && line[i] <= '9';
        if (!numbered) continue;
        for (size_t at = 11; at + 2 <= 11 + 48; at += 3) {
            // A blank in place of a digit marks the end of the data in a partly filled row.
            if (line[at] == ' ') break;
            bytes += static_cast<char>(std::stoul(line.substr(at, 2), nullptr, 16));
        }
    }
    return bytes;
}

void TextLog::SetText(int id, const char* text) {
    if (controlId_ >= 0 && id != controlId_) return;
    texts.push_back(text);
    // Only texts that pass the filter count. The test for equality makes the request once, as that
    // text arrives, and not again for later ones.
    if (cancelAtText != 0 && texts.size() == cancelAtText) RequestCancel();
}

void TextLog::ShowDump(const char* templateName, const char* dumpText) {
    dumps.push_back(std::string(templateName) + "\n" + dumpText);
}

// The streams are written as Hex prints them, so a test can compare strings. The empty source
// takes one flag bit and twelve position bits, 13 in all, padded with zeros to two bytes.
const std::vector<WorkedExample> kWorkedExamples = {
    {"empty source", "", "00 00"},
    {"a", "a", "B0 80 00"},
    {"abc", "abc", "B0 D8 AC 60 00"},
    // The insertion at position 2 matches 5 bytes: the compare stops at the
    // zero byte beyond the input.
    {"six a", "aaaaaa", "B0 80 04 C0 00"},
    {"abab", "abab", "B0 D8 80 02 00 00"},
    // At position 7 the later of two equal matches wins: P 4, not P 1.
    {"abcabdabe", "abcabdabe", "B0 D8 AC 60 01 0B 20 01 02 CA 00 00"},
    // Every position replaces its predecessor; the last match is lowered
    // from 17 to the 2 bytes left.
    {"twenty zeros", std::string(20, '\0'), "80 00 07 C0 24 00 00"},
};
