// quenlo as users met it in the reproducers: two jobs at once in one
// temporary directory, a split over an older set, a split onto its own
// source, a compressed set with a zeroed sector, a FIFO as a piece, links
// planted in the temporary directory and a negative length. The built
// binary on real host files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

bool HostExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Text that compresses, so that a set holds a compressed stream.
std::string Text(size_t size, unsigned seed) {
    std::string text;
    for (unsigned i = 0; text.size() < size; ++i) text += "line " + std::to_string((i * 31u + seed) % 977) + " of it\n";
    text.resize(size);
    return text;
}

class ReliabilityCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    static std::string Dir(const ScratchDrive& drive) {
        std::string dir = drive.HostPath("");
        return dir.substr(0, dir.size() - 1);
    }
    std::string In(const ScratchDrive& drive, const std::string& name) const { return Dir(drive) + "/" + name; }
    CliResult Quenlo(const std::vector<std::string>& args) { return RunCli(args, Dir(temp_)); }

    ScratchDrive source_{'A'};
    ScratchDrive set_{'B'};
    ScratchDrive temp_{'C'};
};

// Two splits of different files and then two restores of their sets, each
// pair at once with one TMPDIR: every job ends with its own right result,
// and the temporary directory is empty afterwards.
TEST_F(ReliabilityCli, TwoJobsAtOnceInOneTemporaryDirectory) {
    ScratchDrive setB('D'), outA('E'), outB('F');
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool compress = round % 2 == 0;
        const std::string a = Text(900000 + round, 1 + round), b = Text(1300000 + round, 50 + round) + Noise(5000, round);
        ASSERT_TRUE(WriteHostFile(In(source_, "A.TXT"), a));
        ASSERT_TRUE(WriteHostFile(In(source_, "B.TXT"), b));
        std::vector<std::string> splitA = {"split", In(source_, "A.TXT"), In(set_, "A.MKD"), "--media", "720k", "--yes"};
        std::vector<std::string> splitB = {"split", In(source_, "B.TXT"), In(setB, "B.MKD"), "--media", "720k", "--yes"};
        if (!compress) {
            splitA.push_back("--no-compress");
            splitB.push_back("--no-compress");
        }
        auto first = std::async(std::launch::async, [&] { return Quenlo(splitA); });
        CliResult second = Quenlo(splitB);
        CliResult firstResult = first.get();
        ASSERT_EQ(0, firstResult.status) << firstResult.err;
        ASSERT_EQ(0, second.status) << second.err;
        EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "the splits left work files";

        auto restoreA = std::async(std::launch::async, [&] {
            return Quenlo({"restore", In(set_, "A.MKD"), "--output", Dir(outA), "--yes"});
        });
        CliResult restoredB = Quenlo({"restore", In(setB, "B.MKD"), "--output", Dir(outB), "--yes"});
        CliResult restoredA = restoreA.get();
        ASSERT_EQ(0, restoredA.status) << restoredA.err;
        ASSERT_EQ(0, restoredB.status) << restoredB.err;
        EXPECT_TRUE(ReadHostFile(In(outA, "A.TXT")) == a) << "the first restore holds other bytes";
        EXPECT_TRUE(ReadHostFile(In(outB, "B.TXT")) == b) << "the second restore holds other bytes";
        EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "the restores left work files";
    }
}

