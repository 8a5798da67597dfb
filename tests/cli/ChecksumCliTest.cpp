// Checksum files through the quenlo binary on sets it wrote: a damaged piece
// fails quenlo verify and quenlo restore, naming the piece, and leaves the
// destination as it was; a checksum file of another set is a warning, or with
// --strict a failure; --no-checksums writes the files the program always
// wrote; cksfv checks the pieces with the file quenlo wrote.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Noise in which each 1 KiB block comes three times within the window: the
// compressed form is kept and still needs several pieces.
std::string Repeats(size_t length) {
    std::string out;
    for (uint32_t k = 0; out.size() < length; ++k) {
        std::string block = Noise(1024, k + 1);
        out += block + block + block;
    }
    out.resize(length);
    return out;
}

// The line quenlo verify prints for a piece ends with its verdict.
std::string VerdictOf(const std::string& out, const std::string& piece) {
    size_t at = out.find(piece + "  ");
    if (at == std::string::npos) return "(no line)";
    size_t end = out.find('\n', at);
    std::string line = out.substr(at, end - at);
    return line.substr(line.rfind(' ') + 1);
}

// The verdicts as the Japanese locale shows them.
const std::string kOk = u8"正常", kDamaged = u8"壊れています", kMissing = u8"見つかりません", kShort = u8"短すぎます";

const std::string kPieceDamaged = u8"ﾌｧｲﾙが壊れています...";
const std::string kOtherSet = u8"ﾁｪｯｸｻﾑﾌｧｲﾙがこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...";

class ChecksumCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    static std::string Dir(const ScratchDrive& drive) {
        std::string dir = drive.HostPath("");
        return dir.substr(0, dir.size() - 1);
    }
    std::string Set(const std::string& name) const { return Dir(set_) + "/" + name; }

    // Splits `bytes` as DATA.BIN into set.MKD beside its pieces; --yes lets
    // a split replace the set an earlier one wrote.
    void Split(const std::string& bytes, bool compress, std::vector<std::string> extra = {}) {
        ASSERT_TRUE(WriteHostFile(Dir(source_) + "/DATA.BIN", bytes));
        std::vector<std::string> args = {"split", Dir(source_) + "/DATA.BIN", Set("set.MKD"), "--media", "720k",
                                         "--yes"};
        if (!compress) args.push_back("--no-compress");
        args.insert(args.end(), extra.begin(), extra.end());
        CliResult r = RunCli(args, Dir(temp_));
        ASSERT_EQ(0, r.status) << r.out << r.err;
    }

    ScratchDrive source_{'A'};
    ScratchDrive set_{'B'};
    ScratchDrive temp_{'C'};
};

TEST_F(ChecksumCli, ADamagedPieceFailsVerifyAndRestoreNamingIt) {
    struct Case {
        const char* what;
        bool compress;
        int piece;
    };
    const Case cases[] = {
        {"plain, the first piece", false, 0},    {"plain, a middle piece", false, 1},
        {"plain, the last piece", false, 2},     {"compressed, the first piece", true, 0},
        {"compressed, a middle piece", true, 1}, {"compressed, the last piece", true, 2},
    };
    const std::string plain = Noise(1700000, 31), packing = Repeats(4500000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : ListHostDirectory(Dir(set_))) std::remove(Set(name).c_str());
        Split(c.compress ? packing : plain, c.compress);
        const Names pieces = {"DATA.BIN-000.DAT", "DATA.BIN-001.DAT", "DATA.BIN-002.DAT"};
        ASSERT_TRUE(WriteHostFile(Set("DATA.BIN"), "old content"));
        CliResult intact = RunCli({"verify", Set("set.MKD")}, Dir(temp_));
        ASSERT_EQ(0, intact.status) << intact.out << intact.err;

        const std::string damaged = Set(pieces[c.piece]);
        std::string bytes = ReadHostFile(damaged);
        bytes[bytes.size() / 3] ^= 0x04;
        ASSERT_TRUE(WriteHostFile(damaged, bytes));

        CliResult verify = RunCli({"verify", Set("set.MKD")}, Dir(temp_));
        EXPECT_EQ(1, verify.status) << verify.out;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(k == c.piece ? kDamaged : kOk, VerdictOf(verify.out, pieces[k])) << verify.out;
        }
        CliResult restore = RunCli({"restore", Set("set.MKD"), "--yes"}, Dir(temp_));
        EXPECT_EQ(1, restore.status);
        EXPECT_TRUE(Contains(restore.err, kPieceDamaged + "\n" + damaged)) << restore.err;
        EXPECT_EQ("old content", ReadHostFile(Set("DATA.BIN")));
        Names temp = ListHostDirectory(Dir(temp_));
        EXPECT_EQ(temp.end(), std::find(temp.begin(), temp.end(), "EXPAND.$$$")) << "no joined file is left";
        Names expected = {"DATA.BIN", "set.MKD", "set.SFV"};
        expected.insert(expected.end(), pieces.begin(), pieces.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, ListHostDirectory(Dir(set_))) << "no work file beside the destination";
    }
}

