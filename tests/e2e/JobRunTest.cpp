// Whole jobs through the real dialogs: splits with and without compression
// onto the 1.44 MB drive A: that fills up, with the disk exchanged at each
// prompt or the exchange declined, restores of those sets back to the same
// bytes, and aborts during a split and during a restore with the files left
// as the jobs promise. While a job runs its dialog cannot be closed.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/e2e/E2eTest.h"
#include "tests/e2e/ExpectedTexts.h"

namespace {

constexpr char kSplitCaption[] = "ﾌｧｲﾙの分割";
constexpr char kRestoreCaption[] = "ファイルの復元";
constexpr int kMedia720k = 0, kMedia144 = 2;
constexpr int kLoadLowest = 0, kLoadHighest = 4;

class JobRun : public QuenloE2e {
protected:
    struct SplitChoice {
        std::string source, manifest;
        int media;
        int load;
        bool compress, fast;
    };

    // Opens the split dialog, makes the choices and confirms "実行".
    HWND StartSplit(const SplitChoice& choice) {
        HWND dialog = OpenDialog(IDM_SPLIT, kSplitCaption);
        if (!dialog) return nullptr;
        EXPECT_TRUE(active_->PickFile(dialog, IDC_SPLIT_PICK_SOURCE, choice.source.c_str()));
        EXPECT_TRUE(active_->PickFile(dialog, IDC_SPLIT_PICK_TARGET, choice.manifest.c_str()));
        active_->SelectComboItem(dialog, IDC_SPLIT_MEDIA, choice.media);
        active_->SelectComboItem(dialog, IDC_SPLIT_LOAD, choice.load);
        if (!choice.compress) Click(dialog, IDC_SPLIT_COMPRESS);
        if (choice.fast) Click(dialog, IDC_SPLIT_FAST);
        EXPECT_TRUE(WaitUntil([&] {
            return IsChecked(dialog, IDC_SPLIT_COMPRESS) == choice.compress &&
                   IsChecked(dialog, IDC_SPLIT_FAST) == choice.fast && IsEnabled(dialog, IDC_SPLIT_RUN);
        })) << "the choices did not take";
        EXPECT_TRUE(Click(dialog, IDC_SPLIT_RUN));
        EXPECT_TEXT(Expected::kSplitConfirm, active_->Answer(dialog, IDOK).text);
        return dialog;
    }

