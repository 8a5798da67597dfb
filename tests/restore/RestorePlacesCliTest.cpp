// quenlo restore --output and --pieces as a user runs them: a set on a
// read-only file system restored elsewhere, the room checked where the file
// goes, a set spread over three folders found through --pieces and through
// the question at a pseudo-terminal (the disk exchanged and Enter, a folder
// typed, q), and without a terminal a missing piece that fails, named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "manifest/ManifestFile.h"
#include "tests/core/TmpfsMount.h"
#include "tests/support/CliRunner.h"
#include "tests/support/HostFile.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

constexpr size_t kPieceSize = 1000;
const std::string kSuccessUtf8 = u8"正常に終了しました";
const std::string kPieceMissingUtf8 = u8"ﾌｧｲﾙが存在しないかﾌｧｲﾙがｵｰﾌﾟﾝできません...";
const std::string kAskUtf8 = u8"が見つかりません...";  // the question for a missing piece

std::string Dir(const ScratchDrive& drive) {
    std::string dir = drive.HostPath("");
    return dir.substr(0, dir.size() - 1);
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

std::string PieceName(size_t k) {
    char number[32];
    std::snprintf(number, sizeof number, "%03zu", k);
    return "MOVIE.MPG-" + std::string(number) + ".DAT";
}

// Writes the manifest of MOVIE.MPG into `manifestDir` and piece k into
// folders[k]; returns the source.
std::string WriteSpreadSet(const std::string& manifestDir, const std::vector<std::string>& folders) {
    const std::string source = Noise(kPieceSize * folders.size(), 47);
    FILE* manifest = std::fopen((manifestDir + "/MOVIE.MKD").c_str(), "wb");
    EXPECT_NE(nullptr, manifest);
    WriteManifestHeader(manifest, "MOVIE.MPG", static_cast<uint32_t>(source.size()), 0);
    for (size_t k = 0; k < folders.size(); ++k) {
        WriteManifestPiece(manifest, PieceName(k).c_str());
        EXPECT_TRUE(WriteHostFile(folders[k] + "/" + PieceName(k), source.substr(k * kPieceSize, kPieceSize)));
    }
    std::fclose(manifest);
    return source;
}

class RestorePlacesCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QuenloBinary().empty()) << "QUENLO is not set to the quenlo binary"; }

public:  // the scripted answers exchange the disks
    ScratchDrive disk1_{'A'}, disk2_{'B'}, disk3_{'C'}, out_{'D'}, temp_{'E'};
};

// A set on read-only media restores with --output; the manifest's folder is
// only read. Without --output the file has nowhere to go.
TEST_F(RestorePlacesCli, ASetOnAReadOnlyFileSystemRestoresIntoTheOutputFolder) {
    TmpfsMount media("1m");
    if (!media.Mounted()) GTEST_SKIP() << media.Reason();
    const std::string source = WriteSpreadSet(media.Directory(), {media.Directory(), media.Directory()});
    const Names before = ListHostDirectory(media.Directory());
    if (!media.RemountReadOnly()) GTEST_SKIP() << media.Reason();
    ASSERT_FALSE(WriteHostFile(media.Directory() + "/probe", "x")) << "the media must refuse writes, root's too";

    CliResult refused = RunCli({"restore", media.Directory() + "/MOVIE.MKD"}, Dir(temp_));
    EXPECT_EQ(1, refused.status) << refused.out << refused.err;
    // The complete joined file is kept for the user, in the job's folder that the message names.
    EXPECT_EQ((Names{"EXPAND.$$$"}), temp_.KeptJobFiles());
    temp_.RemoveKeptJobFolders();

    CliResult r = RunCli({"restore", media.Directory() + "/MOVIE.MKD", "--output", Dir(out_)}, Dir(temp_));
    EXPECT_EQ(0, r.status) << r.out << r.err;
    EXPECT_TRUE(Contains(r.out, kSuccessUtf8)) << r.out;
    EXPECT_TRUE(ReadHostFile(Dir(out_) + "/MOVIE.MPG") == source) << "restored byte for byte";
    EXPECT_EQ((Names{"MOVIE.MPG"}), ListHostDirectory(Dir(out_)));
    EXPECT_EQ(before, ListHostDirectory(media.Directory()));
    EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "no work file stays";
}

