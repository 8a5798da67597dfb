// Restores of sets with a checksum file (.SFV) beside the manifest: a damaged
// piece is caught before it is appended, a damaged result before it replaces
// the destination, and a checksum file that is not the set's is reported and
// then ignored as each front end decides. Sets are written here piece by
// piece, with checksum files made by the checksum library.
#include "tests/restore/RestoreTestSupport.h"

#include "checksum/ChecksumFile.h"
#include "checksum/Crc32.h"

namespace {

namespace Typed {
constexpr char kPieceDamaged[] = "ﾌｧｲﾙが壊れています...\n";
constexpr char kRestoredDamaged[] = "復元したﾌｧｲﾙが壊れています...\n";
constexpr char kOtherSet[] = "ﾁｪｯｸｻﾑﾌｧｲﾙがこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...\n";
constexpr char kUnreadable[] = "ﾁｪｯｸｻﾑﾌｧｲﾙが読めません...\n";
constexpr char kAskSuffix[] = "\nﾁｪｯｸｻﾑなしで復元しますか?";
}  // namespace Typed

uint32_t Crc(const std::string& bytes) { return Crc32Update(0, bytes.data(), bytes.size()); }

// The checksum file the split side writes for these pieces of `source`.
ChecksumSet ChecksumsOf(const std::string& sourceName, unsigned flag, const std::vector<Piece>& pieces,
                        const std::string& source) {
    ChecksumSet sums;
    sums.sourceName = sourceName;
    sums.compressedFlag = flag;
    for (const Piece& piece : pieces) {
        sums.pieces.push_back({piece.name, Crc(piece.bytes)});
        sums.storedLength += piece.bytes.size();
    }
    sums.sourceLength = source.size();
    sums.sourceCrc = Crc(source);
    return sums;
}

class RestoreChecksumTest : public RestoreTest {
protected:
    // A set of `name` in pieces of `pieceSize`, plain or compressed (the
    // stream expands to `source`), with its checksum file as M.SFV.
    void WriteCheckedSet(const std::string& name, const std::string& source, const std::string& stream,
                         unsigned flag, size_t pieceSize) {
        pieces_ = Cut(name, stream, pieceSize);
        WriteSet("M.MKD", name, static_cast<uint32_t>(stream.size()), flag, pieces_);
        sums_ = ChecksumsOf(name, flag, pieces_, source);
        set.Write("M.SFV", FormatChecksumFile(sums_));
    }

    // What may remain of a job that failed: the set, the destination's old
    // content, and nothing in the temporary directory or beside the destination.
    void ExpectOnlyTheSetAnd(const std::string& destination, const std::string& oldContent) {
        EXPECT_EQ(oldContent, set.Read(destination));
        for (const std::string& name : set.List()) {
            EXPECT_EQ(std::string::npos, name.find("$$$")) << name;
        }
        EXPECT_EQ((std::vector<std::string>{}), temp.List());
    }