    // Opens the restore dialog, chooses the manifest and the load, and
    // confirms "実行". `preview` receives the three preview texts.
    HWND StartRestore(const std::string& manifest, int load, std::vector<std::string>* preview = nullptr) {
        HWND dialog = OpenDialog(IDM_RESTORE, kRestoreCaption);
        if (!dialog) return nullptr;
        active_->SelectComboItem(dialog, IDC_RESTORE_LOAD, load);
        EXPECT_TRUE(active_->PickFile(dialog, IDC_RESTORE_PICK, manifest.c_str()));
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(dialog, IDC_RESTORE_RUN); })) << "the preview refused it";
        if (preview) {
            *preview = {TextOf(GetDlgItem(dialog, IDC_RESTORE_MANIFEST_NAME)),
                        TextOf(GetDlgItem(dialog, IDC_RESTORE_SOURCE_NAME)),
                        TextOf(GetDlgItem(dialog, IDC_RESTORE_COMPRESSED))};
        }
        EXPECT_TRUE(Click(dialog, IDC_RESTORE_RUN));
        EXPECT_TEXT(Expected::kRestoreConfirm, active_->Answer(dialog, IDOK).text);
        return dialog;
    }

    // Answers every message box of the job with `answer` until the dialog
    // ends; returns the boxes in order.
    std::vector<MessageBoxSeen> WorkJob(HWND dialog, const std::function<int(const MessageBoxSeen&)>& answer,
                                        DWORD stepMs = kJobMs) {
        std::vector<MessageBoxSeen> boxes;
        for (;;) {
            HWND box = nullptr;
            bool settled = WaitUntil(
                [&] { return (box = FindTop(active_->Pid(), "#32770", dialog, IsBox)) != nullptr || !IsWindow(dialog); },
                stepMs);
            if (!settled) {
                ADD_FAILURE() << "the job neither asked nor ended";
                return boxes;
            }
            if (!box) break;
            MessageBoxSeen seen = ReadMessageBox(box);
            boxes.push_back(seen);
            if (!Click(box, answer(seen))) {
                ADD_FAILURE() << "cannot answer " << ToUtf8(seen.text);
                return boxes;
            }
            WaitUntil([&] { return !IsWindow(box); });
        }
        EXPECT_TRUE(WaitClosed(dialog));
        return boxes;
    }

    // Restores `manifest` (on C:) and expects `content` under `name` beside it.
    void RestoreAndCompare(const std::string& manifest, const std::string& name, const std::string& content,
                           const char* compressed) {
        std::vector<std::string> preview;
        HWND dialog = StartRestore(manifest, kLoadHighest, &preview);
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ(3u, preview.size());
        EXPECT_TEXT(name, preview[1]);
        EXPECT_TEXT(compressed, preview[2]);
        std::vector<MessageBoxSeen> boxes = WorkJob(dialog, [](const MessageBoxSeen&) { return IDOK; });
        ASSERT_EQ(1u, boxes.size());
        EXPECT_TEXT(Expected::Restore::kSuccess, boxes[0].text);
        EXPECT_TEXT(Expected::Restore::kCaptionFinished, boxes[0].caption);
        std::string directory = manifest.substr(0, manifest.rfind('\\') + 1);
        EXPECT_TRUE(ReadFileBytes(directory + name) == content) << "not restored byte for byte";
        EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "the job's folder with its joined file stayed";
    }

    // Esc, the close box, Alt+F4 and WM_CLOSE all reach the running job's
    // dialog; the help box, clicked after them, proves they were handled.
    void ExpectTheDialogStaysOpen(HWND dialog, int helpId) {
        HWND focus = GetDlgItem(dialog, IDC_SPLIT_ABORT);  // 5 in both dialogs
        PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        PostMessageA(dialog, WM_SYSKEYDOWN, VK_F4, 1 << 29);  // with Alt held
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Click(dialog, helpId));
        MessageBoxSeen help = active_->Answer(dialog, IDOK);
        EXPECT_TEXT("ﾍﾙﾌﾟ", help.caption);
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog ended while its job ran";
    }

    static bool IsBox(HWND window) { return GetDlgItem(window, 0xFFFF) != nullptr; }
};

// Drive A: is shared: these tests take turns (CTest's floppy lock).
class FloppyJobs : public JobRun {
protected:
    void SetUp() override {
        if (!FloppyReady()) GTEST_SKIP() << "drive A: is not the 1.44 MB tmpfs that scripts/with-wine.sh mounts";
        EmptyDirectory("A:\\");
        JobRun::SetUp();
    }

    // Answers the job's boxes: each disk prompt is met by taking the full
    // disk out (its files go to disk<N>) and Retry; every other box by OK.
    std::vector<MessageBoxSeen> WorkSplitWithExchanges(HWND dialog, std::vector<std::string>* disks) {
        return WorkJob(dialog, [&](const MessageBoxSeen& box) {
            if (box.text != Expected::kExchangeDisk) return IDOK;
            EXPECT_TEXT(Expected::kCaptionDiskError, box.caption);
            EXPECT_EQ((std::set<int>{IDRETRY, IDCANCEL}), box.buttons);
            EXPECT_FALSE(IsEnabled(dialog, IDC_SPLIT_ABORT)) << "the move cannot be abandoned";
            std::string disk = work_->MakeDir("disk" + std::to_string(disks->size() + 1));
            EXPECT_TRUE(MoveAll("A:\\", disk));
            disks->push_back(disk);
            return IDRETRY;
        });
    }

    // Puts every disk's files and the one in the drive into one folder.
    std::string Gather(const std::vector<std::string>& disks) {
        std::string set = work_->MakeDir("set");
        for (const std::string& disk : disks) EXPECT_TRUE(MoveAll(disk, set));
        EXPECT_TRUE(MoveAll("A:\\", set));
        return set;
    }
};