// The room is that of the output folder's file system, not the manifest's.
TEST_F(RestorePlacesCli, TheRoomIsCheckedWhereTheFileGoes) {
    TmpfsMount small("64k");
    if (!small.Mounted()) GTEST_SKIP() << small.Reason();
    const std::string source = Noise(200000, 53);
    FILE* manifest = std::fopen((Dir(disk1_) + "/MOVIE.MKD").c_str(), "wb");
    ASSERT_NE(nullptr, manifest);
    WriteManifestHeader(manifest, "MOVIE.MPG", static_cast<uint32_t>(source.size()), 0);
    WriteManifestPiece(manifest, "MOVIE.MPG-000.DAT");
    std::fclose(manifest);
    ASSERT_TRUE(WriteHostFile(Dir(disk1_) + "/MOVIE.MPG-000.DAT", source));

    CliResult r = RunCli({"restore", Dir(disk1_) + "/MOVIE.MKD", "--output", small.Directory()}, Dir(temp_));
    EXPECT_EQ(1, r.status) << r.out << r.err;
    EXPECT_TRUE(Contains(r.err, u8"ﾃﾞｨｽｸ容量が足りません...")) << r.err;
    EXPECT_EQ(Names{}, ListHostDirectory(small.Directory()));
    EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "nothing was joined";
}

// Pieces on three "disks": the manifest's folder, then the --pieces folders in order.
TEST_F(RestorePlacesCli, PiecesAreFoundInTheFoldersGiven) {
    const std::string source = WriteSpreadSet(Dir(disk1_), {Dir(disk1_), Dir(disk2_), Dir(disk3_)});
    // A stray copy of piece 001 in the last folder: the earlier folder wins.
    ASSERT_TRUE(WriteHostFile(Dir(disk3_) + "/" + PieceName(1), std::string(kPieceSize, 'x')));
    CliResult r = RunCli({"restore", Dir(disk1_) + "/MOVIE.MKD", "--pieces", Dir(disk2_), "--pieces", Dir(disk3_),
                          "--output", Dir(out_)},
                         Dir(temp_));
    EXPECT_EQ(0, r.status) << r.out << r.err;
    EXPECT_TRUE(ReadHostFile(Dir(out_) + "/MOVIE.MPG") == source) << "restored byte for byte";
    // The success message says "beside the manifest"; the last line says where.
    EXPECT_NE(std::string::npos, r.out.find(u8"復元されたﾌｧｲﾙは " + Dir(out_) + u8" に作成されました\n")) << r.out;
    // The folder a piece was found in is shown, though the next text follows at once.
    EXPECT_NE(std::string::npos, r.out.find(u8"結合ﾌｧｲﾙ" + Dir(disk3_) + "/" + PieceName(2))) << r.out;
}

// Without a terminal a piece found nowhere fails as it always did, and the
// output names it; --pieces folders that do not exist are refused first.
TEST_F(RestorePlacesCli, AMissingPieceFailsWithoutATerminal) {
    WriteSpreadSet(Dir(disk1_), {Dir(disk1_), Dir(disk2_), Dir(disk3_)});
    // --quiet leaves out the status lines: the error itself names the piece.
    CliResult r =
        RunCli({"restore", Dir(disk1_) + "/MOVIE.MKD", "--pieces", Dir(disk2_), "--quiet"}, Dir(temp_), "\n");
    EXPECT_EQ(1, r.status) << r.out << r.err;
    EXPECT_TRUE(Contains(r.err, u8"quenlo: [ｴﾗｰ] " + PieceName(2) + u8"が見つかりません...\n")) << r.err;
    EXPECT_TRUE(Contains(r.err, kPieceMissingUtf8)) << r.err;
    EXPECT_FALSE(Contains(r.err, u8"Enterを押して下さい")) << "nobody to ask";
    EXPECT_EQ((Names{"MOVIE.MKD", PieceName(0)}), ListHostDirectory(Dir(disk1_)));
    EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_)));

    for (const char* option : {"--pieces", "--output"}) {
        SCOPED_TRACE(option);
        CliResult missing = RunCli({"restore", Dir(disk1_) + "/MOVIE.MKD", option, Dir(disk1_) + "/none"}, Dir(temp_));
        EXPECT_EQ(1, missing.status) << missing.out << missing.err;
        EXPECT_TRUE(Contains(missing.err, Dir(disk1_) + "/none")) << missing.err;
    }
}

