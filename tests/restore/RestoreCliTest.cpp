// quenlo restore as a user runs it: the built binary on real host files, its
// exit statuses, its printed messages, and the overwrite question answered
// without a terminal (--yes or not) and at a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "manifest/ManifestFile.h"
#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/ScratchDrive.h"

namespace {

// Runs quenlo on a pseudo-terminal; when `prompt` appears, types `answer`.
// Returns the exit status and everything the terminal showed.
CliResult RunAnswering(const std::vector<std::string>& args, const std::string& tempDir, const std::string& prompt,
                       const std::string& answer) {
    bool answered = false;
    return RunOnTerminal(
        args, tempDir,
        [&](const std::string& shown) {
            if (answered || shown.find(prompt) == std::string::npos) return std::string();
            answered = true;
            return answer;
        },
        60);
}

void WriteHost(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(WriteHostFile(path, bytes)) << path;
}

std::string Pattern(size_t length, unsigned seed) {
    std::string bytes(length, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345;
        bytes[i] = static_cast<char>(x >> 23);
    }
    return bytes;
}

const std::string kSuccessUtf8 = u8"正常に終了しました";
const std::string kOverwriteUtf8 = u8"復元先に同名のﾌｧｲﾙが存在します...";
const std::string kOkCancelPrompt = u8"OK(O) / キャンセル(C) > ";

class RestoreCli : public ::testing::Test {
protected:
    ScratchDrive set{'Q'};
    ScratchDrive temp{'T'};

    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    std::string Host(const std::string& name) const { return set.HostPath(name); }
    std::string TempDir() const { return temp.HostPath("").substr(0, temp.HostPath("").size() - 1); }

    // The set of MOVIE.MPG in pieces of `pieceSize`, as the split side writes it.
    std::string WriteMovieSet(size_t length, size_t pieceSize) {
        std::string source = Pattern(length, 7);
        FILE* manifest = std::fopen(Host("MOVIE.MKD").c_str(), "wb");
        EXPECT_NE(nullptr, manifest);
        WriteManifestHeader(manifest, "MOVIE.MPG", static_cast<uint32_t>(length), 0);
        for (size_t at = 0, k = 0; at < length; at += pieceSize, ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "MOVIE.MPG-%03u.DAT", static_cast<unsigned>(k));
            WriteManifestPiece(manifest, name);
            WriteHost(Host(name), source.substr(at, pieceSize));
        }
        std::fclose(manifest);
        return source;
    }
};

// The worked example of the manifest format through the front end.
TEST_F(RestoreCli, RestoresASetAndExitsZero) {
    const std::string source = WriteMovieSet(1400000, 700000);
    CliResult o = RunCli({"restore", Host("MOVIE.MKD"), "--load", "none"}, TempDir());
    EXPECT_EQ(0, o.status) << o.out << o.err;
    EXPECT_NE(std::string::npos, o.out.find(kSuccessUtf8)) << o.out;
    EXPECT_TRUE(ReadHostFile(Host("MOVIE.MPG")) == source);
    EXPECT_EQ((std::vector<std::string>{}), temp.List());
}

// No ending but the success message exits 0.
TEST_F(RestoreCli, FailuresExitOne) {
    struct Case {
        const char* what;
        std::string manifest;        // code page 932, as the program writes it; none when empty
        std::string expectedOutput;  // printed by the console dialog (UTF-8)
    };
    const Case cases[] = {
        {"missing manifest", "", u8"ﾌｧｲﾙがｵｰﾌﾟﾝできません"},
        {"header only", "元のﾌｧｲﾙ名とｻｲｽﾞです...\"MOVIE.MPG\",\"4\",\"0\"\r\n", u8"ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています..."},
        {"missing piece",
         "元のﾌｧｲﾙ名とｻｲｽﾞです...\"MOVIE.MPG\",\"4\",\"0\"\r\nﾘﾝｸするﾌｧｲﾙ名です...\"MOVIE.MPG-000.DAT\"\r\n",
         u8"ﾌｧｲﾙが存在しないかﾌｧｲﾙがｵｰﾌﾟﾝできません..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(Host("MOVIE.MKD").c_str());
        if (!c.manifest.empty()) WriteHost(Host("MOVIE.MKD"), c.manifest);
        CliResult o = RunCli({"restore", Host("MOVIE.MKD"), "--load", "none"}, TempDir());
        EXPECT_EQ(1, o.status) << o.out << o.err;
        EXPECT_NE(std::string::npos, (o.out + o.err).find(c.expectedOutput)) << o.out << o.err;
        EXPECT_FALSE(set.Exists("MOVIE.MPG"));
    }
}

TEST_F(RestoreCli, UsageErrorsExitTwo) {
    WriteMovieSet(10, 700000);
    const std::vector<std::vector<std::string>> cases = {
        {"restore"},
        {"restore", Host("MOVIE.MKD"), "--load", "fastest"},
        {"restore", Host("MOVIE.MKD"), "--media", "720k"},
    };
    for (const auto& args : cases) {
        CliResult o = RunCli(args, TempDir());
        EXPECT_EQ(2, o.status) << args.back() << "\n" << o.out << o.err;
    }
    EXPECT_FALSE(set.Exists("MOVIE.MPG"));
}

// Without a terminal the overwrite question is answered OK only under --yes.
TEST_F(RestoreCli, OverwriteWithoutTerminal) {
    const std::string source = WriteMovieSet(3000, 1000);
    struct Case {
        bool yes;
        int status;
        bool replaced;
    };
    for (const Case c : {Case{false, 1, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(c.yes ? "--yes" : "no --yes");
        WriteHost(Host("MOVIE.MPG"), "old content");
        std::vector<std::string> args = {"restore", Host("MOVIE.MKD"), "--load", "none"};
        if (c.yes) args.push_back("--yes");
        CliResult o = RunCli(args, TempDir());
        EXPECT_EQ(c.status, o.status) << o.out << o.err;
        EXPECT_NE(std::string::npos, o.err.find(kOverwriteUtf8)) << o.err;
        EXPECT_TRUE(ReadHostFile(Host("MOVIE.MPG")) == (c.replaced ? source : "old content"));
    }
}

// At a terminal the question is asked and the typed answer decides.
TEST_F(RestoreCli, OverwriteAnsweredAtTheTerminal) {
    const std::string source = WriteMovieSet(3000, 1000);
    struct Case {
        const char* typed;
        int status;
        bool replaced;
    };
    for (const Case c : {Case{"c\n", 1, false}, Case{"o\n", 0, true}}) {
        SCOPED_TRACE(c.typed);
        WriteHost(Host("MOVIE.MPG"), "old content");
        CliResult o =
            RunAnswering({"restore", Host("MOVIE.MKD"), "--load", "none"}, TempDir(), kOkCancelPrompt, c.typed);
        EXPECT_EQ(c.status, o.status) << o.out;
        EXPECT_TRUE(ReadHostFile(Host("MOVIE.MPG")) == (c.replaced ? source : "old content"));
    }
}

}  // namespace