// quenlo verify on sets that are not intact in other ways: each piece's line
// says what is wrong with it, the stream's line what decoding found, and
// only an intact set exits 0. The words are English under LC_ALL=C and
// Japanese in the Japanese locale.
TEST_F(ChecksumCli, VerifyNamesWhatIsWrongWithASet) {
    struct Case {
        const char* what;
        bool compress;
        void (*spoil)(const std::string& dir);
        Names verdicts;
        const char* streamWord;  // how the stream's line ends; null: no such line is looked for
        int status;
    };
    auto japanese = [](const std::string& word) {
        return word == "OK" ? kOk : word == "DAMAGED" ? kDamaged : word == "MISSING" ? kMissing : kShort;
    };
    const Case cases[] = {
        {"plain, intact", false, [](const std::string&) {}, {"OK", "OK", "OK"}, "OK", 0},
        {"compressed, intact", true, [](const std::string&) {}, {"OK", "OK", "OK"}, "OK", 0},
        {"a missing piece", false, [](const std::string& d) { std::remove((d + "/DATA.BIN-001.DAT").c_str()); },
         {"OK", "MISSING", "OK"}, nullptr, 1},
        {"a shortened piece", true,
         [](const std::string& d) {
             std::string p = ReadHostFile(d + "/DATA.BIN-000.DAT");
             WriteHostFile(d + "/DATA.BIN-000.DAT", p.substr(0, p.size() - 1));
         },
         {"SHORT", "OK", "OK"}, nullptr, 1},
        // Intact pieces of a stream that does not expand to the source the
        // checksum file names: only the decoding finds it.
        {"compressed, the checksum file's source CRC wrong", true,
         [](const std::string& d) {
             std::string sfv = ReadHostFile(d + "/set.SFV");
             size_t at = sfv.find("; source ");
             size_t crc = sfv.find("\r\n", at) - 9;  // the last of its eight digits
             sfv[crc] = sfv[crc] == '0' ? '1' : '0';
             WriteHostFile(d + "/set.SFV", sfv);
         },
         {"OK", "OK", "OK"}, "DAMAGED", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : ListHostDirectory(Dir(set_))) std::remove(Set(name).c_str());
        Split(c.compress ? Repeats(4500000) : Noise(1700000, 35), c.compress);
        c.spoil(Dir(set_));
        for (const std::string& locale : {kEnglishLocale, kJapaneseLocale}) {
            SCOPED_TRACE(locale);
            auto shown = [&](const std::string& word) { return locale == kEnglishLocale ? word : japanese(word); };
            CliResult verify = RunCli({"verify", Set("set.MKD")}, Dir(temp_), "", locale);
            EXPECT_EQ(c.status, verify.status) << verify.out << verify.err;
            for (int k = 0; k < 3; ++k) {
                std::string piece = "DATA.BIN-00" + std::to_string(k) + ".DAT";
                EXPECT_EQ(shown(c.verdicts[k]), VerdictOf(verify.out, piece)) << verify.out;
            }
            if (c.streamWord) {
                // The last line but one: the joined data or the decoded stream, then the verdict.
                size_t end = verify.out.rfind('\n', verify.out.size() - 2);
                size_t start = verify.out.rfind('\n', end - 1) + 1;
                std::string line = verify.out.substr(start, end - start);
                EXPECT_EQ(shown(c.streamWord), line.substr(line.rfind(' ') + 1)) << verify.out;
            }
        }
    }
}

// A piece longer than the restore's buffer is joined in parts; a damaged one
// is still caught, and what was joined of it goes with the joined file.
TEST_F(ChecksumCli, ADamagedPieceLongerThanTheBufferIsCaught) {
    const std::string bytes = Noise(26000000, 36);
    ASSERT_TRUE(WriteHostFile(Dir(source_) + "/DATA.BIN", bytes));
    CliResult split = RunCli({"split", Dir(source_) + "/DATA.BIN", Set("set.MKD"), "--size", "12m", "--no-compress"},
                             Dir(temp_));
    ASSERT_EQ(0, split.status) << split.err;
    std::string piece = ReadHostFile(Set("DATA.BIN-001.DAT"));
    ASSERT_EQ(12000000u, piece.size());
    piece[11000000] ^= 0x01;  // in its second part
    ASSERT_TRUE(WriteHostFile(Set("DATA.BIN-001.DAT"), piece));

    CliResult restore = RunCli({"restore", Set("set.MKD")}, Dir(temp_));
    EXPECT_EQ(1, restore.status);
    EXPECT_TRUE(Contains(restore.err, kPieceDamaged + "\n" + Set("DATA.BIN-001.DAT"))) << restore.err;
    EXPECT_EQ("", ReadHostFile(Set("DATA.BIN"))) << "nothing is restored";
    EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_)));
}

