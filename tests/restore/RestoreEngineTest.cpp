// Restore engine on real files: the manifest checks, the room and destination
// checks, the join, abort, and the final move, each with the dialog sequence
// it shows and the files it leaves. Compressed sets are covered in
// RestoreExpandTest.cpp, full disks in RestoreFullDiskTest.cpp.
#include "tests/restore/RestoreTestSupport.h"

#include <filesystem>

namespace {

constexpr char kHeaderPrefix[] = "元のﾌｧｲﾙ名とｻｲｽﾞです...";
constexpr char kPiecePrefix[] = "ﾘﾝｸするﾌｧｲﾙ名です...";

std::string PieceLine(const std::string& name) {
    return kPiecePrefix + ("\"" + name + "\"\r\n");
}

// The worked example of the manifest format: MOVIE.MPG of 1,400,000 bytes cut
// for the 720 KB medium into two pieces of 700,000 bytes.
TEST_F(RestoreTest, WorkedExampleRestoresTheSameBytes) {
    const std::string source = Pattern(1400000);
    std::vector<Piece> pieces = Cut("MOVIE.MPG", source, 700000);
    WriteSet("MOVIE.MKD", "MOVIE.MPG", 1400000, 0, pieces);
    ASSERT_EQ(132u, set.Read("MOVIE.MKD").size());
    std::vector<std::string> roots;
    platform.diskFree = [&roots](const char* root, DiskFigures* f) {
        roots.push_back(root);
        *f = {1, 512, 2735, 2880};  // 1,400,320 bytes free: the first multiple of 512 above the stored length
        return true;
    };

    EXPECT_EQ(1, Run("MOVIE.MKD", 500));

    ExpectRecords(Concat({StartRecords(), NameRecords("MOVIE.MPG"),
                          PieceRecords(1, 2, set.Root(), "MOVIE.MPG-000.DAT"),
                          PieceRecords(2, 2, set.Root(), "MOVIE.MPG-001.DAT"), SuccessRecords(), FinishRecords()}),
                  dialog.Records());
    EXPECT_TRUE(set.Read("MOVIE.MPG") == source);
    EXPECT_EQ((std::vector<uint32_t>{500, 500}), platform.Pauses());
    EXPECT_EQ((std::vector<std::string>{set.Root().substr(0, 3)}), roots);  // the manifest's drive, once
    EXPECT_EQ((std::vector<std::string>{}), temp.List());  // the joined file was moved
    EXPECT_EQ((std::vector<std::string>{"MOVIE.MKD", "MOVIE.MPG", "MOVIE.MPG-000.DAT", "MOVIE.MPG-001.DAT"}),
              set.List());
    EXPECT_TRUE(set.Read("MOVIE.MPG-001.DAT") == pieces[1].bytes);  // pieces are never modified
}

TEST_F(RestoreTest, ManifestThatCannotBeOpened) {
    EXPECT_EQ(0, Run("MOVIE.MKD"));
    ExpectRecords(Concat({StartRecords(), ErrorRecords(Expected::kManifestCannotOpen, Expected::kCaptionFileOpenError),
                          FinishRecords()}),
                  dialog.Records());
}

// Every way a manifest is damaged ends before anything is written.
TEST_F(RestoreTest, DamagedManifests) {
    const std::string piece = PieceLine("MOVIE.MPG-000.DAT");
    struct Case {
        const char* what;
        std::string manifest;
        const char* shownName;  // the name label, null when no field 1 was read
    };
    const Case cases[] = {
        {"empty file", "", nullptr},
        {"header only", kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\",\"0\"\r\n"), "MOVIE.MPG"},
        {"one header field", kHeaderPrefix + std::string("\"MOVIE.MPG\"\r\n") + piece, "MOVIE.MPG"},
        {"two header fields", kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\"\r\n") + piece, "MOVIE.MPG"},
        {"no field on the header line", std::string(kHeaderPrefix) + "\r\n" + piece, nullptr},
        {"lines without fields only", kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\",\"0\"\r\nno quotes\r\n\r\n"),
         "MOVIE.MPG"},
        {"unclosed piece field", kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\",\"0\"\r\n") + kPiecePrefix +
                                     "\"MOVIE.MPG-000.DAT\r\n",
         "MOVIE.MPG"},
        // Names that leave the manifest's directory.
        {"parent in field 1", kHeaderPrefix + std::string("\"..\\MOVIE.MPG\",\"4\",\"0\"\r\n") + piece,
         "..\\MOVIE.MPG"},
        {"drive in field 1", kHeaderPrefix + std::string("\"C:MOVIE.MPG\",\"4\",\"0\"\r\n") + piece, "C:MOVIE.MPG"},
        {"root in field 1", kHeaderPrefix + std::string("\"\\MOVIE.MPG\",\"4\",\"0\"\r\n") + piece, "\\MOVIE.MPG"},
        {"parent in a piece name",
         kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\",\"0\"\r\n") + PieceLine("SUB\\..\\..\\MOVIE.MPG-000.DAT"),
         "MOVIE.MPG"},
        {"slash root in a piece name",
         kHeaderPrefix + std::string("\"MOVIE.MPG\",\"4\",\"0\"\r\n") + PieceLine("/etc/passwd"), "MOVIE.MPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        set.Write("MOVIE.MKD", c.manifest);
        set.Write("MOVIE.MPG-000.DAT", "DATA");
        EXPECT_EQ(0, Run("MOVIE.MKD", caseDialog));
        Records name = c.shownName ? NameRecords(c.shownName) : Records{};
        ExpectRecords(
            Concat({StartRecords(), name, ErrorRecords(Expected::kDamaged, Expected::kCaptionError), FinishRecords()}),
            caseDialog.Records());
        EXPECT_EQ((std::vector<std::string>{"MOVIE.MKD", "MOVIE.MPG-000.DAT"}), set.List());
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

// Lines without a field are passed over: the pieces keep the order of the
// lines that hold one, and the counter counts only those.
TEST_F(RestoreTest, LinesWithoutFieldsAreSkipped) {
    const std::string a = Pattern(7, 1), b = Pattern(10, 2);
    set.Write("M.MKD", kHeaderPrefix + std::string("\"OUT.BIN\",\"17\",\"0\"\r\n") + "\r\nno field here\r\n" +
                           PieceLine("B.DAT") + "\r\n" + PieceLine("A.DAT"));
    set.Write("A.DAT", a);
    set.Write("B.DAT", b);
    platform.SetFreeBytes(1 << 20);

    EXPECT_EQ(1, Run("M.MKD"));
    ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"), PieceRecords(1, 2, set.Root(), "B.DAT"),
                          PieceRecords(2, 2, set.Root(), "A.DAT"), SuccessRecords(), FinishRecords()}),
                  dialog.Records());
    EXPECT_TRUE(set.Read("OUT.BIN") == b + a);
}

