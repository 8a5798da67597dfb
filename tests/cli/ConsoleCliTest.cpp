// quenlo's console manners, through the built binary: English or Japanese by
// the locale in every output of split, restore, info, compress and their
// failures; host paths (code page 932 names included) where the engines have
// drive paths; the same set with and without a load; --quiet; results that
// cannot be written to stdout; Ctrl-C during a restore; --version.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Args = std::vector<std::string>;

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// The first kana, kanji or Japanese punctuation mark of a UTF-8 text, or an
// empty text when it has none.
std::string FirstJapanese(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        uint32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        bool japanese = (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
                        (cp >= 0xFF01 && cp <= 0xFF9F);
        if (japanese) return utf8.substr(i, length) + " in:\n" + utf8;
        i += length;
    }
    return "";
}

std::string Dir(const ScratchDrive& drive) {
    std::string dir = drive.HostPath("");
    return dir.substr(0, dir.size() - 1);
}

std::string Text(size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i) text += "line " + std::to_string(i % 7919) + " of a text that packs\n";
    text.resize(length);
    return text;
}

class ConsoleCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    std::string Source(const std::string& name) const { return Dir(source_) + "/" + name; }
    std::string Target(const std::string& name) const { return Dir(target_) + "/" + name; }
    CliResult Run(const Args& args, const std::string& locale = kJapaneseLocale, const std::string& input = "") {
        return RunCli(args, Dir(temp_), input, locale);
    }
    // A set of three uncompressed pieces of data.bin beside set.MKD.
    void MakeSet() {
        WriteHostFile(Source("data.bin"), Noise(1500000, 21));
        ASSERT_EQ(0, Run({"split", Source("data.bin"), Target("set.MKD"), "--media", "720k", "--no-compress"}).status);
    }

    ScratchDrive source_{'A'};
    ScratchDrive target_{'B'};
    ScratchDrive temp_{'C'};
};

