// The two outputs: the dump handed to the job's dump dialog and the dump file
// written in the current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/JobSettings.h"
#include "diag/DumpOutputs.h"
#include "diag/HexDump.h"
#include "platform/Platform.h"
#include "tests/diag/ExpectedDumpTexts.h"
#include "tests/support/RecordingJobDialog.h"
#include "tests/support/ScratchDrive.h"

namespace {

// Dump files go to the current directory: each test runs in a scratch one.
class DumpFileTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch_.HostPath(""));
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    ScratchDrive scratch_;

private:
    std::filesystem::path previous_;
};

std::string Header() {
    return std::string(Expected::kDumpBanner) + "\r\n\r\n" + Expected::kDumpColumnHeader + "\r\n" +
           Expected::kDumpSeparator + "\r\n" + "000000001| " + std::string(48, ' ') + "| \r\n";
}

std::string Rows(const std::string& bytes) {
    std::string rows;
    AppendHexRows(&rows, bytes.data(), bytes.size());
    return rows;
}

}  // namespace

TEST(DumpToDialog, ShowsTheDumpOfTheMessage) {
    std::string block(4096, '\x5A');
    block[0] = '\0';
    RecordingJobDialog dialog;
    DumpToDialog(&dialog, "MESSAGE_BOX", "COMPRESS BUFF=%ms", block.data(), 4096u);

    std::vector<DialogRecord> records = dialog.Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(DialogRecord::Dump, records[0].kind);
    EXPECT_EQ("MESSAGE_BOX", records[0].caption);  // the template name
    EXPECT_EQ(BuildHexDump(("COMPRESS BUFF=" + block).data(), 14 + 4096), records[0].text);
    // 3 header lines and 257 rows, the last holding the final 14 bytes.
    const std::string& text = records[0].text;
    size_t lineEnds = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lineEnds;
    EXPECT_EQ(3u + 257u, lineEnds);
    EXPECT_NE(std::string::npos, text.find("000000257| 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a " +
                                           std::string(6, ' ') + "| ZZZZZZZZZZZZZZ\r\n"));
}

// Without an owner the dump is dropped: it does not go to the program's job
// dialog instead, nor to a dump file.
TEST_F(DumpFileTest, NoOwnerShowsNothing) {
    RecordingJobDialog programDialog;
    gJobSettings.dialog = &programDialog;
    DumpToDialog(nullptr, "MESSAGE_BOX", "%s", "never read");
    gJobSettings.dialog = nullptr;
    EXPECT_TRUE(programDialog.Records().empty());
    EXPECT_TRUE(scratch_.List().empty());
}

TEST_F(DumpFileTest, HeaderThenTheMessageRows) {
    const char block[] = {'\x01', 'Q', '\0', '\xB1'};
    DumpToFile(SystemPlatform(), "Quenlo.dump", "POOL=%ms END %05d", block, 4u, 42);
    std::string message = std::string("POOL=") + std::string(block, 4) + " END 00042";
    EXPECT_EQ(Header() + Rows(message), scratch_.Read("Quenlo.dump"));
    EXPECT_EQ(Header() + "000000001| 50 4f 4f 4c 3d 01 51 00 b1 20 45 4e 44 20 30 30 | POOL=.Q.\xB1 END 00\r\n"
                         "000000002| 30 34 32 " + std::string(39, ' ') + "| 042\r\n",
              scratch_.Read("Quenlo.dump"));
}

TEST_F(DumpFileTest, EmptyMessageGivesTheHeaderAlone) {
    DumpToFile(SystemPlatform(), "Quenlo.dump", "");
    EXPECT_EQ(Header(), scratch_.Read("Quenlo.dump"));
}

TEST_F(DumpFileTest, RewritesAnExistingFileFromTheStart) {
    scratch_.Write("Quenlo_pooldata.dump", std::string(100000, '#'));
    DumpToFile(SystemPlatform(), "Quenlo_pooldata.dump", "X");
    EXPECT_EQ(Header() + Rows("X"), scratch_.Read("Quenlo_pooldata.dump"));
}

TEST_F(DumpFileTest, LargeBlockRowsStayNumberedInOrder) {
    // More than one slice of rows: numbering and content must run on across it.
    std::string pool(70000, '\0');
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<char>(i / 16);
    DumpToFile(SystemPlatform(), "Quenlo_poolbuff.dump", "%ms", pool.data(), static_cast<unsigned>(pool.size()));
    EXPECT_EQ(Header() + Rows(pool), scratch_.Read("Quenlo_poolbuff.dump"));
}

TEST_F(DumpFileTest, UnopenableFileIsSkipped) {
    DumpToFile(SystemPlatform(), "NO_SUCH_DIR\\Quenlo.dump", "%d", 1);
    EXPECT_TRUE(scratch_.List().empty());
}