// Only field 3 equal to 1 expands; any other value restores by moving the
// joined file, and the abort button stays as the dialog gave it until the end.
TEST_F(RestoreTest, FlagOtherThanOneMovesTheJoinedFile) {
    const std::string source = Pattern(5000);
    for (const char* flag : {"0", "2", "x"}) {
        SCOPED_TRACE(flag);
        RecordingJobDialog caseDialog;
        set.Write("M.MKD", kHeaderPrefix + std::string("\"OUT.BIN\",\"5000\",\"") + flag + "\"\r\n" +
                               PieceLine("OUT.BIN-000.DAT"));
        set.Write("OUT.BIN-000.DAT", source);
        std::filesystem::remove(set.HostPath("OUT.BIN"));
        EXPECT_EQ(1, Run("M.MKD", caseDialog));
        ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"), PieceRecords(1, 1, set.Root(), "OUT.BIN-000.DAT"),
                              SuccessRecords(), FinishRecords()}),
                      caseDialog.Records());
        EXPECT_TRUE(set.Read("OUT.BIN") == source);
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

// The room check compares the stored length with the free bytes of the
// manifest's drive; equal passes.
TEST_F(RestoreTest, RoomCheck) {
    struct Case {
        uint64_t freeBytes;
        uint32_t storedLength;
        bool passes;
    };
    const Case cases[] = {
        {1024, 1024, true},
        {1024, 1025, false},
        {0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeBytes << " free, " << c.storedLength << " stored");
        RecordingJobDialog caseDialog;
        std::string bytes = Pattern(c.storedLength);
        WriteSet("M.MKD", "OUT.BIN", c.storedLength, 0, {{"OUT.BIN-000.DAT", bytes}});
        std::filesystem::remove(set.HostPath("OUT.BIN"));
        platform.SetFreeBytes(c.freeBytes);
        Run("M.MKD", caseDialog);
        std::vector<DialogRecord> messages = caseDialog.Messages();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(!c.passes, messages[0].text == Expected::kNoRoom) << Describe(messages[0]);
        if (!c.passes) {
            EXPECT_FALSE(set.Exists("OUT.BIN"));
        }
    }
}