TEST_F(FloppyJobs, SplitWithoutCompressionOntoExchangedDisksRestoresTheSameBytes) {
    const std::string name = "動画ﾃﾞｰﾀ.MPG", source = work_->Path(name);
    const std::string content = NoiseBytes(3000000, 11);
    ASSERT_TRUE(WriteFileBytes(source, content));
    HWND dialog = StartSplit({source, "A:\\SET1.MKD", kMedia144, kLoadHighest, false, false});
    ASSERT_NE(nullptr, dialog);
    std::vector<std::string> disks;
    std::vector<MessageBoxSeen> boxes = WorkSplitWithExchanges(dialog, &disks);

    ASSERT_FALSE(boxes.empty());
    EXPECT_TEXT(Expected::kSuccess, boxes.back().text);
    EXPECT_TEXT(Expected::kCaptionEnd, boxes.back().caption);
    // 1,400,000-byte pieces: the manifest, its checksum file and piece 000
    // fill the first disk, piece 001 the second.
    ASSERT_EQ(2u, disks.size());
    EXPECT_EQ((std::vector<std::string>{"SET1.MKD", "SET1.SFV", name + "-000.DAT"}), FilesIn(disks[0]));
    EXPECT_EQ((std::vector<std::string>{name + "-001.DAT"}), FilesIn(disks[1]));
    EXPECT_EQ((std::vector<std::string>{name + "-002.DAT"}), FilesIn("A:\\"));
    EXPECT_EQ(1400000u, ReadFileBytes(disks[1] + name + "-001.DAT").size());
    EXPECT_EQ(200000u, ReadFileBytes("A:\\" + name + "-002.DAT").size());
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(work_->Temp())) << "no work file stays";
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "the job's folder goes";

    RestoreAndCompare(Gather(disks) + "SET1.MKD", name, content, "無し");
}

TEST_F(FloppyJobs, SplitWithCompressionOntoExchangedDisksRestoresTheSameBytes) {
    const std::string name = "MIXED.BIN", source = work_->Path(name);
    const std::string content = MixedBytes(820000, 5);
    ASSERT_TRUE(WriteFileBytes(source, content));
    // A disk that already holds 600,000 bytes of something else: the set's
    // second piece must go to the next disk.
    const std::string old = NoiseBytes(600000, 6);
    ASSERT_TRUE(WriteFileBytes("A:\\OLDSET.DAT", old));
    HWND dialog = StartSplit({source, "A:\\SET2.MKD", kMedia720k, kLoadHighest, true, true});
    ASSERT_NE(nullptr, dialog);
    std::vector<std::string> disks;
    std::vector<MessageBoxSeen> boxes = WorkSplitWithExchanges(dialog, &disks);

    // The compressed stream is what the pieces hold; no copy of it stays in the temporary directory.
    ASSERT_EQ(1u, disks.size());
    const size_t packed =
        ReadFileBytes(disks[0] + name + "-000.DAT").size() + ReadFileBytes("A:\\" + name + "-001.DAT").size();
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp()));
    ASSERT_GT(packed, 700000u) << "the compressed stream must need two 700,000-byte pieces";
    ASSERT_LT(packed, content.size());
    const unsigned long saving = 100 - static_cast<unsigned long>(packed * 100ull / content.size());
    char result[256];
    std::snprintf(result, sizeof result, Expected::kCompressionResultFormat, static_cast<unsigned long>(content.size()),
                  static_cast<unsigned long>(packed), saving);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_TEXT(result, boxes.front().text);
    EXPECT_TEXT(Expected::kCaptionCompressed, boxes.front().caption);
    EXPECT_TEXT(Expected::kSuccess, boxes.back().text);
    EXPECT_EQ((std::vector<std::string>{name + "-000.DAT", "OLDSET.DAT", "SET2.MKD", "SET2.SFV"}), FilesIn(disks[0]));
    EXPECT_TRUE(ReadFileBytes(disks[0] + "OLDSET.DAT") == old) << "what the disk held stays";
    EXPECT_EQ((std::vector<std::string>{name + "-001.DAT"}), FilesIn("A:\\"));
    DeleteFileA((disks[0] + "OLDSET.DAT").c_str());

    RestoreAndCompare(Gather(disks) + "SET2.MKD", name, content, "有り");
}

