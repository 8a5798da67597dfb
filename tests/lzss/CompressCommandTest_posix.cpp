// quenlo compress and quenlo expand as a user runs them: the built binary on
// host files, its exit status, its output file and its messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/core/TmpfsMount.h"
#include "tests/lzss/LzssFixture.h"

namespace {

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, just as an empty file does; HostExists tells the two apart.
std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteHost(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool HostExists(const std::string& path) {
    return std::ifstream(path).good();
}

struct Outcome {
    // The exit status, or -1 when the shell did not exit normally. A binary that the shell cannot
    // find gives the shell's own 127.
    int status;
    std::string errors;  // stderr
};

// Runs the quenlo binary with `arguments` (already quoted).
Outcome Quenlo(const std::string& arguments, const std::string& errorFile) {
    // QUENLO names the binary under test; when it is unset, the shell looks for quenlo on its
    // PATH.
    const char* binary = std::getenv("QUENLO");
    // The program's own texts: the Japanese locale.
    std::string command = "LC_ALL=ja_JP.UTF-8 " + std::string(binary ? binary : "quenlo") + " " + arguments + " 2>'" + errorFile + "'";
    // A shell splits this line into arguments, so callers put paths in single quotes; a path
    // holding a single quote would end its argument early.
    int raw = std::system(command.c_str());
    // The redirection empties the error file at the start of each run, so the text read here comes
    // from this run alone.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadHost(errorFile)};
}

class CompressCommand : public ::testing::Test {
protected:
    std::string Host(const std::string& name) { return drive_.HostPath(name); }
    // `extra` is appended unquoted and with no separator, so it must bring its own leading space,
    // as " --progress" does.
    Outcome Run(const std::string& command, const std::string& input, const std::string& output,
                const std::string& extra = "") {
        return Quenlo(command + " '" + input + "' '" + output + "'" + extra, Host("stderr.txt"));
    }
    ScratchDrive drive_{'C'};
};

TEST_F(CompressCommand, WritesTheWorkedStreamsAndExpandsThem) {
    for (const WorkedExample& c : kWorkedExamples) {
        SCOPED_TRACE(c.name);
        WriteHost(Host("in"), c.input);
        Outcome compressed = Run("compress", Host("in"), Host("in.lz"));
        EXPECT_EQ(0, compressed.status);
        EXPECT_EQ("", compressed.errors) << "nothing is printed on success";
        EXPECT_EQ(c.stream, Hex(ReadHost(Host("in.lz"))));
        EXPECT_EQ(0, Run("expand", Host("in.lz"), Host("in.out")).status);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the raw bytes.
        EXPECT_TRUE(c.input == ReadHost(Host("in.out")));
    }
}

TEST_F(CompressCommand, RealFilesComeBackExact) {
    // A program, a library and a text of the system, where they exist.
    const char* const files[] = {"/usr/bin/env", "/usr/lib/x86_64-linux-gnu/libc.so.6",
                                 "/usr/share/common-licenses/GPL-3", "/etc/services"};
    int tried = 0;
    for (const char* file : files) {
        if (!HostExists(file)) continue;
        SCOPED_TRACE(file);
        ++tried;
        // ASSERT rather than EXPECT: after a failed compress, the expand below could read the
        // real.lz left by the previous file.
        ASSERT_EQ(0, Run("compress", file, Host("real.lz")).status);
        ASSERT_EQ(0, Run("expand", Host("real.lz"), Host("real.out")).status);
        EXPECT_TRUE(ReadHost(file) == ReadHost(Host("real.out")));
    }
    // Without the skip, a host with none of these files would report a pass although nothing was
    // compared.
    if (tried == 0) GTEST_SKIP() << "none of the sample system files exists here";
}

TEST_F(CompressCommand, ProgressShowsTheEngineTexts) {
    WriteHost(Host("in"), "abc");
    Outcome outcome = Run("compress", Host("in"), Host("in.lz"), " --progress");
    EXPECT_EQ(0, outcome.status);
    // The progress text arrives on stderr, and the Japanese wording is found only because Quenlo
    // sets the locale for the run.
    EXPECT_NE(std::string::npos, outcome.errors.find(u8"圧縮状況")) << outcome.errors;
}

TEST_F(CompressCommand, FailuresExitWithOneAndLeaveNoOutput) {
    EngineFiles files;
    WriteHost(Host("good.lz"), files.PlainEncode(TextLike(5000, 41)).bytes);
    std::string stream = ReadHost(Host("good.lz"));
    // The end marker takes 13 bits and its padding at most 7, so the last 3 bytes (24 bits) hold
    // the whole marker and at least 4 bits of the token before it.
    WriteHost(Host("cut.lz"), stream.substr(0, stream.size() - 3));
    WriteHost(Host("long.lz"), stream + std::string(2, '\0'));
    // All the cases write to this one file, so its old text has to survive each failing run in
    // turn.
    WriteHost(Host("keep"), "an older file");
    struct Case {
        const char* name;
        const char* command;
        std::string input;
        const char* message;  // part of the message, UTF-8 as printed
    };
    const Case cases[] = {
        {"stream cut short", "expand", Host("cut.lz"), u8"途中で終わっています"},
        {"bytes after the end marker", "expand", Host("long.lz"), u8"圧縮ﾃﾞｰﾀが壊れています"},
        {"unreadable input", "expand", Host("missing.lz"), u8"ｵｰﾌﾟﾝできません"},
        {"unreadable source", "compress", Host("missing"), u8"ｵｰﾌﾟﾝできません"},
        // A directory opens as a stream and then fails every read.
        {"a directory as input", "expand", Host(""), u8"ｵｰﾌﾟﾝできません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = Run(c.command, c.input, Host("keep"));
        EXPECT_EQ(1, outcome.status);
        EXPECT_NE(std::string::npos, outcome.errors.find(c.message)) << outcome.errors;
        EXPECT_EQ("an older file", ReadHost(Host("keep"))) << "OUTPUT is replaced only by a complete result";
        // The work file is named after the output with ".~$$$" added; a failed run must remove it
        // as well as spare the output.
        EXPECT_FALSE(HostExists(Host("keep.~$$$")));
    }
}

TEST_F(CompressCommand, AFileNamedLikeTheWorkFileIsLeftAlone) {
    EngineFiles files;
    const std::string input = TextLike(3000, 43);
    WriteHost(Host("in"), input);
    WriteHost(Host("in.lz"), files.PlainEncode(input).bytes);
    for (const char* command : {"compress", "expand"}) {
        SCOPED_TRACE(command);
        // Takes the name the work file would normally get. It is written again for each command,
        // so a loss in the first pass cannot hide one in the second.
        WriteHost(Host("out.~$$$"), "the user's");
        std::string from = std::string(command) == "compress" ? Host("in") : Host("in.lz");
        EXPECT_EQ(0, Run(command, from, Host("out")).status);
        // In the second pass "out" already holds the compressed stream, so this also shows that
        // expand replaces an existing output.
        EXPECT_EQ(std::string(command) == "compress" ? files.PlainEncode(input).bytes : input, ReadHost(Host("out")));
        EXPECT_EQ("the user's", ReadHost(Host("out.~$$$")));
        // A work file under the numbered name must not stay behind either.
        EXPECT_FALSE(HostExists(Host("out.1.~$$$")));
    }
}

TEST_F(CompressCommand, FullDiskExitsWithOne) {
    TmpfsMount small("64k");
    if (!small.Mounted()) GTEST_SKIP() << small.Reason();
    // Random bytes become nearly all literals of 9 bits, so 300,000 bytes need roughly 337,000 in
    // the stream, far beyond the 64 KiB mount. The source lies on the scratch drive, so only the
    // output meets the limit.
    WriteHost(Host("noise"), RandomBytes(300000, 42));
    Outcome outcome = Run("compress", Host("noise"), small.Directory() + "/noise.lz");
    EXPECT_EQ(1, outcome.status);
    EXPECT_NE(std::string::npos, outcome.errors.find(u8"書込めません")) << outcome.errors;
    EXPECT_FALSE(HostExists(small.Directory() + "/noise.lz"));
    EXPECT_FALSE(HostExists(small.Directory() + "/noise.lz.~$$$"));
}

TEST_F(CompressCommand, UsageErrorsExitWithTwo) {
    WriteHost(Host("in"), "abc");
    EXPECT_EQ(2, Quenlo("compress '" + Host("in") + "'", Host("stderr.txt")).status);
    EXPECT_EQ(2, Quenlo("expand", Host("stderr.txt")).status);
    // The same file as input and output would be emptied before it is read.
    EXPECT_EQ(2, Run("compress", Host("in"), Host("in")).status);
    // The source still has its text, so the run was refused before the output was opened for
    // writing.
    EXPECT_EQ("abc", ReadHost(Host("in")));
}

}  // namespace
