// Restore of compressed sets: the joined stream is expanded into a work file
// beside the destination, which replaces it only when the expansion is
// complete. Streams are built token by token, independent of the encoder.
#include "tests/restore/RestoreTestSupport.h"

#include <filesystem>

namespace {

// The decoder's own progress texts on the information line.
Records WithoutExpansionProgress(const Records& records) {
    Records out;
    for (const DialogRecord& r : records) {
        bool progress = r.kind == DialogRecord::Text && r.id == IDC_RESTORE_INFO && r.text.rfind("Writing...", 0) == 0;
        if (!progress) out.push_back(r);
    }
    return out;
}

TEST_F(RestoreTest, CompressedSetExpands) {
    struct Case {
        const char* what;
        std::string stream;
        std::string expanded;
        size_t pieceSize;
    };
    const Case cases[] = {
        {"empty", std::string("\x00\x00", 2), "", 1},
        {"three literals", std::string("\xB0\xD8\xAC\x60\x00", 5), "abc", 2},
        {"a copy repeating its own output", std::string("\xB0\x80\x04\xC0\x00", 5), "aaaaaa", 5},
        {"zero copies across pieces", ZeroCopies(17 * 1000).Literal('z').End(), std::string(17000, '\0') + "z", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        std::vector<Piece> pieces = Cut("OUT.BIN", c.stream, c.pieceSize);
        WriteSet("M.MKD", "OUT.BIN", static_cast<uint32_t>(c.stream.size()), 1, pieces);
        std::remove(set.HostPath("OUT.BIN").c_str());

        EXPECT_EQ(1, Run("M.MKD", caseDialog));
        Records expected = Concat({StartRecords(), NameRecords("OUT.BIN")});
        for (unsigned j = 1; j <= pieces.size(); ++j) {
            expected = Concat({expected, PieceRecords(j, pieces.size(), set.Root(), pieces[j - 1].name)});
        }
        // The abort button goes off before the expansion, which cannot be abandoned.
        expected = Concat({expected, {RecEnable(IDC_RESTORE_ABORT, false)}, SuccessRecords(), FinishRecords()});
        ExpectRecords(expected, WithoutExpansionProgress(caseDialog.Records()));
        EXPECT_TRUE(set.Exists("OUT.BIN"));
        EXPECT_TRUE(set.Read("OUT.BIN") == c.expanded);
        EXPECT_FALSE(set.Exists("OUT.BIN.$$$"));
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }
}

TEST_F(RestoreTest, CompressedSetReplacesAnExistingFile) {
    const std::string stream("\xB0\xD8\xAC\x60\x00", 5);
    WriteSet("M.MKD", "OUT.BIN", 5, 1, {{"OUT.BIN-000.DAT", stream}});
    set.Write("OUT.BIN", "old content");
    dialog.answers = {kIdOk};
    EXPECT_EQ(1, Run("M.MKD"));
    EXPECT_EQ("abc", set.Read("OUT.BIN"));
    EXPECT_EQ((std::vector<std::string>{"M.MKD", "OUT.BIN", "OUT.BIN-000.DAT"}), set.List());
}

// A stream that ends before its end marker, or holds bytes after it, is an
// error, not a success, and the old destination survives it; the damaged
// joined stream goes with the job's folder.
TEST_F(RestoreTest, DamagedCompressedStream) {
    const std::string whole = CompressedStream().Literal('a').Literal('b').Literal('c').End();
    struct Case {
        const char* what;
        std::string stream;
    };
    const Case cases[] = {
        {"copies without end", ZeroCopies(17 * 100).Bytes()},
        {"literals without end", CompressedStream().Literal('a').Literal('b').Bytes()},
        {"one byte", std::string("\xB0", 1)},
        // Zeros over the end of a piece read as an end marker: what follows shows the damage.
        {"a byte after the end marker", whole + std::string(1, '\0')},
        {"zeros written over the stream", std::string(512, '\0') + whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        caseDialog.answers = {kIdOk};
        WriteSet("M.MKD", "OUT.BIN", static_cast<uint32_t>(c.stream.size()), 1, {{"OUT.BIN-000.DAT", c.stream}});
        set.Write("OUT.BIN", "old content");

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                              {RecMessage(Expected::kOverwrite, Expected::kCaptionWarning, kMbOkCancel | kMbIconWarning)},
                              PieceRecords(1, 1, set.Root(), "OUT.BIN-000.DAT"), {RecEnable(IDC_RESTORE_ABORT, false)},
                              ErrorRecords(Expected::kStreamBroken, Expected::kCaptionError), FinishRecords()}),
                      WithoutExpansionProgress(caseDialog.Records()));
        EXPECT_EQ("old content", set.Read("OUT.BIN"));
        EXPECT_EQ((std::vector<std::string>{"M.MKD", "OUT.BIN", "OUT.BIN-000.DAT"}), set.List());
        EXPECT_EQ(std::vector<std::string>{}, temp.List()) << "a damaged stream is not kept";
    }
}

