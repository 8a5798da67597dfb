// quenlo split as a user runs it: the built binary on real host files. Split
// then restore gives back files of every kind on every medium, with and
// without compression; exit statuses; plain output without a terminal; the
// disk prompt answered Cancel without a terminal (--yes or not) and typed at a
// pseudo-terminal; Ctrl-C as the abort button; quenlo info on a set.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/TmpfsMount.h"
#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

// Each line carries its own number up to 9972, then the numbering starts again, so the text
// repeats heavily but is not one single line over and over. The last line is usually cut short by
// the resize, which makes the length exact.
std::string Text(size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i) text += "line " + std::to_string(i % 9973) + " of a text that packs well\n";
    text.resize(length);
    return text;
}

// Noise in which each 1 KiB block comes back twice within the window: the
// compressed form is kept and still needs several pieces.
std::string HalfPacking(size_t length) {
    // Each round adds 3072 bytes, of which only the first 1024 are new. For 4,000,000 bytes that
    // is 1303 rounds, cut back from 4,002,816. About 1.33 MB of it is noise that cannot shrink,
    // which keeps the packed stream large enough for several 720k pieces.
    std::string out;
    for (uint32_t k = 0; out.size() < length; ++k) {
        // The seed changes with each round. With the same seed all blocks would be alike and the
        // whole file would pack to almost nothing.
        std::string block = Noise(1024, k + 1);
        out += block + block + block;
    }
    out.resize(length);
    return out;
}

// An empty needle is found in any text, so a table row whose expected text is "" checks the exit
// status alone.
bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

const std::string kSplitSuccess = u8"正常に終了しました";
// The prompt is matched up to its final "> ", so an answer is typed only once the whole prompt has
// been shown.
const std::string kRetryCancelPrompt = u8"再試行(R) / キャンセル(C) > ";

// Gives each test its own source, target and work directories. They are kept apart so that a test
// can list the target or the work directory and compare the whole content, which shows files left
// behind as well as files lacking.
class SplitCli : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing binary is reported once
    // per test and not as a series of failed runs.
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    // HostPath("") ends in a separator. It is dropped here because the callers join names with "/"
    // themselves.
    static std::string Dir(const ScratchDrive& drive) {
        std::string dir = drive.HostPath("");
        return dir.substr(0, dir.size() - 1);
    }

    ScratchDrive source_{'A'};
    ScratchDrive target_{'B'};
    ScratchDrive temp_{'C'};
};

