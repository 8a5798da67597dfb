// quenlo split --size as a user runs it: pieces of any size from one byte to
// 4,294,967,295 bytes in each unit, the set restored byte for byte, and the
// sizes and forms that are refused as usage errors before anything is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

std::string Dir(const ScratchDrive& drive) {
    std::string dir = drive.HostPath("");
    return dir.substr(0, dir.size() - 1);
}

std::string PieceName(const std::string& source, size_t k) {
    char number[32];
    std::snprintf(number, sizeof number, "%03zu", k);
    return source + "-" + number + ".DAT";
}

class PieceSizeCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

    ScratchDrive source_{'A'};
    ScratchDrive target_{'B'};
    ScratchDrive temp_{'C'};
};

TEST_F(PieceSizeCli, PiecesHaveTheSizeAskedFor) {
    struct Case {
        const char* size;
        size_t length;               // of the source
        std::vector<size_t> pieces;  // their lengths
    };
    const Case cases[] = {
        {"1", 5, {1, 1, 1, 1, 1}},
        {"1k", 2500, {1000, 1000, 500}},
        {"1K", 2000, {1000, 1000}},
        {"1KiB", 2500, {1024, 1024, 452}},
        {"1m", 1000001, {1000000, 1}},
        {"1MiB", 1048577, {1048576, 1}},
        {"2500", 2500, {2500}},  // the source's length: one piece, no empty second one
        {"2499", 2500, {2499, 1}},
        {"1g", 3000, {3000}},
        {"4294967295", 3000, {3000}},  // the largest piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ScratchDrive target('B');
        const std::string bytes = Noise(c.length, 41);
        WriteHostFile(Dir(source_) + "/data.bin", bytes);
        const std::string manifest = Dir(target) + "/set.MKD";
        CliResult split =
            RunCli({"split", Dir(source_) + "/data.bin", manifest, "--size", c.size, "--no-compress"}, Dir(temp_));
        ASSERT_EQ(0, split.status) << split.out << split.err;

        Names expected = {"set.MKD", "set.SFV"};
        std::string lines = "元のﾌｧｲﾙ名とｻｲｽﾞです...\"data.bin\",\"" + std::to_string(c.length) + "\",\"0\"\r\n";
        for (size_t k = 0; k < c.pieces.size(); ++k) {
            expected.push_back(PieceName("data.bin", k));
            EXPECT_EQ(c.pieces[k], ReadHostFile(Dir(target) + "/" + PieceName("data.bin", k)).size()) << k;
            lines += "ﾘﾝｸするﾌｧｲﾙ名です...\"" + PieceName("data.bin", k) + "\"\r\n";
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, ListHostDirectory(Dir(target)));
        // Written as for a medium: the manifest has no field for the size.
        std::string written;
        ASSERT_TRUE(ReadHostFile(manifest, &written));
        EXPECT_EQ(lines, written);  // both code page 932

        CliResult restore = RunCli({"restore", manifest}, Dir(temp_));
        ASSERT_EQ(0, restore.status) << restore.out << restore.err;
        EXPECT_TRUE(ReadHostFile(Dir(target) + "/data.bin") == bytes) << "restored byte for byte";
    }
}

// Compressed, the stream that is cut is the compressed one, in pieces of the size asked for.
TEST_F(PieceSizeCli, ACompressedSetIsCutInPiecesOfTheSize) {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i % 997) + " of a text that packs\n";
    WriteHostFile(Dir(source_) + "/book.txt", text);
    const std::string manifest = Dir(target_) + "/set.MKD";
    CliResult split = RunCli({"split", Dir(source_) + "/book.txt", manifest, "--size", "10k"}, Dir(temp_));
    ASSERT_EQ(0, split.status) << split.out << split.err;
    Names names = ListHostDirectory(Dir(target_));
    ASSERT_GE(names.size(), 4u) << "two pieces at least, the manifest and its checksum file";
    for (size_t k = 0; k + 3 < names.size(); ++k) {
        EXPECT_EQ(10000u, ReadHostFile(Dir(target_) + "/" + PieceName("book.txt", k)).size()) << k;
    }
    CliResult restore = RunCli({"restore", manifest}, Dir(temp_));
    ASSERT_EQ(0, restore.status) << restore.out << restore.err;
    EXPECT_TRUE(ReadHostFile(Dir(target_) + "/book.txt") == text);
}