// An existing destination: OK lets the job replace it at the end, Cancel ends
// the job before anything is written.
TEST_F(RestoreTest, ExistingDestination) {
    const std::string source = Pattern(3000);
    struct Case {
        int answer;
        int result;
        std::string destinationAfter;
        Records tail;
    };
    const Case cases[] = {
        {kIdOk, 1, source,
         Concat({PieceRecords(1, 2, set.Root(), "OUT.BIN-000.DAT"), PieceRecords(2, 2, set.Root(), "OUT.BIN-001.DAT"),
                 SuccessRecords()})},
        {kIdCancel, 0, "old content", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RecordingJobDialog caseDialog;
        caseDialog.answers = {c.answer};
        WriteSet("M.MKD", "OUT.BIN", 3000, 0, Cut("OUT.BIN", source, 2000));
        set.Write("OUT.BIN", "old content");
        EXPECT_EQ(c.result, Run("M.MKD", caseDialog));
        ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                              {RecMessage(Expected::kOverwrite, Expected::kCaptionWarning, kMbOkCancel | kMbIconWarning)},
                              c.tail, FinishRecords()}),
                      caseDialog.Records());
        EXPECT_TRUE(set.Read("OUT.BIN") == c.destinationAfter);
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

// A set that cannot restore byte for byte fails before anything is written
// or asked: the first piece that is missing or out of shape is named on the
// information line, the destination keeps its old content and no joined
// file is made.
TEST_F(RestoreTest, ABrokenSetFailsBeforeAnythingIsWritten) {
    const std::string source = Pattern(5000);
    const std::vector<Piece> whole = Cut("OUT.BIN", source, 1000);
    auto without = [&whole](size_t k) {
        std::vector<Piece> pieces = whole;
        pieces.erase(pieces.begin() + static_cast<long>(k));
        return pieces;
    };
    auto with = [&whole](size_t k, const std::string& bytes) {
        std::vector<Piece> pieces = whole;
        pieces[k].bytes = bytes;
        return pieces;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;  // what lies on the disk (the manifest lists all five)
        size_t named;               // the piece named on the information line
        const char* text;
    };
    const Case cases[] = {
        {"the third piece of five missing", without(2), 2, Expected::kPieceMissing},
        {"the last piece missing", without(4), 4, Expected::kPieceMissing},
        {"an empty piece", with(1, ""), 1, Expected::kDamaged},
        {"a shortened middle piece", with(2, whole[2].bytes.substr(0, 999)), 2, Expected::kDamaged},
        {"a longer middle piece", with(2, whole[2].bytes + "X"), 2, Expected::kDamaged},
        {"a shortened last piece", with(4, whole[4].bytes.substr(0, 999)), 4, Expected::kDamaged},
        {"a longer last piece", with(4, whole[4].bytes + "X"), 4, Expected::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : set.List()) std::filesystem::remove(set.HostPath(name));
        RecordingJobDialog caseDialog;
        caseDialog.answers = {kIdOk};
        WriteSet("M.MKD", "OUT.BIN", 5000, 0, whole, false);
        for (const Piece& p : c.pieces) set.Write(p.name, p.bytes);
        set.Write("OUT.BIN", "old content");

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                              {RecText(IDC_RESTORE_INFO, set.Path(whole[c.named].name))},
                              ErrorRecords(c.text, Expected::kCaptionError), FinishRecords()}),
                      caseDialog.Records());
        EXPECT_TRUE(set.Read("OUT.BIN") == "old content");
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