// The locale decides every text: the engines', the front end's and --help.
TEST_F(ConsoleCli, SpeaksTheLanguageOfTheLocale) {
    MakeSet();
    WriteHostFile(Target("data.bin"), "a file of the user's, to be asked about");
    WriteHostFile(Source("book.txt"), Text(300000));
    WriteHostFile(Source("empty.bin"), "");
    struct Case {
        const char* what;
        Args args;
        int status;
        std::string english;   // shown under LC_ALL=C
        std::string japanese;  // shown under LC_ALL=ja_JP.UTF-8: the program's own text
    };
    const Case cases[] = {
        // Run twice (English, then Japanese): the second replaces the first's set, which --yes allows.
        {"a compressed split", {"split", Source("book.txt"), Target("book.MKD"), "--yes"}, 0,
         "[Finished] Finished successfully", u8"[終了] 正常に終了しました"},
        {"a restore over the file", {"restore", Target("set.MKD"), "--yes"}, 0,
         "quenlo: [Warning] A file of the same name exists at the destination...\nOverwrite it?",
         u8"[警告] 復元先に同名のﾌｧｲﾙが存在します...\n上書きしますか?"},
        {"the overwrite question declined", {"restore", Target("set.MKD")}, 1, "(no terminal) Cancel",
         u8"(端末なし) キャンセル"},
        {"info", {"info", Target("set.MKD")}, 0, "as stored: complete", u8"(ﾃﾞｰﾀｻｲｽﾞと一致): 揃っています"},
        {"an empty source", {"split", Source("empty.bin"), Target("e.MKD")}, 1,
         "quenlo: [File open error] Reading the file failed...", u8"ファイルの読込みに失敗しました..."},
        {"a missing source", {"split", Source("none.bin"), Target("n.MKD")}, 1, "Cannot open the file",
         u8"ﾌｧｲﾙがｵｰﾌﾟﾝできません"},
        {"a manifest without extension", {"split", Source("book.txt"), Target("book")}, 2,
         "the manifest needs an extension", u8"拡張子(.MKDなど)が必要です"},
        // A file that cannot be opened is named by the path given.
        {"no manifest for info", {"info", Target("none.MKD")}, 1, "quenlo: " + Target("none.MKD") + ": cannot open the file",
         "quenlo: " + Target("none.MKD") + u8": ﾌｧｲﾙがｵｰﾌﾟﾝできません"},
        {"no manifest for verify", {"verify", Target("none.MKD")}, 1,
         "quenlo: " + Target("none.MKD") + ": cannot open the file",
         "quenlo: " + Target("none.MKD") + u8": ﾌｧｲﾙがｵｰﾌﾟﾝできません"},
        {"compress of a missing file", {"compress", Source("none.bin"), Target("none.lz")}, 1,
         "quenlo: " + Source("none.bin") + ": cannot open the file...",
         "quenlo: " + Source("none.bin") + u8": ﾌｧｲﾙがｵｰﾌﾟﾝできません..."},
        {"expand into a folder that does not exist", {"expand", Target("set.MKD"), Target("no/book.txt")}, 1,
         "quenlo: " + Target("no/book.txt") + ": cannot open the file...",
         "quenlo: " + Target("no/book.txt") + u8": ﾌｧｲﾙがｵｰﾌﾟﾝできません..."},
        {"compress with progress", {"compress", Source("book.txt"), Target("book.lz"), "--progress"}, 0,
         "Compressed... 100%", u8"圧縮状況... 100%"},
        {"expand of a stream cut short", {"expand", Target("set.MKD"), Target("x.out")}, 1, "quenlo: ",
         "quenlo: "},
        {"a usage error", {"split", "--media", "2m"}, 2, "Run with --help", u8"quenlo: ｺﾏﾝﾄﾞﾗｲﾝが正しくありません...("},
        // A word that names no command is named, not taken for a missing command.
        {"an unknown command", {"frobnicate"}, 2, "not expected: frobnicate",
         u8"(The following argument was not expected: frobnicate)"},
        {"no command", {}, 2, "A subcommand is required", u8"(A subcommand is required)"},
        {"--help", {"--help"}, 0, "Cut a file into pieces", u8"ﾌｧｲﾙをﾒﾃﾞｨｱ用に分割し"},
        {"--help-all", {"--help-all"}, 0, "Join the pieces of a set", u8"ｴﾗｰ以外は表示しません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CliResult english = Run(c.args, kEnglishLocale);
        EXPECT_EQ(c.status, english.status) << english.out << english.err;
        EXPECT_EQ("", FirstJapanese(english.out + english.err));
        EXPECT_TRUE(Contains(english.out + english.err, c.english)) << english.out << english.err;

        CliResult japanese = Run(c.args, kJapaneseLocale);
        EXPECT_EQ(c.status, japanese.status) << japanese.out << japanese.err;
        EXPECT_TRUE(Contains(japanese.out + japanese.err, c.japanese)) << japanese.out << japanese.err;
    }
}

// The messages name the paths the user gave and the real temporary
// directory, never the drives the engines see; names whose code page 932
// form has a backslash as second byte (表, ソ) come out whole.
TEST_F(ConsoleCli, ShowsHostPaths) {
    const std::string folder = Dir(target_) + u8"/v1.0 表ソ";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    const std::string name = u8"ソフト表.bin";
    WriteHostFile(Source(name), Noise(800000, 22));
    const std::string manifest = folder + u8"/表.MKD";
    const std::string temp = Dir(temp_);
    struct Case {
        const char* locale;
        std::vector<std::string> split;    // shown by the split
        std::vector<std::string> restore;  // shown by the restore
    };
    const Case cases[] = {
        {kJapaneseLocale.c_str(),
         {temp + "/", u8"  →  " + folder + "/" + name + u8"-001.DAT移動中..."},
         {u8"結合ﾌｧｲﾙ" + folder + "/" + name + "-000.DAT"}},
        {kEnglishLocale.c_str(),
         {"Writing " + temp + "/", " -> " + folder + "/" + name + "-001.DAT...", "Moving " + temp + "/"},
         {"Joining " + folder + "/" + name + "-001.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        for (const std::string& file : ListHostDirectory(folder)) unlink((folder + "/" + file).c_str());
        CliResult split = Run({"split", Source(name), manifest, "--media", "720k", "--no-compress"}, c.locale);
        ASSERT_EQ(0, split.status) << split.out << split.err;
        CliResult restore = Run({"restore", manifest}, c.locale);
        ASSERT_EQ(0, restore.status) << restore.out << restore.err;
        for (const std::string& shown : c.split) EXPECT_TRUE(Contains(split.out, shown)) << shown << "\n" << split.out;
        for (const std::string& shown : c.restore) {
            EXPECT_TRUE(Contains(restore.out, shown)) << shown << "\n" << restore.out;
        }
        for (const char* drive : {"S:\\", "T:\\", "W:\\"}) {
            EXPECT_FALSE(Contains(split.out + split.err + restore.out + restore.err, drive)) << drive;
        }
        EXPECT_TRUE(ReadHostFile(folder + "/" + name) == ReadHostFile(Source(name)));
    }
}

// A load only adds pauses: the set written is the same, byte for byte.
TEST_F(ConsoleCli, TheLoadChangesNothingWritten) {
    WriteHostFile(Source("mixed.bin"), Text(900000) + Noise(300000, 23));
    ScratchDrive paused('D');
    ASSERT_EQ(0, Run({"split", Source("mixed.bin"), Target("set.MKD"), "--media", "720k"}).status);
    CliResult slow = RunCli({"split", Source("mixed.bin"), Dir(paused) + "/set.MKD", "--media", "720k", "--load",
                             "highest"},
                            Dir(temp_));
    ASSERT_EQ(0, slow.status) << slow.out << slow.err;
    std::vector<std::string> names = ListHostDirectory(Dir(target_));
    EXPECT_EQ(names, ListHostDirectory(Dir(paused)));
    for (const std::string& file : names) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(ReadHostFile(Target(file)) == ReadHostFile(Dir(paused) + "/" + file));
    }
}

TEST_F(ConsoleCli, QuietPrintsOnlyErrors) {
    MakeSet();
    CliResult split = Run({"split", Source("data.bin"), Target("again.MKD"), "--media", "720k", "--quiet"});
    EXPECT_EQ(0, split.status) << split.err;
    EXPECT_EQ("", split.out + split.err);
    CliResult missing = Run({"split", Source("none.bin"), Target("none.MKD"), "--quiet"});
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("", missing.out);
    EXPECT_EQ(u8"quenlo: [ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ] ﾌｧｲﾙがｵｰﾌﾟﾝできません\n", missing.err) << "a failure is never silent";

    unlink(Target("data.bin-001.DAT").c_str());
    CliResult restore = Run({"restore", Target("set.MKD"), "--quiet"});
    EXPECT_EQ(1, restore.status);
    EXPECT_EQ("", restore.out);
    // The missing piece is named: without a terminal nobody is asked for it.
    EXPECT_EQ(u8"quenlo: [ｴﾗｰ] data.bin-001.DATが見つかりません...\n"
              u8"quenlo: [ｴﾗｰ] ﾌｧｲﾙが存在しないかﾌｧｲﾙがｵｰﾌﾟﾝできません...\n",
              restore.err);
}

// Results that never reached stdout are no success, whatever the job did.
TEST_F(ConsoleCli, AFullStdoutExitsOne) {
    MakeSet();
    const Args cases[] = {
        {"info", Target("set.MKD")},
        {"restore", Target("set.MKD"), "--yes"},
        {"split", Source("data.bin"), Target("other.MKD")},
        {"--version"},
        {"--help"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(args[0]);
        CliResult r = RunCliWithStdout(args, Dir(temp_), "/dev/full", kEnglishLocale);
        EXPECT_EQ(1, r.status) << r.err;
        EXPECT_TRUE(Contains(r.err, "quenlo: cannot write to standard output...")) << r.err;
    }
}

// Ctrl-C is the restore dialog's abort button, which is enabled from the
// start of the job until the joined file is complete.
TEST_F(ConsoleCli, CtrlCAbortsTheRestore) {
    MakeSet();
    unlink(Source("data.bin").c_str());
    for (const std::string& locale : {kJapaneseLocale, kEnglishLocale}) {
        SCOPED_TRACE(locale);
        // "lowest" pauses two seconds before each piece: time to press Ctrl-C.
        CliResult r = RunAndInterrupt({"restore", Target("set.MKD"), "--load", "lowest"}, Dir(temp_),
                                      locale == kJapaneseLocale ? u8"ﾌｧｲﾙ復元中...1 / 3" : "Restoring... 1 / 3",
                                      locale);
        EXPECT_EQ(1, r.status) << r.out << r.err;
        EXPECT_TRUE(Contains(r.err, locale == kJapaneseLocale ? u8"[警告] 処理放棄が押されました..."
                                                              : "[Warning] Abort was pressed..."))
            << r.err;
        EXPECT_FALSE(Contains(r.err, "cannot be aborted")) << r.err;
        EXPECT_TRUE(ListHostDirectory(Dir(temp_)).empty());
        EXPECT_FALSE(ReadHostFile(Target("data.bin"), nullptr));
    }
}

TEST_F(ConsoleCli, VersionIsTheProjects) {
    CliResult r = Run({"--version"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(std::string("quenlo ") + QUENLO_PROJECT_VERSION + "\n", r.out);
}

}  // namespace