TEST_F(FloppyJobs, DeclinedExchangeTakesBackWhatTheDiskReceived) {
    const std::string name = "DATA.BIN", source = work_->Path(name);
    ASSERT_TRUE(WriteFileBytes(source, NoiseBytes(3000000, 13)));
    ASSERT_TRUE(WriteFileBytes("A:\\NOTE.TXT", "a note kept on the disk"));
    HWND dialog = StartSplit({source, "A:\\SET3.MKD", kMedia144, kLoadHighest, false, false});
    ASSERT_NE(nullptr, dialog);
    std::vector<MessageBoxSeen> boxes =
        WorkJob(dialog, [](const MessageBoxSeen& box) { return box.text == Expected::kExchangeDisk ? IDCANCEL : IDOK; });

    ASSERT_EQ(2u, boxes.size());
    EXPECT_TEXT(Expected::kExchangeDisk, boxes[0].text);
    EXPECT_TEXT(Expected::kAbnormalEnd, boxes[1].text);
    EXPECT_TEXT(Expected::kCaptionAbnormalEnd, boxes[1].caption);
    EXPECT_EQ(std::vector<std::string>{"NOTE.TXT"}, FilesIn("A:\\"))
        << "the manifest, its checksum file and piece 000 are taken back, no more";
    // The pieces that were not moved stay in the job's folder in the temporary directory.
    std::vector<std::string> folders = FoldersIn(work_->Temp());
    ASSERT_EQ(1u, folders.size());
    EXPECT_EQ((std::vector<std::string>{"-QUENLO_TMP.001", "-QUENLO_TMP.002"}),
              FilesIn(work_->Temp() + folders[0] + "\\"));
}

// A set the program wrote, with one byte of its middle piece flipped on the
// disk: the restore names the piece and restores nothing. A checksum file of
// another set is reported with OK and Cancel; Cancel ends the job.
TEST_F(JobRun, ADamagedPieceIsNamedAndAStrangeChecksumFileIsAskedAbout) {
    const std::string source = work_->Path("DATA.BIN"), out = work_->MakeDir("out");
    const std::string content = NoiseBytes(3000000, 23);
    ASSERT_TRUE(WriteFileBytes(source, content));
    HWND split = StartSplit({source, out + "SET.MKD", kMedia144, kLoadHighest, false, false});
    ASSERT_NE(nullptr, split);
    std::vector<MessageBoxSeen> boxes = WorkJob(split, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_FALSE(boxes.empty());
    EXPECT_TEXT(Expected::kSuccess, boxes.back().text);
    ASSERT_TRUE(Exists(out + "SET.SFV"));

    std::string middle = ReadFileBytes(out + "DATA.BIN-001.DAT");
    ASSERT_EQ(1400000u, middle.size());
    middle[700000] ^= 0x20;
    ASSERT_TRUE(WriteFileBytes(out + "DATA.BIN-001.DAT", middle));
    HWND restore = StartRestore(out + "SET.MKD", kLoadHighest);
    ASSERT_NE(nullptr, restore);
    boxes = WorkJob(restore, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TEXT("ﾌｧｲﾙが壊れています...\n" + out + "DATA.BIN-001.DAT", boxes[0].text);
    EXPECT_TEXT("ｴﾗｰ", boxes[0].caption);
    EXPECT_EQ(std::set<int>{IDOK}, boxes[0].buttons);
    EXPECT_FALSE(Exists(out + "DATA.BIN")) << "nothing is restored";
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "the job's folder with its joined file stayed";

    // The checksum file of an older set of the same name (another length).
    std::string sfv = ReadFileBytes(out + "SET.SFV");
    size_t at = sfv.find("\"3000000\"");
    ASSERT_NE(std::string::npos, at);
    sfv.replace(at, 9, "\"2999999\"");
    ASSERT_TRUE(WriteFileBytes(out + "SET.SFV", sfv));
    restore = StartRestore(out + "SET.MKD", kLoadHighest);
    ASSERT_NE(nullptr, restore);
    boxes = WorkJob(restore, [](const MessageBoxSeen&) { return IDCANCEL; });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TEXT("ﾁｪｯｸｻﾑﾌｧｲﾙがこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...\n" + out +
                    "SET.SFV\nﾁｪｯｸｻﾑなしで復元しますか?",
                boxes[0].text);
    EXPECT_TEXT("警告", boxes[0].caption);
    EXPECT_EQ((std::set<int>{IDOK, IDCANCEL}), boxes[0].buttons);
    EXPECT_FALSE(Exists(out + "DATA.BIN")) << "Cancel restores nothing";
}

TEST_F(JobRun, AbortDuringTheCutLeavesNothingAndTheDialogStaysUntilTheEnd) {
    const std::string source = work_->Path("DATA.BIN"), out = work_->MakeDir("out");
    ASSERT_TRUE(WriteFileBytes(source, NoiseBytes(3000000, 17)));
    // The lowest load pauses two seconds before every piece: time to act.
    HWND dialog = StartSplit({source, out + "SET.MKD", kMedia144, kLoadLowest, false, false});
    ASSERT_NE(nullptr, dialog);
    // The engine's first step enables the abort button and disables the rest, 1032 last.
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(dialog, IDC_SPLIT_ABORT) && !IsEnabled(dialog, IDC_SPLIT_COMPRESS); }))
        << "the job did not start";
    EXPECT_FALSE(IsEnabled(dialog, IDC_SPLIT_CANCEL));
    ExpectTheDialogStaysOpen(dialog, IDC_SPLIT_HELP);

    ASSERT_TRUE(Click(dialog, IDC_SPLIT_ABORT));
    std::vector<MessageBoxSeen> boxes = WorkJob(dialog, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TEXT(Expected::kAbortDuringCut, boxes[0].text);
    EXPECT_TEXT(Expected::kCaptionWarning, boxes[0].caption);
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(out));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(work_->Temp())) << "every work file is deleted";
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "with the job's folder";
}