// A lost piece line or a stored length that does not match the pieces makes
// the manifest damaged, not a shorter file reported as restored.
TEST_F(RestoreTest, StoredLengthMustMatchThePieces) {
    const std::string source = Pattern(2500);
    std::vector<Piece> pieces = Cut("OUT.BIN", source, 1000);
    struct Case {
        const char* what;
        std::string header;
        std::vector<Piece> listed;
    };
    const Case cases[] = {
        {"lost piece line", "\"OUT.BIN\",\"2500\",\"0\"", {pieces[0], pieces[1]}},
        {"field 2 not a number", "\"OUT.BIN\",\"x\",\"0\"", pieces},
        {"field 2 too small", "\"OUT.BIN\",\"2499\",\"0\"", pieces},
        {"field 2 beyond 32 bits", "\"OUT.BIN\",\"4294969796\",\"0\"", pieces},  // 2^32 + 2500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        std::string manifest = kHeaderPrefix + c.header + "\r\n";
        for (const Piece& p : c.listed) manifest += PieceLine(p.name);
        set.Write("M.MKD", manifest);
        for (const Piece& p : pieces) set.Write(p.name, p.bytes);
        platform.SetFreeBytes(uint64_t(1) << 40);
        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        // The set check finds the total wrong at the last piece, before the join.
        ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                              {RecText(IDC_RESTORE_INFO, set.Path(c.listed.back().name))},
                              ErrorRecords(Expected::kDamaged, Expected::kCaptionError), FinishRecords()}),
                      caseDialog.Records());
        EXPECT_FALSE(set.Exists("OUT.BIN"));
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

// A dialog whose abort button is pressed when control `atId` shows `at`.
class AbortingDialog : public RecordingJobDialog {
public:
    int atId = IDC_RESTORE_STATUS;
    std::string at;
    void SetText(int id, const char* text) override {
        RecordingJobDialog::SetText(id, text);
        if (id == atId && at == text) RequestCancel();
    }
};

// The abort button is looked at once per piece, after the pause: a piece
// being joined is completed, the abort comes before the next one, and the last
// piece runs to the end.
TEST_F(RestoreTest, Abort) {
    const std::string source = Pattern(3000);
    const std::vector<Piece> pieces = Cut("OUT.BIN", source, 1000);
    struct Case {
        const char* pressedAt;
        unsigned joined;
        int result;
    };
    const Case cases[] = {
        {"ﾌｧｲﾙ復元中...1 / 3", 1, 0},
        {"ﾌｧｲﾙ復元中...2 / 3", 2, 0},
        {"ﾌｧｲﾙ復元中...3 / 3", 3, 1},  // not noticed: the set is complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.pressedAt));
        AbortingDialog abortingDialog;
        abortingDialog.at = c.pressedAt;
        abortingDialog.answers = {kIdOk};
        WriteSet("M.MKD", "OUT.BIN", 3000, 0, pieces);
        set.Write("OUT.BIN", "old content");

        EXPECT_EQ(c.result, Run("M.MKD", abortingDialog));
        Records expected = Concat({StartRecords(), NameRecords("OUT.BIN"),
                                   {RecMessage(Expected::kOverwrite, Expected::kCaptionWarning, kMbOkCancel | kMbIconWarning)}});
        for (unsigned j = 1; j <= c.joined; ++j) {
            expected = Concat({expected, PieceRecords(j, 3, set.Root(), pieces[j - 1].name)});
        }
        Records ending = c.result ? SuccessRecords() : ErrorRecords(Expected::kAborted, Expected::kCaptionWarning);
        ExpectRecords(Concat({expected, ending, FinishRecords()}), abortingDialog.Records());
        EXPECT_TRUE(set.Read("OUT.BIN") == (c.result ? source : "old content"));
        EXPECT_EQ((std::vector<std::string>{}), temp.List());  // deleted on abort, moved on success
    }
}

TEST_F(RestoreTest, AbortBeforeTheFirstPiece) {
    WriteSet("M.MKD", "OUT.BIN", 4, 0, {{"OUT.BIN-000.DAT", "DATA"}});
    AbortingDialog abortingDialog;
    abortingDialog.atId = IDC_RESTORE_SOURCE_NAME;
    abortingDialog.at = "OUT.BIN";
    EXPECT_EQ(0, Run("M.MKD", abortingDialog, 100));
    ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                          ErrorRecords(Expected::kAborted, Expected::kCaptionWarning), FinishRecords()}),
                  abortingDialog.Records());
    EXPECT_EQ((std::vector<uint32_t>{100}), platform.Pauses());
    EXPECT_FALSE(set.Exists("OUT.BIN"));
    EXPECT_EQ((std::vector<std::string>{}), temp.List());
}