TEST_F(ReliabilityCli, SplitOverAnOlderSetAsksFirst) {
    const std::string older = Noise(1500000, 7), newer = Noise(1500000, 8);
    ASSERT_TRUE(WriteHostFile(In(source_, "DATA.BIN"), older));
    ASSERT_EQ(0, Quenlo({"split", In(source_, "DATA.BIN"), In(set_, "SET.MKD"), "--media", "720k"}).status);
    Names files = ListHostDirectory(Dir(set_));
    std::vector<std::string> before;
    for (const std::string& name : files) before.push_back(ReadHostFile(In(set_, name)));

    // Without a terminal the question is answered Cancel: nothing is written.
    ASSERT_TRUE(WriteHostFile(In(source_, "DATA.BIN"), newer));
    CliResult refused = Quenlo({"split", In(source_, "DATA.BIN"), In(set_, "SET.MKD"), "--media", "720k"});
    EXPECT_EQ(1, refused.status);
    EXPECT_TRUE(Contains(refused.err, u8"保存先に同名のﾌｧｲﾙ構成情報ﾌｧｲﾙが存在します...")) << refused.err;
    EXPECT_EQ(files, ListHostDirectory(Dir(set_)));
    for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(ReadHostFile(In(set_, files[i])) == before[i]) << files[i];

    CliResult replaced = Quenlo({"split", In(source_, "DATA.BIN"), In(set_, "SET.MKD"), "--media", "720k", "--yes"});
    EXPECT_EQ(0, replaced.status) << replaced.err;
    CliResult restored = Quenlo({"restore", In(set_, "SET.MKD"), "--yes"});
    EXPECT_EQ(0, restored.status) << restored.err;
    EXPECT_TRUE(ReadHostFile(In(set_, "DATA.BIN")) == newer);
}

TEST_F(ReliabilityCli, SplitOntoItsOwnSourceIsRefused) {
    ASSERT_TRUE(WriteHostFile(In(set_, "A.MKD"), "the user's data, which happens to end in .MKD"));
    CliResult r = Quenlo({"split", In(set_, "A.MKD"), In(set_, "A.MKD"), "--yes"});
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(Contains(r.err, u8"分割するﾌｧｲﾙ自身には保存できません...")) << r.err;
    EXPECT_EQ("the user's data, which happens to end in .MKD", ReadHostFile(In(set_, "A.MKD")));
    EXPECT_EQ(Names{"A.MKD"}, ListHostDirectory(Dir(set_)));
}

// 512 zero bytes written into piece 001 of a compressed set read as an end
// marker: restore, expand and info all call the set damaged, and the
// destination stays as it was.
TEST_F(ReliabilityCli, AZeroedSectorInACompressedSetIsDamage) {
    const std::string text = Text(6000000, 3) + Noise(400000, 3);
    ASSERT_TRUE(WriteHostFile(In(source_, "BOOK.TXT"), text));
    ASSERT_EQ(0, Quenlo({"split", In(source_, "BOOK.TXT"), In(set_, "BOOK.MKD"), "--media", "720k", "--no-checksums"})
                     .status);
    std::string piece = ReadHostFile(In(set_, "BOOK.TXT-001.DAT"));
    ASSERT_GT(piece.size(), 20000u) << "the set needs a second piece";
    piece.replace(10000, 512, std::string(512, '\0'));
    ASSERT_TRUE(WriteHostFile(In(set_, "BOOK.TXT-001.DAT"), piece));
    ASSERT_TRUE(WriteHostFile(In(set_, "BOOK.TXT"), "the user's older file"));

    CliResult restore = Quenlo({"restore", In(set_, "BOOK.MKD"), "--yes"});
    EXPECT_EQ(1, restore.status);
    EXPECT_TRUE(Contains(restore.err, u8"圧縮ﾃﾞｰﾀが壊れています...")) << restore.err;
    EXPECT_EQ("the user's older file", ReadHostFile(In(set_, "BOOK.TXT")));

    CliResult info = Quenlo({"info", In(set_, "BOOK.MKD")});
    EXPECT_EQ(1, info.status) << info.out;
    EXPECT_TRUE(Contains(info.err, u8"圧縮ﾃﾞｰﾀが壊れています...")) << info.err;

    std::string joined;
    for (const std::string& name : ListHostDirectory(Dir(set_))) {
        if (name.find("-0") != std::string::npos) joined += ReadHostFile(In(set_, name));
    }
    ASSERT_TRUE(WriteHostFile(In(source_, "JOINED.LZ"), joined));
    CliResult expand = Quenlo({"expand", In(source_, "JOINED.LZ"), In(source_, "OUT.TXT")});
    EXPECT_EQ(1, expand.status);
    EXPECT_TRUE(Contains(expand.err, u8"圧縮ﾃﾞｰﾀが壊れています...")) << expand.err;
    EXPECT_FALSE(HostExists(In(source_, "OUT.TXT")));
}