    std::vector<Piece> pieces_;
    ChecksumSet sums_;
};

// A set of zero bytes as the compressed stream holds them, in 17-byte copies.
const std::string kZeros(17 * 300, '\0');
const std::string kZeroStream = ZeroCopies(17 * 300).End();

TEST_F(RestoreChecksumTest, AFlippedByteInAnyPieceEndsTheJobBeforeThatPieceIsAppended) {
    struct Case {
        const char* what;
        bool compressed;
        size_t piece;
    };
    const Case cases[] = {
        {"plain, the first piece", false, 0},  {"plain, a middle piece", false, 1},
        {"plain, the last piece", false, 2},   {"compressed, the first piece", true, 0},
        {"compressed, a middle piece", true, 1}, {"compressed, the last piece", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        const std::string plain = Pattern(2500, 3);
        const std::string& source = c.compressed ? kZeros : plain;
        const std::string& stream = c.compressed ? kZeroStream : plain;
        size_t pieceSize = (stream.size() + 2) / 3;
        WriteCheckedSet("X.BIN", source, stream, c.compressed ? 1 : 0, pieceSize);
        std::string damaged = pieces_[c.piece].bytes;
        damaged[damaged.size() / 2] ^= 0x01;
        set.Write(pieces_[c.piece].name, damaged);
        set.Write("X.BIN", "old content");
        caseDialog.answers = {kIdOk};  // overwrite

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        Records expected = Concat({StartRecords(), NameRecords("X.BIN"),
                                   {RecMessage(Expected::kOverwrite, Expected::kCaptionWarning,
                                               kMbOkCancel | kMbIconWarning)}});
        for (unsigned j = 1; j <= c.piece + 1; ++j) {
            expected = Concat({expected, PieceRecords(j, 3, set.Root(), pieces_[j - 1].name)});
        }
        std::string text = Typed::kPieceDamaged + set.Path(pieces_[c.piece].name);
        expected = Concat({expected, ErrorRecords(text.c_str(), Expected::kCaptionError), FinishRecords()});
        ExpectRecords(expected, caseDialog.Records());
        ExpectOnlyTheSetAnd("X.BIN", "old content");
    }
}

// Intact pieces whose result is not the source the checksum file names (a
// set written with a wrong source CRC or length): the final check catches it
// before the destination is replaced.
TEST_F(RestoreChecksumTest, AResultThatIsNotTheSourceNeverReplacesTheDestination) {
    struct Case {
        const char* what;
        bool compressed;
        void (*spoil)(ChecksumSet&);
    };
    const Case cases[] = {
        {"compressed, a wrong source CRC", true, [](ChecksumSet& s) { s.sourceCrc ^= 0x80000000u; }},
        {"compressed, a wrong source length", true, [](ChecksumSet& s) { s.sourceLength -= 1; }},
        {"plain, a wrong source CRC", false, [](ChecksumSet& s) { s.sourceCrc += 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog caseDialog;
        const std::string plain = Pattern(2500, 4);
        WriteCheckedSet("X.BIN", c.compressed ? kZeros : plain, c.compressed ? kZeroStream : plain,
                        c.compressed ? 1 : 0, 1000);
        c.spoil(sums_);
        set.Write("M.SFV", FormatChecksumFile(sums_));
        set.Write("X.BIN", "old content");
        caseDialog.answers = {kIdOk};

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        std::string text = Typed::kRestoredDamaged + set.Path("X.BIN");
        ASSERT_FALSE(caseDialog.Messages().empty());
        EXPECT_EQ(RecMessage(text.c_str(), Expected::kCaptionError, kMbIconError), caseDialog.Messages().back());
        ExpectOnlyTheSetAnd("X.BIN", "old content");
    }
}

// The checksum file missing, another set's, unreadable, with a line too many
// or too few, with names whose second byte is 0x5C; and what each front end
// does when it does not fit: the program asks (OK restores without it, Cancel
// ends the job), quenlo warns and goes on, quenlo --strict fails.
TEST_F(RestoreChecksumTest, AChecksumFileThatDoesNotFitIsReportedThenIgnored) {
    enum Fit { Fits, OtherSet, Unreadable, NoFile };
    struct Case {
        const char* what;
        void (*change)(ChecksumSet&, std::string& bytes);
        Fit fit;
    };
    const Case changes[] = {
        {"as written", [](ChecksumSet&, std::string&) {}, Fits},
        {"no checksum file", [](ChecksumSet&, std::string& b) { b.clear(); }, NoFile},
        {"another set's (another length)", [](ChecksumSet& s, std::string&) { s.storedLength += 1; }, OtherSet},
        {"another set's (another name)", [](ChecksumSet& s, std::string&) { s.sourceName = "Y.BIN"; }, OtherSet},
        {"a line too many", [](ChecksumSet& s, std::string&) { s.pieces.push_back({"X.BIN-003.DAT", 1}); }, OtherSet},
        {"a line too few", [](ChecksumSet& s, std::string&) { s.pieces.pop_back(); }, OtherSet},
        {"another tool's file", [](ChecksumSet&, std::string& b) { b = "X.BIN-000.DAT 00000000\r\n"; }, OtherSet},
        {"not a checksum file", [](ChecksumSet&, std::string& b) { b = "garbage without a checksum\r\n"; }, Unreadable},
    };
    struct Front {
        const char* what;
        StaleChecksums rule;
        int answer;
        bool restores;
    };
    const Front fronts[] = {
        {"the program, OK", StaleChecksums::Ask, kIdOk, true},
        {"the program, Cancel", StaleChecksums::Ask, kIdCancel, false},
        {"quenlo", StaleChecksums::Warn, 0, true},
        {"quenlo --strict", StaleChecksums::Fail, 0, false},
    };
    const std::string source = Pattern(3000, 5);
    for (const Case& c : changes) {
        for (const Front& f : fronts) {
            SCOPED_TRACE(std::string(c.what) + ", " + f.what);
            ScratchDrive caseSet('Q'), caseTemp('T');
            platform.tempRoot = caseTemp.Root();
            RecordingJobDialog caseDialog;
            // 表 and ソ end in 0x5C, a backslash in ASCII.
            const std::string name = "表ソ.BIN";
            std::vector<Piece> pieces = Cut(name, source, 1000);
            FILE* manifest = platform.OpenStream(caseSet.Path("M.MKD").c_str(), "wb");
            ASSERT_NE(nullptr, manifest);
            WriteManifestHeader(manifest, name.c_str(), 3000, 0);
            for (const Piece& piece : pieces) WriteManifestPiece(manifest, piece.name.c_str());
            std::fclose(manifest);
            for (const Piece& piece : pieces) caseSet.Write(piece.name, piece.bytes);
            ChecksumSet sums = ChecksumsOf(name, 0, pieces, source);
            std::string bytes = "unchanged";
            c.change(sums, bytes);
            if (bytes == "unchanged") bytes = FormatChecksumFile(sums);
            if (c.fit != NoFile) caseSet.Write("M.SFV", bytes);
            caseDialog.answers = {f.answer};

            settings = {};
            std::strncpy(settings.sourcePath, caseSet.Path("M.MKD").c_str(), kTextSize - 1);
            settings.staleChecksums = f.rule;
            ResetSignal(CancelEvent);
            int result = RunRestoreJob(settings, caseDialog, platform, 0, kProgramJobSignals);

            const bool reported = c.fit == OtherSet || c.fit == Unreadable;
            const bool restores = !reported || f.restores;
            EXPECT_EQ(restores ? 1 : 0, result);
            Records messages = caseDialog.Messages();
            if (reported) {
                std::string text = std::string(c.fit == OtherSet ? Typed::kOtherSet : Typed::kUnreadable) +
                                   caseSet.Path("M.SFV");
                if (f.rule == StaleChecksums::Ask) text += Typed::kAskSuffix;
                unsigned flags = f.rule == StaleChecksums::Ask    ? kMbOkCancel | kMbIconWarning
                                 : f.rule == StaleChecksums::Warn ? kMbOk | kMbIconWarning
                                                                  : kMbIconError;
                const char* caption = f.rule == StaleChecksums::Fail ? Expected::kCaptionError
                                                                     : Expected::kCaptionWarning;
                ASSERT_FALSE(messages.empty());
                EXPECT_EQ(RecMessage(text.c_str(), caption, flags), messages.front());
            }
            EXPECT_EQ((reported ? 1u : 0u) + (restores ? 1u : 0u), messages.size()) << "the report, then the success message";
            if (restores) {
                EXPECT_TRUE(caseSet.Read(name) == source);
            } else {
                EXPECT_FALSE(caseSet.Exists(name)) << "nothing is written";
                EXPECT_EQ((std::vector<std::string>{}), caseTemp.List());
            }
        }
    }
}

}  // namespace
