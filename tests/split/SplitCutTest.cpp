// The split engine's successful paths: stream lengths against piece sizes on
// every medium, the worked example as a full sequence of dialog operations,
// sets of a thousand pieces and more, and the names a source path gives.
// Endings other than success are in SplitEndingsTest.cpp, full disks in
// SplitFloppyTest.cpp, compression in SplitCompressionTest.cpp.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/DialogConstants.h"
#include "core/JobSettings.h"
#include "resources/resource.h"
#include "tests/split/SplitExpectedTexts.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/TestText.h"

namespace {

TEST_F(SplitTest, CutsEveryLengthIntoWholePiecesAndOneRest) {
    struct Case {
        const char* what;
        int media;
        uint64_t length;
    };
    const Case cases[] = {
        {"S < P", 0, 1000},
        {"S = P", 1, 1200000},
        {"S = 3P", 2, 3 * 1400000},
        {"S = 2P + 1", 3, 2 * 5000000 + 1},
        {"S = P + (P - 1)", 4, 2 * 10000000 - 1},
        {"S = 1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        std::string bytes = Noise(c.length, c.media + 7);
        source.Write("DATA.BIN", bytes);
        Choose(dialog, "S:\\DATA.BIN", "T:\\SET.MKD", c.media);

        ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));

        uint32_t p = MediaSize[c.media].pieceSize;
        uint32_t n = static_cast<uint32_t>((c.length + p - 1) / p);
        EXPECT_EQ(ManifestBytes("DATA.BIN", c.length, 0, PieceNames("DATA.BIN", n)), target.Read("SET.MKD"));
        ExpectPieces(target, "DATA.BIN", bytes, p);
        EXPECT_TRUE(temp.List().empty()) << "work files left behind";
        ASSERT_EQ(1u, dialog.Messages().size());
        EXPECT_EQ(RecMessage(Expected::kSuccess, Expected::kCaptionEnd, kMbIconInformation), dialog.Messages()[0]);
        // Pieces are counted in the status line up to N of N, with no empty extra piece.
        std::vector<std::string> status;
        for (const std::string& text : dialog.TextsOf(IDC_SPLIT_STATUS)) {
            if (text.rfind("残りﾌｧｲﾙ", 0) == 0) status.push_back(text);
        }
        if (c.length < p) {
            EXPECT_TRUE(status.empty()) << "a single piece is cut without the counting texts";
        } else {
            ASSERT_EQ(n, status.size());
            EXPECT_EQ("残りﾌｧｲﾙ " + std::to_string(n) + " / " + std::to_string(n) + "...", status.back());
        }
        EXPECT_EQ(1, dialog.EndCount());
    }
}