// The move's result is examined: when the restored file cannot replace the
// destination, the old destination stays and the complete joined file is kept
// in the temporary directory; a compressed set's expanded work file is removed.
TEST_F(RestoreTest, RestoredFileThatCannotReplaceTheDestination) {
    const std::string source = Pattern(1500);
    const std::string stream("\xB0\xD8\xAC\x60\x00", 5);  // "abc"
    struct Case {
        const char* what;
        unsigned flag;
        std::string joined;  // the pieces' bytes in order
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"plain set, moved from the temporary directory", 0, source, Cut("OUT.BIN", source, 1000)},
        {"compressed set, expanded beside the destination", 1, stream, {{"OUT.BIN-000.DAT", stream}}},
    };
    platform.allowMove = [](const char*, const char*) { return false; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSet("M.MKD", "OUT.BIN", static_cast<uint32_t>(c.joined.size()), c.flag, c.pieces);
        set.Write("OUT.BIN", "old content");
        RecordingJobDialog caseDialog;
        caseDialog.answers = {kIdOk};

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        std::vector<DialogRecord> messages = caseDialog.Messages();
        ASSERT_EQ(2u, messages.size());
        EXPECT_EQ(RecMessage(Expected::kMoveFailed, Expected::kCaptionError, kMbIconError), messages[1])
            << Describe(messages[1]);
        EXPECT_EQ("old content", set.Read("OUT.BIN"));
        EXPECT_FALSE(set.Exists("OUT.BIN.$$$"));
        EXPECT_TRUE(temp.ReadKept("EXPAND.$$$") == c.joined);
        temp.RemoveKeptJobFolders();
    }
}

// A source name with a directory part, as the split side writes it for a
// source whose directory holds a '.', restores into that subdirectory.
TEST_F(RestoreTest, NameWithDirectoryPart) {
    std::filesystem::create_directory(set.HostPath("A.B"));
    const std::string source = Pattern(1200);
    WriteSet("M.MKD", "A.B\\FILE.TXT", 1200, 0, Cut("A.B\\FILE.TXT", source, 1000));
    EXPECT_EQ(1, Run("M.MKD"));
    EXPECT_TRUE(set.Read("A.B\\FILE.TXT") == source);
}

// Paths built from the manifest's directory are refused when they would not
// fit 255 characters, never cut short.
TEST_F(RestoreTest, PathsOverTheLimitAreRefused) {
    // A directory that leaves 255 - 1 - 12 characters for a name (3 for the root, 1 for its backslash).
    std::string directory = std::string(255 - set.Root().size() - 1 - 12, 'D');
    std::filesystem::create_directory(set.HostPath(directory));
    const std::string dir = directory + "\\";
    struct Case {
        const char* sourceName;
        const char* pieceName;
        bool refused;
    };
    const Case cases[] = {
        {"OUT.BIN", "P-000.DAT", false},
        {"ABCDEFGH.BIN", "P-000.DAT", false},   // exactly 255
        {"ABCDEFGHI.BIN", "P-000.DAT", true},   // 256: the destination
        {"OUT.BIN", "ABCDEFGHI.DAT", true},     // 256: a piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceName + std::string(" ") + c.pieceName);
        RecordingJobDialog caseDialog;
        WriteSet(dir + "M.MKD", c.sourceName, 4, 0, {{c.pieceName, "DATA"}}, false);
        set.Write(dir + c.pieceName, "DATA");
        std::filesystem::remove(set.HostPath(dir + c.sourceName));
        EXPECT_EQ(c.refused ? 0 : 1, Run(dir + "M.MKD", caseDialog));
        if (c.refused) {
            ExpectRecords(Concat({StartRecords(), NameRecords(c.sourceName),
                                  ErrorRecords(Expected::kPathTooLong, Expected::kCaptionError), FinishRecords()}),
                          caseDialog.Records());
        } else {
            EXPECT_TRUE(set.Read(dir + c.sourceName) == "DATA");
        }
    }
}

}  // namespace