TEST_F(ChecksumCli, AnotherSetsChecksumFileWarnsOrWithStrictFails) {
    const std::string bytes = Noise(900000, 32);
    Split(bytes, false);
    // The checksum file of an older set of the same name, one byte longer.
    std::string sfv = ReadHostFile(Set("set.SFV"));
    sfv.replace(sfv.find("\"900000\""), 8, "\"900001\"");
    ASSERT_TRUE(WriteHostFile(Set("set.SFV"), sfv));

    CliResult strict = RunCli({"restore", Set("set.MKD"), "--strict"}, Dir(temp_));
    EXPECT_EQ(1, strict.status);
    EXPECT_TRUE(Contains(strict.err, kOtherSet + "\n" + Set("set.SFV"))) << strict.err;
    EXPECT_FALSE(Contains(strict.out + strict.err, u8"正常に終了しました"));
    EXPECT_EQ("", ReadHostFile(Set("DATA.BIN"))) << "nothing is restored";

    CliResult warned = RunCli({"restore", Set("set.MKD")}, Dir(temp_));
    EXPECT_EQ(0, warned.status) << warned.out << warned.err;
    EXPECT_TRUE(Contains(warned.err, kOtherSet)) << warned.err;
    EXPECT_TRUE(ReadHostFile(Set("DATA.BIN")) == bytes);

    CliResult verify = RunCli({"verify", Set("set.MKD")}, Dir(temp_));
    EXPECT_EQ(1, verify.status) << "a checksum file that is not the set's is a fault of the set";
    CliResult info = RunCli({"info", Set("set.MKD")}, Dir(temp_));
    EXPECT_TRUE(Contains(info.out, u8"ﾁｪｯｸｻﾑ:     set.SFV はこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません: 使用しません"))
        << info.out;
}

// --no-checksums writes exactly the manifest and the pieces; a checksum file
// of the set it replaces goes, a file of another tool's of that name stays.
TEST_F(ChecksumCli, NoChecksumsWritesTheFilesTheProgramAlwaysWrote) {
    const std::string bytes = Noise(1500000, 33);
    Split(bytes, false);
    const std::string withChecksums = ReadHostFile(Set("set.MKD"));
    Split(bytes, false, {"--no-checksums"});
    EXPECT_EQ((Names{"DATA.BIN-000.DAT", "DATA.BIN-001.DAT", "DATA.BIN-002.DAT", "set.MKD"}),
              ListHostDirectory(Dir(set_)));
    EXPECT_EQ(withChecksums, ReadHostFile(Set("set.MKD"))) << "the manifest is the same either way";

    CliResult info = RunCli({"info", Set("set.MKD")}, Dir(temp_));
    EXPECT_TRUE(Contains(info.out, u8"ﾁｪｯｸｻﾑ:     なし")) << info.out;
    CliResult verify = RunCli({"verify", Set("set.MKD")}, Dir(temp_));
    EXPECT_EQ(0, verify.status) << verify.out << verify.err;
    EXPECT_TRUE(Contains(verify.out, u8"ﾁｪｯｸｻﾑﾌｧｲﾙがありません")) << verify.out;

    ASSERT_TRUE(WriteHostFile(Set("set.SFV"), "DATA.BIN-000.DAT 00000000\r\n"));
    Split(bytes, false, {"--no-checksums"});
    EXPECT_EQ("DATA.BIN-000.DAT 00000000\r\n", ReadHostFile(Set("set.SFV")));
    CliResult restore = RunCli({"restore", Set("set.MKD")}, Dir(temp_));
    EXPECT_EQ(0, restore.status) << restore.err;
}

// cksfv, a checksum tool of its own, reads the file quenlo wrote and checks
// the pieces of a plain and of a compressed set with it.
TEST_F(ChecksumCli, CksfvChecksThePiecesOfARealSet) {
    if (std::system("command -v cksfv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cksfv is not installed (Debian package cksfv, listed in ./setup)";
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        for (const std::string& name : ListHostDirectory(Dir(set_))) std::remove(Set(name).c_str());
        Split(compress ? Repeats(4500000) : Noise(2000000, 34), compress);
        std::string command = "cksfv -q -g '" + Set("set.SFV") + "' >/dev/null 2>&1";
        EXPECT_EQ(0, WEXITSTATUS(std::system(command.c_str())));
        std::string piece = ReadHostFile(Set("DATA.BIN-001.DAT"));
        piece[100] ^= 0x10;
        ASSERT_TRUE(WriteHostFile(Set("DATA.BIN-001.DAT"), piece));
        EXPECT_NE(0, WEXITSTATUS(std::system(command.c_str())));
    }
}

}  // namespace