// Every kind of file splits, verifies intact and restores byte for byte.
TEST_F(SplitCli, SplitThenRestoreGivesBackEveryKindOfFile) {
    struct Case {
        const char* what;
        const char* name;  // host name (UTF-8), in a subdirectory of the source drive when it holds a '/'
        std::string bytes;
        const char* media;
        bool compress;
        bool fast;
        Names pieces;  // the set beside the manifest
    };
    // The piece counts follow from the media sizes. A 720k piece holds 700,000 bytes, so 1,500,000
    // bytes of noise give 700,000 + 700,000 + 100,000. The exact fits must not produce an empty
    // extra piece, while the one byte above 10,000,000 on 5m must produce a third. For the packed
    // rows it is the compressed length that decides: half.dat has to come out between 1,400,001
    // and 2,100,000 bytes.
    const Case cases[] = {
        {"noise on 720k", "noise.bin", Noise(1500000, 1), "720k", false, true,
         {"noise.bin-000.DAT", "noise.bin-001.DAT", "noise.bin-002.DAT"}},
        {"noise does not pack: cut as it is", "noise.bin", Noise(1500000, 2), "720k", true, true,
         {"noise.bin-000.DAT", "noise.bin-001.DAT", "noise.bin-002.DAT"}},
        {"packed over several pieces on 720k", "half.dat", HalfPacking(4000000), "720k", true, true,
         {"half.dat-000.DAT", "half.dat-001.DAT", "half.dat-002.DAT"}},
        {"text on 1.2m, packed with the encoder's pauses", "book.txt", Text(2000000), "1.2m", true, false,
         {"book.txt-000.DAT"}},
        {"exactly one piece on 1.44m", "exact.bin", Noise(1400000, 3), "1.44m", false, true, {"exact.bin-000.DAT"}},
        {"several pieces on 5m", "large.bin", Noise(10000001, 4), "5m", false, true,
         {"large.bin-000.DAT", "large.bin-001.DAT", "large.bin-002.DAT"}},
        {"packed on 5m", "large.txt", Text(6000000), "5m", true, true, {"large.txt-000.DAT"}},
        {"two whole pieces on 10m", "huge.bin", Noise(20000000, 5), "10m", false, true,
         {"huge.bin-000.DAT", "huge.bin-001.DAT"}},
        {"packed on 10m", "huge.txt", Text(12000000), "10m", true, true, {"huge.txt-000.DAT"}},
        {"one byte", "one.bin", "x", "1.2m", true, true, {"one.bin-000.DAT"}},
        {"a name without extension", "README", Noise(5000, 6), "720k", true, true, {"README-000.DAT"}},
        {"a Japanese name", u8"動画ファイル.mpg", Noise(800000, 7), "720k", false, true,
         {u8"動画ファイル.mpg-000.DAT", u8"動画ファイル.mpg-001.DAT"}},
        {"a '.' in the host directory", "my.files/v1.2.tar", Noise(900000, 8), "720k", false, true,
         {"v1.2.tar-000.DAT", "v1.2.tar-001.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh directories for every row, hiding the fixture's idea of source and target: all
        // rows write set.MKD, and several reuse a source name, so leftovers would spoil the exact
        // listing below.
        ScratchDrive source('A'), target('B'), temp('C');
        std::string name = c.name;
        std::string sourcePath = Dir(source) + "/" + name;
        // Handles one directory level. "my.files/v1.2.tar" creates my.files and leaves name as
        // "v1.2.tar", because the pieces and the restored file carry the bare file name. The
        // directory has to exist before the source is written.
        if (name.find('/') != std::string::npos) {
            mkdir((Dir(source) + "/" + name.substr(0, name.find('/'))).c_str(), 0755);
            name = name.substr(name.find('/') + 1);
        }
        WriteHostFile(sourcePath, c.bytes);
        const std::string manifest = Dir(target) + "/set.MKD";
        std::vector<std::string> args = {"split", sourcePath, manifest, "--media", c.media, "--load", "none"};
        if (!c.compress) args.push_back("--no-compress");
        if (c.fast) args.push_back("--fast");

        CliResult split = RunCli(args, Dir(temp));
        // A failed split ends the whole test, since info, verify and restore have nothing to work
        // on without a set.
        ASSERT_EQ(0, split.status) << split.out << split.err;
        EXPECT_TRUE(Contains(split.out, kSplitSuccess)) << split.out;
        EXPECT_FALSE(Contains(split.out, "\033[")) << "plain lines when the output is no terminal";
        Names expected = c.pieces;
        expected.push_back("set.MKD");
        expected.push_back("set.SFV");
        // The listing is compared element by element, so the expected names need the same order.
        // Appending is not enough: "v1.2.tar-000.DAT" sorts after "set.SFV", "README-000.DAT"
        // before "set.MKD".
        std::sort(expected.begin(), expected.end());
        // Checked before the restore, which puts the restored file into this same directory.
        EXPECT_EQ(expected, ListHostDirectory(Dir(target)));

        CliResult info = RunCli({"info", manifest}, Dir(temp));
        EXPECT_EQ(0, info.status) << info.out << info.err;
        EXPECT_TRUE(Contains(info.out, u8"揃っています")) << info.out;
        CliResult verify = RunCli({"verify", manifest}, Dir(temp));
        EXPECT_EQ(0, verify.status) << verify.out << verify.err;

        CliResult restore = RunCli({"restore", manifest, "--load", "none"}, Dir(temp));
        ASSERT_EQ(0, restore.status) << restore.out << restore.err;
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of file content.
        EXPECT_TRUE(ReadHostFile(Dir(target) + "/" + name) == c.bytes) << "restored byte for byte";
    }
}

TEST_F(SplitCli, ExitStatusesOfFailuresAndUsageErrors) {
    // All rows share these directories, and each must leave the target empty. A file left by one
    // row would therefore fail the rows after it too.
    const std::string src = Dir(source_), dst = Dir(target_);
    WriteHostFile(src + "/data.bin", Noise(1000, 9));
    WriteHostFile(src + "/empty.bin", "");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // 2 stands for a command line that is refused, 1 for a job that was accepted and then
        // failed.
        int status;
        std::string shows;  // in the output or the error output
    };
    // In the last row 250 letters and ".MKD" make a name of 254 characters, which Linux still
    // accepts as a file name. It is the directory in front that takes the path over 255.
    const Case cases[] = {
        {"no arguments", {"split"}, 2, ""},
        {"an unknown medium", {"split", src + "/data.bin", dst + "/set.MKD", "--media", "2m"}, 2, ""},
        {"an unknown load", {"split", src + "/data.bin", dst + "/set.MKD", "--load", "fastest"}, 2, ""},
        {"a manifest without extension", {"split", src + "/data.bin", dst + "/set"}, 2, u8"拡張子(.MKDなど)が必要です"},
        {"a missing source", {"split", src + "/none.bin", dst + "/set.MKD", "--load", "none"}, 1,
         u8"ﾌｧｲﾙがｵｰﾌﾟﾝできません"},
        {"an empty source", {"split", src + "/empty.bin", dst + "/set.MKD", "--load", "none"}, 1,
         u8"ファイルの読込みに失敗しました..."},
        {"no directory for the manifest", {"split", src + "/data.bin", dst + "/no/set.MKD"}, 1, u8"/no/set.MKD: ﾌｫﾙﾀﾞが存在しません"},
        {"a path longer than 255 characters",
         {"split", src + "/data.bin", dst + "/" + std::string(250, 'm') + ".MKD", "--load", "none"}, 1,
         u8"ﾊﾟｽ名が長すぎます...(255文字まで)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CliResult r = RunCli(c.args, Dir(temp_));
        EXPECT_EQ(c.status, r.status) << r.out << r.err;
        EXPECT_TRUE(Contains(r.out + r.err, c.shows)) << r.out << r.err;
        EXPECT_TRUE(ListHostDirectory(dst).empty());
    }
}

// The abort button of the console is Ctrl-C: the job ends through its abort
// path, deletes what it made and exits 1.
TEST_F(SplitCli, CtrlCAbortsTheCut) {
    // Three 720k pieces of 700,000 bytes, so the cut is still far from its end when the interrupt
    // comes.
    WriteHostFile(Dir(source_) + "/data.bin", Noise(2100000, 10));
    // "lowest" pauses two seconds before each piece: time to press Ctrl-C.
    CliResult r = RunAndInterrupt({"split", Dir(source_) + "/data.bin", Dir(target_) + "/set.MKD", "--media", "720k",
                                   "--no-compress", "--load", "lowest"},
                                  Dir(temp_), u8"ﾒﾓﾘｰにﾃﾞｰﾀ読込中...");
    EXPECT_EQ(1, r.status) << r.out << r.err;
    EXPECT_TRUE(Contains(r.err, u8"quenlo: [警告] 処理放棄が押されました...")) << r.err;
    EXPECT_TRUE(ListHostDirectory(Dir(target_)).empty());
    EXPECT_TRUE(ListHostDirectory(Dir(temp_)).empty());
}

// The report reads in the user's language: each case shows its lines under
// LC_ALL=C and under the Japanese locale.
TEST_F(SplitCli, InfoTellsWhetherTheSetIsComplete) {
    WriteHostFile(Dir(source_) + "/data.bin", Noise(1500000, 11));
    const std::string manifest = Dir(target_) + "/set.MKD";
    // The set is made once and then damaged step by step by the rows below. Without compression
    // the stored length equals the source's 1,500,000 bytes, which the expected totals rely on.
    ASSERT_EQ(0, RunCli({"split", Dir(source_) + "/data.bin", manifest, "--media", "720k", "--no-compress", "--load",
                         "none"},
                        Dir(temp_))
                     .status);
    struct Case {
        const char* what;
        // Run once per row, before both locales are tried, so the two reports describe the same
        // state of the set.
        std::function<void()> change;
        int status;
        std::vector<std::string> english;
        std::vector<std::string> japanese;
    };
    const std::string piece1 = Dir(target_) + "/data.bin-001.DAT";
    // The order of the rows matters, as each change builds on the one before. The 5-byte piece
    // gives 700,000 + 5 + 100,000 = 800,005, its removal 800,000, and only then is the name free
    // for mkdir to create a folder. The manifest goes last because every other row reads it; that
    // row has no lines and checks the status alone.
    const Case cases[] = {
        {"complete", [] {}, 0,
         {"source:     data.bin\nlength:     1500000\ncompressed: no\npieces:     3\n"
          "checksums:  yes, set.SFV (CRC-32 of every piece and of the restored file)\n",
          "  data.bin-000.DAT  700000 bytes\n", "  data.bin-002.DAT  100000 bytes\n",
          "total:      1500000 bytes, as stored: complete\n"},
         {u8"元のﾌｧｲﾙ名: data.bin\nﾃﾞｰﾀｻｲｽﾞ:   1500000\n圧縮:       なし\n分割ﾌｧｲﾙ数: 3\n"
          u8"ﾁｪｯｸｻﾑ:     あり、set.SFV (各分割ﾌｧｲﾙと復元後のﾌｧｲﾙのCRC-32)\n",
          "  data.bin-000.DAT  700000 Byte\n", "  data.bin-002.DAT  100000 Byte\n",
          u8"合計:       1500000 Byte (ﾃﾞｰﾀｻｲｽﾞと一致): 揃っています\n"}},
        {"a shorter piece", [&] { WriteHostFile(piece1, "short"); }, 1,
         {"  data.bin-001.DAT  5 bytes\n", "total:      800005 bytes of 1500000 stored: the lengths differ\n"},
         {"  data.bin-001.DAT  5 Byte\n", u8"合計:       800005 / 1500000 Byte: 分割ﾌｧｲﾙの長さが一致しません\n"}},
        {"a missing piece", [&] { unlink(piece1.c_str()); }, 1,
         {"  data.bin-001.DAT  missing\n", "total:      800000 bytes of 1500000 stored: not every piece can be read\n"},
         {u8"  data.bin-001.DAT  見つかりません\n",
          u8"合計:       800000 / 1500000 Byte: 読めない分割ﾌｧｲﾙがあります\n"}},
        {"a piece that is a folder", [&] { mkdir(piece1.c_str(), 0755); }, 1,
         {"  data.bin-001.DAT  not a regular file, or it cannot be read\n"},
         {u8"  data.bin-001.DAT  通常のﾌｧｲﾙではないか読めません\n"}},
        {"no manifest", [&] { unlink(manifest.c_str()); }, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const std::string& locale : {kEnglishLocale, kJapaneseLocale}) {
            SCOPED_TRACE(locale);
            CliResult r = RunCli({"info", manifest}, Dir(temp_), "", locale);
            EXPECT_EQ(c.status, r.status) << r.out << r.err;
            for (const std::string& line : locale == kEnglishLocale ? c.english : c.japanese) {
                // An expected string may span several lines, which then have to appear together
                // and in that order.
                EXPECT_TRUE(Contains(r.out, line)) << line << "\n" << r.out;
            }
        }
    }
}

// A destination on a real full disk: a tmpfs of 1440 KiB that a filler leaves
// without room for one piece.
class SplitCliFullDisk : public SplitCli {
protected:
    // The disk holds 1440 × 1024 = 1,474,560 bytes. The 800,000-byte filler leaves at most
    // 674,560, less than one 700,000-byte piece. Where the tmpfs cannot be mounted the test is
    // skipped before anything touches the disk's directory.
    void SetUp() override {
        SplitCli::SetUp();
        disk_ = std::make_unique<TmpfsMount>("1440k");
        if (!disk_->Mounted()) GTEST_SKIP() << disk_->Reason();
        WriteHostFile(Filler(), Noise(800000, 12));
        WriteHostFile(Dir(source_) + "/data.bin", bytes_);
    }
    std::string Filler() const { return disk_->Directory() + "/FILLER"; }
    // Uncompressed, so the pieces have a known size: two of 700,000 bytes, which fit with the
    // manifest and checksum file once the filler is gone.
    std::vector<std::string> SplitArgs() const {
        return {"split", Dir(source_) + "/data.bin", disk_->Directory() + "/set.MKD", "--media", "720k",
                "--no-compress", "--load", "none"};
    }

    const std::string bytes_ = Noise(1400000, 13);
    // Created in SetUp, so Filler() and SplitArgs() may be called only after that.
    std::unique_ptr<TmpfsMount> disk_;
};

// Without a terminal a Retry/Cancel prompt is answered Cancel, --yes or not.
TEST_F(SplitCliFullDisk, DiskPromptIsAnsweredCancelWithoutATerminal) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "--yes" : "no --yes");
        std::vector<std::string> args = SplitArgs();
        if (yes) args.push_back("--yes");
        // The input offers "r", yet the prompt must still end in Cancel: input that is not a
        // terminal does not count as an answer.
        CliResult r = RunCli(args, Dir(temp_), "r\n");
        EXPECT_EQ(1, r.status) << r.out << r.err;
        EXPECT_TRUE(Contains(r.err, u8"quenlo: [ﾃﾞｨｽｸｴﾗｰ] ディスクの容量が足りません。\nリトライしますか?")) << r.err;
        EXPECT_TRUE(Contains(r.err, u8"(端末なし) キャンセル")) << r.err;
        EXPECT_EQ((Names{"FILLER"}), ListHostDirectory(disk_->Directory()));
    }
}