TEST_F(JobRun, AbortDuringTheJoinDeletesTheJoinedFile) {
    const std::string set = work_->MakeDir("set");
    const std::string manifest = WriteSet(set, "SET.MKD", "DATA.BIN", NoiseBytes(3000000, 19), 1400000);
    const std::vector<std::string> before = FilesIn(set);
    HWND dialog = StartRestore(manifest, kLoadLowest);
    ASSERT_NE(nullptr, dialog);
    char first[64];
    std::snprintf(first, sizeof first, Expected::Restore::kFormatRestoring, 1u, 3u);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_RESTORE_STATUS)) == first; }, kJobMs))
        << "the join did not begin";
    EXPECT_FALSE(IsEnabled(dialog, IDC_RESTORE_CANCEL));
    ExpectTheDialogStaysOpen(dialog, IDC_RESTORE_HELP);

    ASSERT_TRUE(Click(dialog, IDC_RESTORE_ABORT));
    std::vector<MessageBoxSeen> boxes = WorkJob(dialog, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TEXT(Expected::Restore::kAborted, boxes[0].text);
    EXPECT_TEXT(Expected::Restore::kCaptionWarning, boxes[0].caption);
    EXPECT_EQ(before, FilesIn(set)) << "no restored file, and the set untouched";
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "the job's folder with its joined file stayed";
}

}  // namespace

// Folders with a '.' in their names: a new set is named by its source's file
// name and its pieces lie beside its manifest; a set written the earlier way
// (named "data.v2\FILE.BIN", its pieces in the folder before the first '.')
// still restores where it always did.
namespace {

std::string HeaderLine(const std::string& name, size_t length, int compressed) {
    return "元のﾌｧｲﾙ名とｻｲｽﾞです...\"" + name + "\",\"" + std::to_string(length) + "\",\"" +
           std::to_string(compressed) + "\"\r\n";
}

std::string PieceLine(const std::string& name) {
    return "ﾘﾝｸするﾌｧｲﾙ名です...\"" + name + "\"\r\n";
}

}  // namespace