// The largest piece and a source of the same length, as a sparse file: one
// piece of 4,294,967,295 bytes, the length field at its largest.
TEST_F(PieceSizeCli, TheLargestPieceHoldsASourceOfThatLength) {
    // The piece is written in full (4 GiB) beside the work copy the cut makes.
    struct statvfs figures {};
    ASSERT_EQ(0, statvfs(Dir(target_).c_str(), &figures));
    const unsigned long long freeBytes = static_cast<unsigned long long>(figures.f_bavail) * figures.f_frsize;
    if (freeBytes < 10ull * 1000 * 1000 * 1000) GTEST_SKIP() << "needs 10 GB free for a 4 GiB piece; has " << freeBytes;
    const std::string source = Dir(source_) + "/big.bin";
    int fd = open(source.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // A mark at each end, so that a piece cut at the wrong place shows.
    ASSERT_EQ(1, pwrite(fd, "A", 1, 0));
    ASSERT_EQ(1, pwrite(fd, "Z", 1, 4294967294ll));
    close(fd);
    const std::string manifest = Dir(target_) + "/big.MKD";
    CliResult split = RunCli({"split", source, manifest, "--size", "4294967295", "--no-compress"}, Dir(temp_));
    ASSERT_EQ(0, split.status) << split.out << split.err;
    EXPECT_EQ((Names{"big.MKD", "big.SFV", "big.bin-000.DAT"}), ListHostDirectory(Dir(target_)));
    EXPECT_EQ(std::string("元のﾌｧｲﾙ名とｻｲｽﾞです...\"big.bin\",\"4294967295\",\"0\"\r\n"
                          "ﾘﾝｸするﾌｧｲﾙ名です...\"big.bin-000.DAT\"\r\n"),
              ReadHostFile(manifest));
    const std::string piece = Dir(target_) + "/big.bin-000.DAT";
    fd = open(piece.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char first = 0, last = 0;
    EXPECT_EQ(1, pread(fd, &first, 1, 0));
    EXPECT_EQ(1, pread(fd, &last, 1, 4294967294ll));
    EXPECT_EQ(0, pread(fd, &last, 1, 4294967295ll)) << "the piece ends with the source";
    EXPECT_EQ('A', first);
    EXPECT_EQ('Z', last);
    close(fd);
}

// Refused as usage errors (exit 2) before anything is written.
TEST_F(PieceSizeCli, SizesAboveTheLargestAndBadFormsAreRefused) {
    WriteHostFile(Dir(source_) + "/data.bin", Noise(3000, 43));
    struct Case {
        const char* what;
        std::vector<std::string> size;
    };
    const Case cases[] = {
        {"one byte above the largest", {"--size", "4294967296"}},
        {"above in a unit", {"--size", "5g"}},
        {"4 GiB is one byte too many", {"--size", "4GiB"}},
        {"a number too long for any unit", {"--size", "99999999999999999999999k"}},
        {"zero", {"--size", "0"}},
        {"no number", {"--size", "k"}},
        {"a fraction", {"--size", "1.5m"}},
        {"an unknown unit", {"--size", "12x"}},
        {"a sign", {"--size", "-1"}},
        {"a blank inside", {"--size", "1 k"}},
        {"empty", {"--size", ""}},
        {"with --media", {"--size", "5k", "--media", "720k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"split", Dir(source_) + "/data.bin", Dir(target_) + "/set.MKD"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        CliResult r = RunCli(args, Dir(temp_));
        EXPECT_EQ(2, r.status) << r.out << r.err;
        EXPECT_EQ(Names{}, ListHostDirectory(Dir(target_)));
        EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_)));
    }
}

}  // namespace