// 1,400,000 bytes on 720 KB disks: two pieces and a manifest of 132 bytes,
// with every dialog operation in order.
TEST_F(SplitTest, WorkedExampleRunsTheWholeSequence) {
    std::string bytes = Noise(1400000);
    source_.Write("MOVIE.MPG", bytes);
    Choose("S:\\MOVIE.MPG", "T:\\MOVIE.MKD", 0);
    pause_ = 7;

    ASSERT_EQ(SplitEnding::Success, Run());

    const std::string manifest = target_.Read("MOVIE.MKD");
    EXPECT_EQ(132u, manifest.size());
    EXPECT_EQ("元のﾌｧｲﾙ名とｻｲｽﾞです...\"MOVIE.MPG\",\"1400000\",\"0\"\r\n"
              "ﾘﾝｸするﾌｧｲﾙ名です...\"MOVIE.MPG-000.DAT\"\r\n"
              "ﾘﾝｸするﾌｧｲﾙ名です...\"MOVIE.MPG-001.DAT\"\r\n",
              manifest);
    EXPECT_TRUE(target_.Read("MOVIE.MPG-000.DAT") == bytes.substr(0, 700000));
    EXPECT_TRUE(target_.Read("MOVIE.MPG-001.DAT") == bytes.substr(700000));
    EXPECT_EQ((std::vector<std::string>{"MOVIE.MKD", "MOVIE.MPG-000.DAT", "MOVIE.MPG-001.DAT", "MOVIE.SFV"}),
              target_.List());
    EXPECT_TRUE(temp_.List().empty());

    // The work files lie in the job's own folder inside the temporary directory.
    const std::string work = platform_.LastJobFolder();
    ASSERT_EQ(0u, work.find("W:\\"));
    ASSERT_GT(work.size(), 3u);
    const DialogRecord expected[] = {
        RecEnable(IDC_SPLIT_MEDIA, false),
        RecEnable(IDC_SPLIT_LOAD, false),
        RecEnable(IDC_SPLIT_ABORT, true),
        RecEnable(IDC_SPLIT_RUN, false),
        RecEnable(IDC_SPLIT_CANCEL, false),
        RecEnable(IDC_SPLIT_PICK_SOURCE, false),
        RecEnable(IDC_SPLIT_PICK_TARGET, false),
        RecEnable(IDC_SPLIT_FAST, false),
        RecEnable(IDC_SPLIT_COMPRESS, false),
        RecRepaint(),
        RecCheck(IDC_SPLIT_COMPRESS, false),
        RecText(IDC_SPLIT_STATUS, "ﾒﾓﾘｰ領域確保中..."),
        RecText(IDC_SPLIT_INFO, "ｽﾀﾝﾊﾞｲ"),
        RecText(IDC_SPLIT_INFO, "ﾒﾓﾘｰにﾃﾞｰﾀ読込中..."),
        RecProgress(ProgressOp::SetPosition, 0),
        RecProgress(ProgressOp::SetRange, 2),
        RecText(IDC_SPLIT_STATUS, "残りﾌｧｲﾙ 1 / 2..."),
        RecText(IDC_SPLIT_INFO, work + "-QUENLO_TMP.000書込み処理中です..."),
        RecText(IDC_SPLIT_INFO, "ﾒﾓﾘｰにﾃﾞｰﾀ読込中..."),
        RecProgress(ProgressOp::Advance, 1),
        RecText(IDC_SPLIT_STATUS, "残りﾌｧｲﾙ 2 / 2..."),
        RecText(IDC_SPLIT_INFO, work + "-QUENLO_TMP.001書込み処理中です..."),
        RecText(IDC_SPLIT_INFO, "ﾒﾓﾘｰにﾃﾞｰﾀ読込中..."),
        RecProgress(ProgressOp::Advance, 1),
        RecProgress(ProgressOp::SetPosition, 0),
        RecEnable(IDC_SPLIT_ABORT, false),
        RecText(IDC_SPLIT_STATUS, "一時ﾌｧｲﾙを保存先へ移動中です..."),
        RecText(IDC_SPLIT_INFO, work + "-QUENLO_TMP.000  →  T:\\MOVIE.MPG-000.DAT移動中..."),
        RecProgress(ProgressOp::Advance, 1),
        RecText(IDC_SPLIT_INFO, work + "-QUENLO_TMP.001  →  T:\\MOVIE.MPG-001.DAT移動中..."),
        RecProgress(ProgressOp::Advance, 1),
        RecProgress(ProgressOp::Advance, 2),
        RecText(IDC_SPLIT_INFO, "正常に終了しました..."),
        RecMessage("正常に終了しました                   \nﾌｧｲﾙは元のﾌｧｲﾙ名+DATとﾌｧｲﾙ構成情報(指\n"
                   "定したﾌｧｲﾙ名.MKD)保存しておいて下さい\n",
                   "終了", kMbIconInformation),
        // FinishSplitJob
        RecEnable(IDC_SPLIT_RUN, true),
        RecEnable(IDC_SPLIT_CANCEL, true),
        RecEnable(IDC_SPLIT_PICK_SOURCE, true),
        RecEnable(IDC_SPLIT_PICK_TARGET, true),
        RecRepaint(),
        RecEnable(IDC_SPLIT_MEDIA, true),
        RecEnable(IDC_SPLIT_LOAD, true),
        RecEnable(IDC_SPLIT_ABORT, false),
        RecEnd(),
    };
    std::vector<DialogRecord> got = dialog_.Records();
    for (size_t k = 0; k < std::max(got.size(), std::size(expected)); ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        ASSERT_LT(k, got.size()) << "missing: " << Describe(expected[k]);
        ASSERT_LT(k, std::size(expected)) << "extra: " << Describe(got[k]);
        EXPECT_EQ(expected[k], got[k]) << "expected " << Describe(expected[k]) << "\n     got " << Describe(got[k]);
    }
    // One pause before each cutting step, one after the short read, one before each move.
    EXPECT_EQ((std::vector<uint32_t>{7, 7, 7, 7, 7}), platform_.Pauses());

    // The set restores to the same bytes.
    ASSERT_EQ(1, RestoreSet("T:\\MOVIE.MKD", platform_));
    EXPECT_TRUE(target_.Read("MOVIE.MPG") == bytes);
}