TEST_F(FloppyJobs, SourceInAFolderWithADotIsSplitOntoExchangedDisksByItsFileName) {
    const std::string source = work_->MakeDir("data.v2") + "FILE.BIN";
    const std::string content = NoiseBytes(3000000, 23);
    ASSERT_TRUE(WriteFileBytes(source, content));
    HWND dialog = StartSplit({source, "A:\\SET.MKD", kMedia144, kLoadHighest, false, false});
    ASSERT_NE(nullptr, dialog);
    std::vector<std::string> disks;
    std::vector<MessageBoxSeen> boxes = WorkSplitWithExchanges(dialog, &disks);

    ASSERT_FALSE(boxes.empty());
    EXPECT_TEXT("正常に終了しました                   \nﾌｧｲﾙは元のﾌｧｲﾙ名+DATとﾌｧｲﾙ構成情報(指\n"
                "定したﾌｧｲﾙ名.MKD)保存しておいて下さい\n",
                boxes.back().text);
    ASSERT_EQ(2u, disks.size());
    EXPECT_EQ((std::vector<std::string>{"FILE.BIN-000.DAT", "SET.MKD", "SET.SFV"}), FilesIn(disks[0]));
    EXPECT_EQ((std::vector<std::string>{"FILE.BIN-001.DAT"}), FilesIn(disks[1]));
    EXPECT_EQ((std::vector<std::string>{"FILE.BIN-002.DAT"}), FilesIn("A:\\"));
    EXPECT_TEXT(HeaderLine("FILE.BIN", 3000000, 0) + PieceLine("FILE.BIN-000.DAT") + PieceLine("FILE.BIN-001.DAT") +
                    PieceLine("FILE.BIN-002.DAT"),
                ReadFileBytes(disks[0] + "SET.MKD"));

    // Gathered into a folder with a '.': the pieces are found beside the manifest.
    std::string set = work_->MakeDir("sets.v4");
    for (const std::string& disk : disks) ASSERT_TRUE(MoveAll(disk, set));
    ASSERT_TRUE(MoveAll("A:\\", set));
    RestoreAndCompare(set + "SET.MKD", "FILE.BIN", content, "無し");
}

TEST_F(JobRun, SourceInAFolderWithADotIsSplitBesideAManifestInAFolderWithADot) {
    const std::string data = work_->MakeDir("data.v2"), out = work_->MakeDir("out.v3");
    const std::string content = MixedBytes(1000000, 29);
    ASSERT_TRUE(WriteFileBytes(data + "FILE.BIN", content));
    HWND dialog = StartSplit({data + "FILE.BIN", out + "SET.MKD", kMedia720k, kLoadHighest, true, true});
    ASSERT_NE(nullptr, dialog);
    std::vector<MessageBoxSeen> boxes = WorkJob(dialog, [](const MessageBoxSeen&) { return IDOK; });

    ASSERT_EQ(2u, boxes.size()) << "the compression result and the success";
    EXPECT_TEXT("終了", boxes.back().caption);
    EXPECT_EQ((std::vector<std::string>{"FILE.BIN-000.DAT", "FILE.BIN-001.DAT", "SET.MKD", "SET.SFV"}), FilesIn(out));
    EXPECT_EQ((std::vector<std::string>{"FILE.BIN"}), FilesIn(data)) << "nothing beside the source";
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(work_->Root())) << "nothing in the folder before the '.'";
    const size_t packed = ReadFileBytes(out + "FILE.BIN-000.DAT").size() + ReadFileBytes(out + "FILE.BIN-001.DAT").size();
    EXPECT_TEXT(HeaderLine("FILE.BIN", packed, 1) + PieceLine("FILE.BIN-000.DAT") + PieceLine("FILE.BIN-001.DAT"),
                ReadFileBytes(out + "SET.MKD"));

    RestoreAndCompare(out + "SET.MKD", "FILE.BIN", content, "有り");
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(work_->Root())) << "restored beside the manifest only";
}