// At a terminal the prompt waits for the user: room is made, then Retry.
TEST_F(SplitCliFullDisk, DiskPromptIsAnsweredAtTheTerminal) {
    struct Case {
        const char* typed;
        int status;
        Names disk;
    };
    // After a retry FILLER is missing from the list because the test itself deletes it to make
    // room. After Cancel it is the only file, so the failed cut has left nothing.
    const Case cases[] = {
        {"r\n", 0, {"data.bin-000.DAT", "data.bin-001.DAT", "set.MKD", "set.SFV"}},
        {"c\n", 1, {"FILLER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied before the filler is written again: the two pieces of the successful row take
        // 1,400,000 bytes, and the filler would not fit beside them.
        for (const std::string& name : ListHostDirectory(disk_->Directory())) {
            unlink((disk_->Directory() + "/" + name).c_str());
        }
        WriteHostFile(Filler(), Noise(800000, 12));
        std::string filler = Filler();
        std::string typed = c.typed;
        bool answered = false;
        CliResult r = RunOnTerminal(SplitArgs(), Dir(temp_), [&](const std::string& shown) {
            // An empty string types nothing. The flag limits the test to one reply, since the
            // prompt is shown again after "what" and would otherwise set off a second one.
            if (answered || !Contains(shown, kRetryCancelPrompt)) return std::string();
            answered = true;
            // The room is made before the reply is returned, so the space is already free when the
            // program reads "r" and tries again.
            if (typed[0] == 'r') unlink(filler.c_str());
            return std::string("what\n") + typed;  // an answer that names no button is asked again
        });
        EXPECT_EQ(c.status, r.status) << r.out << r.err;
        EXPECT_EQ(c.disk, ListHostDirectory(disk_->Directory()));
        // On a terminal the status line is one line drawn again in place.
        EXPECT_TRUE(Contains(r.out, "\r\033[K")) << r.out;
        if (c.status == 0) {
            // The first piece met the full disk, so its content is compared to show that the retry
            // wrote it whole and from the start.
            EXPECT_TRUE(ReadHostFile(disk_->Directory() + "/data.bin-000.DAT") == bytes_.substr(0, 700000));
            EXPECT_TRUE(Contains(r.out, "] 2/2")) << "the progress bar reached the end";
        }
    }
}

}  // namespace