// The work file beside the destination cannot be created: reported, nothing
// at the destination changes and the joined stream stays for another try.
TEST_F(RestoreTest, ExpansionWorkFileCannotBeCreated) {
    const std::string stream("\xB0\xD8\xAC\x60\x00", 5);
    WriteSet("M.MKD", "OUT.BIN", 5, 1, {{"OUT.BIN-000.DAT", stream}});
    // Every name the work file could take begins "OUT.BIN."; the pieces' do not.
    platform.allowOpen = [](const char* path, const char*) {
        return std::string(path).find("OUT.BIN.") == std::string::npos;
    };
    EXPECT_EQ(0, Run("M.MKD"));
    std::vector<DialogRecord> messages = dialog.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(RecMessage(Expected::kCannotOpen, Expected::kCaptionError, kMbIconError), messages[0])
        << Describe(messages[0]);
    EXPECT_FALSE(set.Exists("OUT.BIN"));
    EXPECT_TRUE(temp.ReadKept("EXPAND.$$$") == stream);
}

// The joined stream cannot be opened for the expansion (the open goes
// through the job's platform): reported, the old destination and the user's
// answer to the overwrite question change nothing, the empty work file beside
// it is removed and the joined stream stays for another try.
TEST_F(RestoreTest, ExpansionStreamCannotBeOpened) {
    const std::string stream("\xB0\xD8\xAC\x60\x00", 5);
    WriteSet("M.MKD", "OUT.BIN", 5, 1, {{"OUT.BIN-000.DAT", stream}});
    set.Write("OUT.BIN", "old content");
    dialog.answers = {kIdOk};
    std::vector<std::string> refused;
    platform.allowOpen = [&refused](const char* path, const char* mode) {
        bool joined = std::string(path).find("EXPAND.$$$") != std::string::npos && std::string(mode) == "rb";
        if (joined) refused.push_back(path);
        return !joined;
    };
    EXPECT_EQ(0, Run("M.MKD"));
    EXPECT_EQ(1u, refused.size());
    ExpectRecords(Concat({StartRecords(), NameRecords("OUT.BIN"),
                          {RecMessage(Expected::kOverwrite, Expected::kCaptionWarning, kMbOkCancel | kMbIconWarning)},
                          PieceRecords(1, 1, set.Root(), "OUT.BIN-000.DAT"), {RecEnable(IDC_RESTORE_ABORT, false)},
                          KeptErrorRecords(platform.LastJobFolder(), Expected::kCannotOpen, Expected::kCaptionError),
                          FinishRecords()}),
                  dialog.Records());
    EXPECT_EQ("old content", set.Read("OUT.BIN"));
    EXPECT_EQ((std::vector<std::string>{"M.MKD", "OUT.BIN", "OUT.BIN-000.DAT"}), set.List());
    EXPECT_TRUE(temp.ReadKept("EXPAND.$$$") == stream);
}

// Files the user already keeps under the work file's names beside the
// destination (a file, a directory) are left alone: the expansion takes the
// next free name.
TEST_F(RestoreTest, ExpansionLeavesFilesNamedLikeItsWorkFileAlone) {
    const std::string stream("\xB0\xD8\xAC\x60\x00", 5);
    WriteSet("M.MKD", "OUT.BIN", 5, 1, {{"OUT.BIN-000.DAT", stream}});
    set.Write("OUT.BIN.$$$", "the user's own file");
    std::filesystem::create_directory(set.HostPath("OUT.BIN.1.$$$"));
    EXPECT_EQ(1, Run("M.MKD"));
    EXPECT_EQ("abc", set.Read("OUT.BIN"));
    EXPECT_EQ("the user's own file", set.Read("OUT.BIN.$$$"));
    EXPECT_TRUE(std::filesystem::is_directory(set.HostPath("OUT.BIN.1.$$$")));
    EXPECT_FALSE(set.Exists("OUT.BIN.2.$$$"));
}

}  // namespace
