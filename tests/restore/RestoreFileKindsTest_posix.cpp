// Restore and what stands in the places it reads and writes: folders, FIFOs,
// devices and links at the destination and at the pieces, a failed check,
// and names planted in the temporary directory. Nothing outside the
// manifest's directory is written, and nothing makes the job wait.
#include "tests/restore/RestoreTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr char kIsFolder[] = "ﾌｫﾙﾀﾞが指定されています...\n通常のﾌｧｲﾙではありません";
constexpr char kIsPipe[] = "ﾊﾟｲﾌﾟが指定されています...\n通常のﾌｧｲﾙではありません";
constexpr char kIsDevice[] = "ﾃﾞﾊﾞｲｽが指定されています...\n通常のﾌｧｲﾙではありません";
constexpr char kCannotCheck[] = "ﾌｧｲﾙの状態を確認できません...";
constexpr char kOutside[] = "ﾌｧｲﾙ構成情報ﾌｧｲﾙのﾌｫﾙﾀﾞの外を指しています...";

TEST_F(RestoreTest, RefusesPlacesThatAreNoFileOrLeadOutOfTheFolder) {
    ScratchDrive elsewhere('E');
    const std::string source = Pattern(3000);
    struct Case {
        const char* what;
        std::string sourceName;                  // field 1
        std::function<void(const ScratchDrive&)> plant;  // what stands where in the set
        const char* text;
    };
    const std::string victim = elsewhere.HostPath("VICTIM.TXT");
    auto link = [](const std::string& target, const std::string& at) { ASSERT_EQ(0, symlink(target.c_str(), at.c_str())); };
    const Case cases[] = {
        {"the destination is a folder", "OUT.BIN", [](const ScratchDrive& s) { s.MakeDirectory("OUT.BIN"); }, kIsFolder},
        {"the destination is a FIFO", "OUT.BIN",
         [](const ScratchDrive& s) { ASSERT_EQ(0, mkfifo(s.HostPath("OUT.BIN").c_str(), 0600)); }, kIsPipe},
        {"the destination links out of the folder", "OUT.BIN",
         [&](const ScratchDrive& s) { link(victim, s.HostPath("OUT.BIN")); }, kOutside},
        {"field 1 leads through a linked folder", "LINKDIR\\VICTIM.TXT",
         [&](const ScratchDrive& s) { link(elsewhere.HostPath(""), s.HostPath("LINKDIR")); }, kOutside},
        {"field 1 would create a file through a linked folder", "LINKDIR\\NEW.TXT",
         [&](const ScratchDrive& s) { link(elsewhere.HostPath(""), s.HostPath("LINKDIR")); }, kOutside},
        {"the destination's check fails", "OUT.BIN",
         [&](const ScratchDrive& s) { link(s.HostPath("OUT.BIN"), s.HostPath("OUT.BIN")); }, kCannotCheck},
        {"a piece is a FIFO", "OUT.BIN",
         [](const ScratchDrive& s) {
             std::remove(s.HostPath("OUT.BIN-001.DAT").c_str());
             ASSERT_EQ(0, mkfifo(s.HostPath("OUT.BIN-001.DAT").c_str(), 0600));
         },
         kIsPipe},
        {"a piece is a folder", "OUT.BIN",
         [](const ScratchDrive& s) {
             std::remove(s.HostPath("OUT.BIN-001.DAT").c_str());
             s.MakeDirectory("OUT.BIN-001.DAT");
         },
         kIsFolder},
        {"a piece is a device", "OUT.BIN",
         [&](const ScratchDrive& s) {
             std::remove(s.HostPath("OUT.BIN-001.DAT").c_str());
             link("/dev/zero", s.HostPath("OUT.BIN-001.DAT"));
         },
         kIsDevice},
        {"a piece links out of the folder", "OUT.BIN",
         [&](const ScratchDrive& s) {
             elsewhere.Write("PIECE.DAT", Pattern(1000, 7));
             std::remove(s.HostPath("OUT.BIN-001.DAT").c_str());
             link(elsewhere.HostPath("PIECE.DAT"), s.HostPath("OUT.BIN-001.DAT"));
         },
         kOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : set.List()) std::system(("rm -rf '" + set.HostPath(name) + "'").c_str());
        elsewhere.Write("VICTIM.TXT", "the victim");
        std::remove(elsewhere.HostPath("NEW.TXT").c_str());
        std::remove(elsewhere.HostPath("PIECE.DAT").c_str());
        std::vector<Piece> pieces = Cut("OUT.BIN", source, 1000);
        WriteSet("M.MKD", c.sourceName, 3000, 0, pieces);
        c.plant(set);
        RecordingJobDialog caseDialog;
        caseDialog.answers = {kIdOk, kIdOk};

        EXPECT_EQ(0, Run("M.MKD", caseDialog));
        ASSERT_FALSE(caseDialog.Messages().empty());
        EXPECT_EQ(RecMessage(c.text, Expected::kCaptionError, kMbIconError), caseDialog.Messages().back())
            << Describe(caseDialog.Messages().back());
        EXPECT_EQ("the victim", elsewhere.Read("VICTIM.TXT"));
        EXPECT_FALSE(elsewhere.Exists("NEW.TXT"));
        EXPECT_EQ(std::vector<std::string>{}, temp.List());
    }
}

// The work files are the job's own: a link planted in the temporary
// directory under the joined file's name is neither followed nor touched.
TEST_F(RestoreTest, ALinkPlantedAtTheJoinedFilesNameIsNotFollowed) {
    ScratchDrive elsewhere('E');
    elsewhere.Write("VICTIM.TXT", "the victim");
    ASSERT_EQ(0, symlink(elsewhere.HostPath("VICTIM.TXT").c_str(), temp.HostPath("EXPAND.$$$").c_str()));
    const std::string source = Pattern(3000);
    WriteSet("M.MKD", "OUT.BIN", 3000, 0, Cut("OUT.BIN", source, 1000));

    EXPECT_EQ(1, Run("M.MKD"));
    EXPECT_TRUE(set.Read("OUT.BIN") == source);
    EXPECT_EQ("the victim", elsewhere.Read("VICTIM.TXT"));
    EXPECT_EQ(std::vector<std::string>{"EXPAND.$$$"}, temp.List());
}

}  // namespace