// A set of one piece moves its piece first and the manifest after it; a set
// of several puts the manifest on the first disk before piece 000. The
// checksum file follows the manifest.
TEST_F(SplitTest, MovesTheManifestBeforeSeveralPiecesAndAfterASinglePiece) {
    struct Case {
        uint64_t length;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {699999, {"T:\\X.BIN-000.DAT", "T:\\X.MKD", "T:\\X.SFV"}},
        {700000, {"T:\\X.BIN-000.DAT", "T:\\X.MKD", "T:\\X.SFV"}},
        {700001, {"T:\\X.MKD", "T:\\X.SFV", "T:\\X.BIN-000.DAT", "T:\\X.BIN-001.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ScratchDrive target('T');
        source_.Write("X.BIN", Noise(c.length));
        Choose("S:\\X.BIN", "T:\\X.MKD", 0);
        std::vector<std::string> moves;
        platform_.allowMove = [&moves](const char*, const char* to) {
            moves.push_back(to);
            return true;
        };
        ASSERT_EQ(SplitEnding::Success, Run());
        EXPECT_EQ(c.moves, moves);
    }
}

// Free space exactly one piece is enough, in the cutting and in the moving phase.
TEST_F(SplitTest, AcceptsFreeSpaceOfExactlyOnePiece) {
    source_.Write("X.BIN", Noise(1400001));
    Choose("S:\\X.BIN", "T:\\X.MKD", 0);
    platform_.diskFree = [](const char* root, DiskFigures* f) {
        EXPECT_STREQ("T:\\", root);
        *f = {1, 1000, 700, 700};  // 700 clusters of 1000 bytes
        return true;
    };
    EXPECT_EQ(SplitEnding::Success, Run());
    EXPECT_TRUE(dialog_.Messages().size() == 1) << Describe(dialog_.Messages()[0]);
}

// Piece numbers from 1000 on have four digits, in the work files and in the set.
TEST_F(SplitTest, NumbersAThousandPiecesAndMoreWithFourDigits) {
    const uint64_t length = 1000ull * 700000 + 5;  // pieces 000 to 1000
    {
        // A sparse source with marks at the start of pieces 0, 999 and 1000.
        FILE* f = std::fopen(source_.HostPath("BIG.DAT").c_str(), "wb");
        ASSERT_NE(nullptr, f);
        for (uint64_t at : {0ull, 999ull * 700000, 1000ull * 700000}) {
            ASSERT_EQ(0, fseeko(f, static_cast<off_t>(at), SEEK_SET));
            std::fputc('A' + static_cast<int>(at % 7), f);
        }
        ASSERT_EQ(0, ftruncate(fileno(f), static_cast<off_t>(length)));
        std::fclose(f);
    }
    Choose("S:\\BIG.DAT", "T:\\BIG.MKD", 0);
    std::vector<std::string> workFiles;
    platform_.allowMove = [&workFiles](const char* from, const char*) {
        workFiles.push_back(from);
        return true;
    };
    ASSERT_EQ(SplitEnding::Success, Run());

    EXPECT_EQ(ManifestBytes("BIG.DAT", length, 0, PieceNames("BIG.DAT", 1001)), target_.Read("BIG.MKD"));
    ASSERT_EQ(1003u, workFiles.size());  // the manifest, its checksum file and 1001 pieces
    EXPECT_EQ(platform_.LastJobFolder() + "-QUENLO_TMP.999", workFiles[1001]);
    EXPECT_EQ(platform_.LastJobFolder() + "-QUENLO_TMP.1000", workFiles[1002]);
    EXPECT_EQ(std::string("A") + std::string(4, '\0'), target_.Read("BIG.DAT-1000.DAT"));
    std::string before = target_.Read("BIG.DAT-999.DAT");
    EXPECT_EQ(700000u, before.size());
    EXPECT_EQ('A', before[0]);
    EXPECT_FALSE(target_.Exists("BIG.DAT-1001.DAT"));
    EXPECT_EQ(1003u, target_.List().size());
}

// A set is named by its source's file name and its pieces lie beside the
// manifest, whatever '.' their folders hold.
TEST_F(SplitTest, NamesPiecesByTheSourcesFileNameBesideTheManifest) {
    struct Case {
        const char* what;
        const char* sourceFolder;  // under S:, made before the job
        const char* sourceName;    // the source's file name there
        const char* targetPath;
        uint64_t length;
        const char* fieldOne;    // header field 1
        const char* setFolder;   // where the manifest and the pieces lie, under T:
    };
    const Case cases[] = {
        // An empty field 1 would leave the restore side without a name to restore to.
        {"no '.' anywhere", "", "NOEXT", "T:\\SET.MKD", 1000, "NOEXT", ""},
        // The earlier rule named these "A.B\FILE.TXT" and failed to move them.
        {"a '.' in the source's folder, one piece", "A.B", "FILE.TXT", "T:\\SET.MKD", 1000, "FILE.TXT", ""},
        {"a '.' in the source's folder, several pieces", "A.B", "FILE.TXT", "T:\\SET.MKD", 700001, "FILE.TXT", ""},
        // The earlier rule put these pieces into T: (the folder before the '.').
        {"a '.' in the manifest's folder", "", "DATA.BIN", "T:\\out.v3\\SET.MKD", 700001, "DATA.BIN", "out.v3\\"},
        {"'.' in both folders", "data.v2", "FILE.BIN", "T:\\out.v3\\SET.MKD", 1000, "FILE.BIN", "out.v3\\"},
        // ソ and 表 end with 0x5C: their second bytes are no backslash.
        {"code page 932 names", "ﾃﾞｰﾀ.v2", "ソフト.TXT", "T:\\表.v3\\SET.MKD", 1000, "ソフト.TXT", "表.v3\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.what));
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        std::string sourceFile = c.sourceFolder[0] ? std::string(c.sourceFolder) + "\\" + c.sourceName : c.sourceName;
        if (c.sourceFolder[0]) mkdir(source.HostPath(c.sourceFolder).c_str(), 0755);
        if (c.setFolder[0]) mkdir(target.HostPath(c.setFolder).c_str(), 0755);
        std::string bytes = Noise(c.length);
        source.Write(sourceFile, bytes);
        Choose(dialog, "S:\\" + sourceFile, c.targetPath, 0);

        EXPECT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        ASSERT_FALSE(dialog.Messages().empty());
        EXPECT_EQ(RecMessage(Expected::kSuccess, Expected::kCaptionEnd, kMbIconInformation), dialog.Messages().back());
        uint32_t n = static_cast<uint32_t>((c.length + 699999) / 700000);
        std::string folder = c.setFolder;
        EXPECT_EQ(ToUtf8(ManifestBytes(c.fieldOne, c.length, 0, PieceNames(c.fieldOne, n))),
                  ToUtf8(target.Read(folder + "SET.MKD")));
        for (uint32_t k = 0; k < n; ++k) {
            std::string piece = folder + PieceNames(c.fieldOne, n)[k];
            EXPECT_TRUE(target.Read(piece) == bytes.substr(k * 700000, 700000)) << ToUtf8(piece);
        }
        if (!folder.empty()) {
            EXPECT_EQ(std::vector<std::string>{folder.substr(0, folder.size() - 1)}, target.List()) << "nothing in T:";
        }
        EXPECT_TRUE(temp.List().empty()) << "work files left behind";
    }
}

// Pieces of any size (quenlo split --size) pass through a buffer no larger
// than the largest medium's piece: the parts beyond it, of whole pieces, of
// the last one and of a single one, land where they belong.
TEST_F(SplitTest, CutsPiecesOfAnySize) {
    struct Case {
        const char* what;
        uint32_t pieceSize;
        uint64_t length;
    };
    const Case cases[] = {
        {"one byte each", 1, 3},
        {"a single piece larger than the buffer", 25000000, 24000001},
        {"whole pieces larger than the buffer and a short last one", 10000001, 30000005},
        {"a last piece larger than the buffer", 15000000, 15000000 + 12000000},
        {"whole pieces of three buffers", 30000000, 60000000},
    };
    const std::string stream = Noise(60000000, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive source('S'), target('T'), temp('W');
        RecordingJobDialog dialog;
        std::string bytes = stream.substr(0, c.length);
        source.Write("DATA.BIN", bytes);
        Choose(dialog, "S:\\DATA.BIN", "T:\\SET.MKD", 0);
        settings_.pieceSize = c.pieceSize;

        ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings_, dialog, platform_, pause_, kProgramJobSignals, ScriptedCompressor()));
        uint32_t n = static_cast<uint32_t>((c.length + c.pieceSize - 1) / c.pieceSize);
        EXPECT_EQ(ManifestBytes("DATA.BIN", c.length, 0, PieceNames("DATA.BIN", n)), target.Read("SET.MKD"));
        ExpectPieces(target, "DATA.BIN", bytes, c.pieceSize);
        EXPECT_TRUE(temp.List().empty()) << "work files left behind";
    }
}

}  // namespace