// Neither a FIFO nor a device makes a job wait, and a link planted in the
// temporary directory under a work file's name is never followed.
TEST_F(ReliabilityCli, FifosAndPlantedLinksAreNeverFollowed) {
    ScratchDrive elsewhere('G');
    ASSERT_TRUE(WriteHostFile(In(elsewhere, "VICTIM.TXT"), "the victim"));
    for (const char* name : {"EXPAND.$$$", "-QUENLO.TMP", "-QUENLO_TMP.000", "COMPRESS.$$$", "-QUENLO_SFV.TMP"}) {
        ASSERT_EQ(0, symlink(In(elsewhere, "VICTIM.TXT").c_str(), In(temp_, name).c_str()));
    }
    const std::string text = Text(800000, 9);
    ASSERT_TRUE(WriteHostFile(In(source_, "T.TXT"), text));
    EXPECT_EQ(0, Quenlo({"split", In(source_, "T.TXT"), In(set_, "T.MKD"), "--media", "720k"}).status);
    EXPECT_EQ(0, Quenlo({"restore", In(set_, "T.MKD"), "--output", Dir(elsewhere)}).status);
    EXPECT_TRUE(ReadHostFile(In(elsewhere, "T.TXT")) == text);
    EXPECT_EQ("the victim", ReadHostFile(In(elsewhere, "VICTIM.TXT")));

    // A FIFO in the place of a piece: refused at once, by info and restore.
    const std::string piece = In(set_, "T.TXT-000.DAT");
    ASSERT_EQ(0, unlink(piece.c_str()));
    ASSERT_EQ(0, mkfifo(piece.c_str(), 0600));
    CliResult info = Quenlo({"info", In(set_, "T.MKD")});
    EXPECT_EQ(1, info.status) << info.out;
    CliResult restore = Quenlo({"restore", In(set_, "T.MKD"), "--yes"});
    EXPECT_EQ(1, restore.status);
    EXPECT_TRUE(Contains(restore.err, u8"ﾊﾟｲﾌﾟが指定されています...")) << restore.err;
    EXPECT_FALSE(HostExists(In(set_, "T.TXT")));
}

TEST_F(ReliabilityCli, ANegativeLengthIsADamagedManifest) {
    ASSERT_TRUE(WriteHostFile(In(set_, "X.BIN-000.DAT"), "abc"));
    // The header's prefix and the piece line in code page 932, as the split writes them.
    const std::string header = "\x8C\xB3\x82\xCC\xCC\xA7\xB2\xD9\x96\xBC\x82\xC6\xBB\xB2\xBD\xDE\x82\xC5\x82\xB7...";
    const std::string line = "\xD8\xDD\xB8\x82\xB7\x82\xE9\xCC\xA7\xB2\xD9\x96\xBC\x82\xC5\x82\xB7...";
    ASSERT_TRUE(WriteHostFile(In(set_, "X.MKD"), header + "\"X.BIN\",\"-3\",\"0\"\r\n" + line + "\"X.BIN-000.DAT\"\r\n"));
    for (const char* command : {"info", "restore"}) {
        SCOPED_TRACE(command);
        CliResult r = Quenlo({command, In(set_, "X.MKD")});
        EXPECT_EQ(1, r.status);
        EXPECT_TRUE(Contains(r.err, u8"壊れています")) << r.err;
    }
    EXPECT_FALSE(HostExists(In(set_, "X.BIN")));
}

}  // namespace