// As the earlier versions wrote a split of C:\...\data.v2\FILE.BIN into
// C:\...\out.v3\SET.MKD: the name "data.v2\FILE.BIN", the pieces in the
// folder before "out.v3" under data.v2\, the restored file back in data.v2\.
TEST_F(JobRun, SetWrittenTheEarlierWayStillRestores) {
    const std::string data = work_->MakeDir("data.v2");
    work_->MakeDir("out.v3");
    const std::string content = NoiseBytes(3000000, 31);
    const std::string manifest = WriteSet(work_->Root(), "out.v3\\SET.MKD", "data.v2\\FILE.BIN", content, 1400000);
    EXPECT_TEXT(HeaderLine("data.v2\\FILE.BIN", 3000000, 0) + PieceLine("data.v2\\FILE.BIN-000.DAT") +
                    PieceLine("data.v2\\FILE.BIN-001.DAT") + PieceLine("data.v2\\FILE.BIN-002.DAT"),
                ReadFileBytes(manifest));

    std::vector<std::string> preview;
    HWND dialog = StartRestore(manifest, kLoadHighest, &preview);
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(3u, preview.size());
    EXPECT_TEXT("data.v2\\FILE.BIN", preview[1]);
    std::vector<MessageBoxSeen> boxes = WorkJob(dialog, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TEXT("終了", boxes[0].caption);
    EXPECT_TRUE(ReadFileBytes(data + "FILE.BIN") == content) << "not restored byte for byte where it always was";
    EXPECT_EQ((std::vector<std::string>{"SET.MKD"}), FilesIn(work_->Path("out.v3\\")));
}

namespace {

// Two copies of Quenlo.EXE with one temporary directory, a split in each at
// once (one compressed, one not), then a restore in each at once: every job
// ends with its own right result, and no work file stays.
TEST_F(JobRun, TwoProgramsAtOnceShareTheTemporaryDirectory) {
    QuenloSession second;
    ASSERT_TRUE(second.Start(WindowsPath(QUENLO_EXE_PATH), work_->Temp())) << "the second Quenlo.EXE did not show";
    const std::string one = work_->MakeDir("one"), two = work_->MakeDir("two");
    const std::string first = MixedBytes(2600000, 31), other = NoiseBytes(3100000, 32);
    ASSERT_TRUE(WriteFileBytes(work_->Path("FIRST.BIN"), first));
    ASSERT_TRUE(WriteFileBytes(work_->Path("OTHER.BIN"), other));

    HWND dialogOne = StartSplit({work_->Path("FIRST.BIN"), one + "SET.MKD", kMedia144, kLoadHighest, true, true});
    active_ = &second;
    HWND dialogTwo = StartSplit({work_->Path("OTHER.BIN"), two + "SET.MKD", kMedia144, kLoadHighest, false, false});
    ASSERT_NE(nullptr, dialogOne);
    ASSERT_NE(nullptr, dialogTwo);
    std::vector<MessageBoxSeen> boxesTwo = WorkJob(dialogTwo, [](const MessageBoxSeen&) { return IDOK; });
    active_ = &session_;
    std::vector<MessageBoxSeen> boxesOne = WorkJob(dialogOne, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_FALSE(boxesOne.empty());
    ASSERT_FALSE(boxesTwo.empty());
    EXPECT_TEXT(Expected::kSuccess, boxesOne.back().text);
    EXPECT_TEXT(Expected::kSuccess, boxesTwo.back().text);
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(work_->Temp()));
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp())) << "a job's folder stayed";

    DeleteFileA(work_->Path("FIRST.BIN").c_str());
    DeleteFileA(work_->Path("OTHER.BIN").c_str());
    HWND restoreOne = StartRestore(one + "SET.MKD", kLoadHighest);
    active_ = &second;
    HWND restoreTwo = StartRestore(two + "SET.MKD", kLoadHighest);
    ASSERT_NE(nullptr, restoreOne);
    ASSERT_NE(nullptr, restoreTwo);
    boxesTwo = WorkJob(restoreTwo, [](const MessageBoxSeen&) { return IDOK; });
    active_ = &session_;
    boxesOne = WorkJob(restoreOne, [](const MessageBoxSeen&) { return IDOK; });
    ASSERT_EQ(1u, boxesOne.size());
    ASSERT_EQ(1u, boxesTwo.size());
    EXPECT_TEXT(Expected::Restore::kSuccess, boxesOne[0].text);
    EXPECT_TEXT(Expected::Restore::kSuccess, boxesTwo[0].text);
    EXPECT_TRUE(ReadFileBytes(one + "FIRST.BIN") == first) << "the first restore holds other bytes";
    EXPECT_TRUE(ReadFileBytes(two + "OTHER.BIN") == other) << "the second restore holds other bytes";
    EXPECT_EQ(std::vector<std::string>{}, FoldersIn(work_->Temp()));
    EXPECT_EQ(1, second.Exit()) << "the second program's exit status";
}

}  // namespace