// At a terminal the restore asks for a piece found nowhere, as the split's
// disk exchange in reverse.
TEST_F(RestorePlacesCli, AMissingPieceIsAskedForAtTheTerminal) {
    struct Case {
        const char* what;
        // What the user does at the n-th question (0, 1, ...): returns what is typed.
        std::function<std::string(RestorePlacesCli&, int question)> answer;
        int status;
        int questions;
    };
    const Case cases[] = {
        {"Enter before the disk is in, then the disk and Enter, then a folder typed",
         [](RestorePlacesCli& t, int n) {
             if (n == 1) {  // piece 001's disk goes into the drive of disk 1
                 rename((Dir(t.disk2_) + "/" + PieceName(1)).c_str(), (Dir(t.disk1_) + "/" + PieceName(1)).c_str());
             }
             if (n == 2) return Dir(t.disk3_) + "\n";
             return std::string("\n");
         },
         0, 3},
        {"q", [](RestorePlacesCli&, int) { return std::string("q\n"); }, 1, 1},
        {"a folder that does not exist is asked again",
         [](RestorePlacesCli& t, int n) { return n == 0 ? Dir(t.disk1_) + "/none\n" : std::string("q\n"); }, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ScratchDrive* disk : {&disk1_, &disk2_, &disk3_}) {
            for (const std::string& name : ListHostDirectory(Dir(*disk))) unlink((Dir(*disk) + "/" + name).c_str());
        }
        const std::string source = WriteSpreadSet(Dir(disk1_), {Dir(disk1_), Dir(disk2_), Dir(disk3_)});
        int asked = 0;
        size_t seen = 0;
        CliResult r = RunOnTerminal({"restore", Dir(disk1_) + "/MOVIE.MKD"}, Dir(temp_),
                                    [&](const std::string& shown) {
                                        size_t at = shown.find(kAskUtf8, seen);
                                        if (at == std::string::npos || shown.find("> ", at) == std::string::npos)
                                            return std::string();
                                        seen = shown.find("> ", at) + 2;
                                        return c.answer(*this, asked++);
                                    },
                                    60);
        EXPECT_EQ(c.status, r.status) << r.out;
        EXPECT_EQ(c.questions, asked) << r.out;
        EXPECT_TRUE(Contains(r.out, PieceName(1) + kAskUtf8)) << "the question names the piece\n" << r.out;
        if (c.status == 0) {
            EXPECT_TRUE(ReadHostFile(Dir(disk1_) + "/MOVIE.MPG") == source) << "restored byte for byte";
        } else {
            EXPECT_FALSE(disk1_.Exists("MOVIE.MPG"));
        }
        EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "no work file stays";
    }
}

}  // namespace

namespace {

// Ctrl-C while the question waits is the abort button: the answer that
// follows ends the restore as an abort.
TEST_F(RestorePlacesCli, CtrlCAtTheQuestionAbortsTheRestore) {
    WriteSpreadSet(Dir(disk1_), {Dir(disk1_), Dir(disk2_)});
    bool interrupted = false, answered = false;
    CliResult r = RunOnTerminal({"restore", Dir(disk1_) + "/MOVIE.MKD"}, Dir(temp_),
                                [&](const std::string& shown) {
                                    if (!interrupted && Contains(shown, kAskUtf8) && Contains(shown, "> ")) {
                                        interrupted = true;
                                        return std::string("\x03");
                                    }
                                    // The terminal drops what was typed with the Ctrl-C: Enter comes after.
                                    if (interrupted && !answered && Contains(shown, u8"(Ctrl-C)")) {
                                        answered = true;
                                        return std::string("\n");
                                    }
                                    return std::string();
                                },
                                60);
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_TRUE(answered) << r.out;
    EXPECT_TRUE(Contains(r.out, u8"処理放棄が押されました...")) << r.out;
    EXPECT_FALSE(disk1_.Exists("MOVIE.MPG"));
    EXPECT_EQ(Names{}, ListHostDirectory(Dir(temp_))) << "the joined file is deleted";
}

}  // namespace
