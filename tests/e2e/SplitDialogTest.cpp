// The split dialog "MENU_QUENLO" of the running program, worked through its
// windows: the initial state, the help text, the compression check boxes,
// the combo boxes, the pickers and the enabling rules of "実行", the
// confirmation, the refusal of paths that do not fit, a one-piece job.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "core/JobSettings.h"
#include "resources/resource.h"
#include "tests/e2e/E2eTest.h"
#include "tests/e2e/ExpectedTexts.h"

namespace {

// Each test works on a split dialog that SetUp has just opened and whose handle is in dialog_.
// Choose and ChooseRefused both send a path through a picker button; the second also answers and
// checks the error box that must follow. The tests then compare the controls' texts, check marks
// and enabled states with the expected ones. The longest test carries one dialog from the first
// choice through a finished job and then opens a second, so its steps depend on their order.
constexpr char kCaption[] = "ﾌｧｲﾙの分割";

class SplitDialog : public QuenloE2e {
protected:
    void SetUp() override {
        QuenloE2e::SetUp();
        // An ASSERT or skip in the base SetUp does not end this function, so its outcome is asked
        // for before the dialog is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        dialog_ = OpenDialog(IDM_SPLIT, kCaption);
        ASSERT_NE(nullptr, dialog_);
    }

    std::string Text(int id) { return TextOf(GetDlgItem(dialog_, id)); }

    // Picks through button `id` and expects no message box to follow.
    void Choose(int id, const std::string& path) {
        ASSERT_TRUE(session_.PickFile(dialog_, id, path.c_str())) << ToUtf8(path);
    }

    // Picks through button `id` and expects the error box `text`, answered OK.
    void ChooseRefused(int id, const std::string& path, const char* text) {
        ASSERT_TRUE(session_.PickFile(dialog_, id, path.c_str())) << ToUtf8(path);
        // Must come before any other step on the dialog: the error box is modal and blocks it
        // until answered.
        MessageBoxSeen box = session_.Answer(dialog_, IDOK);
        EXPECT_TEXT(text, box.text);
        EXPECT_TEXT(Expected::kSplitCaptionError, box.caption);
        EXPECT_EQ(std::set<int>{IDOK}, box.buttons);
        EXPECT_TRUE(box.hasIcon);
    }

    // Set by SetUp, and again by a test that reopens the dialog; after a close the old value names
    // no window.
    HWND dialog_ = nullptr;
};

// Taking the array by reference fixes its length: a table with another number of entries does not
// compile.
std::vector<std::string> Labels(const MediaChoice (&table)[kMediaCount]) {
    std::vector<std::string> labels;
    for (const MediaChoice& m : table) labels.push_back(m.label);
    return labels;
}

std::vector<std::string> Labels(const LoadChoice (&table)[kLoadCount]) {
    std::vector<std::string> labels;
    for (const LoadChoice& l : table) labels.push_back(l.label);
    return labels;
}

TEST_F(SplitDialog, OpensInItsInitialState) {
    struct Control {
        int id;
        const char* text;  // null: not looked at
        bool enabled;
        int checked;  // -1: no check box
    };
    // "実行" is disabled because no path is chosen and "処理放棄" because no job runs. Compression
    // starts ticked and the fast option unticked, which the steps of the next tests build on.
    const Control controls[] = {
        {IDC_SPLIT_RUN, "実行", false, -1},
        {IDC_SPLIT_CANCEL, "取り消し", true, -1},
        {IDC_SPLIT_ABORT, "処理放棄", false, -1},
        {IDC_SPLIT_HELP, "ﾍﾙﾌﾟ", true, -1},
        {IDC_SPLIT_PICK_SOURCE, "分割対象選択", true, -1},
        {IDC_SPLIT_PICK_TARGET, "保存先選択", true, -1},
        {IDC_SPLIT_SOURCE_NAME, Expected::kSplitPleaseChoose, true, -1},
        {IDC_SPLIT_TARGET_NAME, Expected::kSplitPleaseChoose, true, -1},
        {IDC_SPLIT_STATUS, "状態", true, -1},
        {IDC_SPLIT_INFO, "ｲﾝﾌｫﾒｰｼｮﾝ", true, -1},
        {IDC_SPLIT_PACKED_SIZE, "圧縮無し", true, -1},
        {IDC_SPLIT_RATIO, "0%", true, -1},
        {IDC_SPLIT_MEDIA, MediaSize[1].label, true, -1},
        {IDC_SPLIT_LOAD, "通常", true, -1},
        {IDC_SPLIT_COMPRESS, "極力ファイル圧縮を使用する", true, 1},
        {IDC_SPLIT_FAST, "高速に圧縮する", true, 0},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.id);
        if (c.text) {
            EXPECT_TEXT(c.text, Text(c.id));
        }
        EXPECT_EQ(c.enabled, IsEnabled(dialog_, c.id));
        // IsChecked is asked only for real check boxes; -1 passes over the other controls.
        if (c.checked >= 0) {
            EXPECT_EQ(c.checked == 1, IsChecked(dialog_, c.id));
        }
    }
    // Comparing whole lists checks the number and order of the entries as well as their labels.
    // The order matters because the selection is read as an index.
    EXPECT_EQ(Labels(MediaSize), ComboItems(GetDlgItem(dialog_, IDC_SPLIT_MEDIA)));
    EXPECT_EQ(Labels(LoadLevel), ComboItems(GetDlgItem(dialog_, IDC_SPLIT_LOAD)));
    // Agrees with the text expected above, MediaSize[1].label.
    EXPECT_EQ(1, SendMessageA(GetDlgItem(dialog_, IDC_SPLIT_MEDIA), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(2, SendMessageA(GetDlgItem(dialog_, IDC_SPLIT_LOAD), CB_GETCURSEL, 0, 0));

    ASSERT_TRUE(Click(dialog_, IDC_SPLIT_CANCEL));
    EXPECT_TRUE(WaitClosed(dialog_)) << "取り消し ends the dialog when no job runs";
}

TEST_F(SplitDialog, HelpShowsItsText) {
    ASSERT_TRUE(Click(dialog_, IDC_SPLIT_HELP));
    MessageBoxSeen box = session_.Answer(dialog_, IDOK);
    EXPECT_TEXT(Expected::kSplitHelpText, box.text);
    EXPECT_TEXT("ﾍﾙﾌﾟ", box.caption);
    EXPECT_EQ(std::set<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);
    // The help box must leave the dialog open behind it.
    EXPECT_TRUE(IsWindow(dialog_));
}

TEST_F(SplitDialog, FastCompressionGoesWithCompression) {
    struct Step {
        int click;
        bool compress, fast, fastEnabled;
        const char* why;
    };
    // Each step starts from the state the one before left. From compression on and fast off, the
    // first click gives on/on, the second off/off with fast disabled, the third on/off. Fast does
    // not get its earlier tick back.
    const Step steps[] = {
        {IDC_SPLIT_FAST, true, true, true, "fast ticked"},
        {IDC_SPLIT_COMPRESS, false, false, false, "unticking compression unticks and disables fast"},
        {IDC_SPLIT_COMPRESS, true, false, true, "ticking it again enables fast, unticked"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        ASSERT_TRUE(Click(dialog_, s.click));
        // The three states are polled together, as the running program may not have updated all of
        // them when the click returns.
        EXPECT_TRUE(WaitUntil([&] {
            return IsChecked(dialog_, IDC_SPLIT_COMPRESS) == s.compress && IsChecked(dialog_, IDC_SPLIT_FAST) == s.fast &&
                   IsEnabled(dialog_, IDC_SPLIT_FAST) == s.fastEnabled;
        }));
    }
}

TEST_F(SplitDialog, AComboBoxWithoutSelectionFallsBackToItsFirstItem) {
    struct Case {
        int id;
        const char* first;
    };
    // The boxes start at index 1 and 2, so reaching index 0 shows a real change and not the
    // initial state.
    const Case cases[] = {{IDC_SPLIT_MEDIA, MediaSize[0].label}, {IDC_SPLIT_LOAD, LoadLevel[0].label}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND combo = GetDlgItem(dialog_, c.id);
        // The typed character has to go to the edit field inside the combo box, not to the box
        // itself.
        HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
        ASSERT_NE(nullptr, edit);
        // Typing a text that is not in the list leaves the box without a selection.
        PostMessageA(edit, WM_CHAR, 'x', 0);
        // The character is only posted, so the result is polled for. The text must have become the
        // first label before the index is read.
        EXPECT_TRUE(WaitUntil([&] { return TextOf(combo) == c.first; })) << ToUtf8(TextOf(combo));
        EXPECT_EQ(0, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    }
}

// Covers choosing, refusing, cancelling, confirming and running on one dialog, since each rule
// depends on what was chosen before.
TEST_F(SplitDialog, RunIsEnabledOnceBothPathsAreChosen) {
    const std::string first = work_->Path("first.dat"), second = work_->Path("ﾃｽﾄ入力.dat");
    ASSERT_TRUE(WriteFileBytes(first, "first"));
    ASSERT_TRUE(WriteFileBytes(second, NoiseBytes(5000, 1)));
    // Only a path; no file is written there.
    const std::string missing = work_->Path("missing.dat");

    std::string filter;
    ASSERT_TRUE(session_.PickFile(dialog_, IDC_SPLIT_PICK_SOURCE, first.c_str(), &filter));
    EXPECT_TEXT(Expected::kSplitSourceFirstFilter, filter) << "the first pair is shown first";
    EXPECT_TEXT("first.dat", Text(IDC_SPLIT_SOURCE_NAME)) << "the title, without the directory";
    EXPECT_FALSE(IsEnabled(dialog_, IDC_SPLIT_RUN)) << "only the file to split is chosen";

    // The same refusal comes twice: here with one path chosen, further down with both, where "実行"
    // must stay enabled.
    ChooseRefused(IDC_SPLIT_PICK_SOURCE, missing, Expected::kSplitFileMissing);
    EXPECT_TEXT("first.dat", Text(IDC_SPLIT_SOURCE_NAME)) << "a missing file keeps the earlier choice";

    // A name typed without extension gets the default extension.
    ASSERT_TRUE(session_.PickFile(dialog_, IDC_SPLIT_PICK_TARGET, work_->Path("SET").c_str(), &filter));
    EXPECT_TEXT(Expected::kSplitTargetFirstFilter, filter);
    // Known Wine difference: Wine's picker appends the extension in lower case.
    EXPECT_EQ(0, lstrcmpiA("SET.MKD", Text(IDC_SPLIT_TARGET_NAME).c_str())) << Text(IDC_SPLIT_TARGET_NAME);
    EXPECT_TRUE(IsEnabled(dialog_, IDC_SPLIT_RUN)) << "both paths are chosen";

    // A null path cancels the picker.
    ASSERT_TRUE(session_.PickFile(dialog_, IDC_SPLIT_PICK_SOURCE, nullptr));
    EXPECT_TEXT("first.dat", Text(IDC_SPLIT_SOURCE_NAME)) << "a cancelled picker keeps the choice";
    EXPECT_TRUE(IsEnabled(dialog_, IDC_SPLIT_RUN));
    ChooseRefused(IDC_SPLIT_PICK_SOURCE, missing, Expected::kSplitFileMissing);
    EXPECT_TRUE(IsEnabled(dialog_, IDC_SPLIT_RUN)) << "a missing file changes nothing";

    // Replaces first.dat as the source, so the job must use this file; the name of its piece
    // proves it below.
    Choose(IDC_SPLIT_PICK_SOURCE, second);
    EXPECT_TEXT("ﾃｽﾄ入力.dat", Text(IDC_SPLIT_SOURCE_NAME));
    EXPECT_TRUE(IsEnabled(dialog_, IDC_SPLIT_RUN)) << "a new choice is evaluated again";

    // Cancel at the confirmation starts nothing.
    ASSERT_TRUE(Click(dialog_, IDC_SPLIT_RUN));
    // Cancel is tried before OK, so that the later run also shows that the dialog still works
    // after a refused confirmation.
    MessageBoxSeen confirm = session_.Answer(dialog_, IDCANCEL);
    EXPECT_TEXT(Expected::kSplitConfirm, confirm.text);
    EXPECT_TEXT(Expected::kSplitCaptionConfirm, confirm.caption);
    EXPECT_EQ((std::set<int>{IDOK, IDCANCEL}), confirm.buttons);
    EXPECT_TRUE(confirm.hasIcon);
    EXPECT_TRUE(IsEnabled(dialog_, IDC_SPLIT_RUN));
    EXPECT_FALSE(IsEnabled(dialog_, IDC_SPLIT_ABORT));
    EXPECT_TEXT("状態", Text(IDC_SPLIT_STATUS));

    // OK starts the job: one piece next to the manifest, and the dialog is gone.
    ASSERT_TRUE(Click(dialog_, IDC_SPLIT_RUN));
    EXPECT_TEXT(Expected::kSplitConfirm, session_.Answer(dialog_, IDOK).text);
    // The second box comes only when the job has ended, hence the job's own time limit.
    MessageBoxSeen done = session_.Answer(dialog_, IDOK, kJobMs);
    EXPECT_TEXT(Expected::kSuccess, done.text);
    EXPECT_TEXT(Expected::kCaptionEnd, done.caption);
    EXPECT_TRUE(WaitClosed(dialog_));
    // The piece is the source's name plus "-000.DAT". It must equal the source byte for byte
    // although compression is ticked, and the same arguments to NoiseBytes must give the same
    // bytes again.
    EXPECT_EQ(NoiseBytes(5000, 1), ReadFileBytes(work_->Path("ﾃｽﾄ入力.dat-000.DAT")));
    EXPECT_TRUE(Exists(work_->Path("SET.MKD")));  // file names ignore case

    // A new split starts from the initial state again.
    dialog_ = OpenDialog(IDM_SPLIT, kCaption);
    ASSERT_NE(nullptr, dialog_);
    EXPECT_TEXT(Expected::kSplitPleaseChoose, Text(IDC_SPLIT_SOURCE_NAME));
    EXPECT_TEXT(Expected::kSplitPleaseChoose, Text(IDC_SPLIT_TARGET_NAME));
    EXPECT_FALSE(IsEnabled(dialog_, IDC_SPLIT_RUN));
    ASSERT_TRUE(Click(dialog_, IDC_SPLIT_CANCEL));
    EXPECT_TRUE(WaitClosed(dialog_));
}

// A path that the job's 255 characters cannot hold is refused with a message
// and changes nothing; 255 characters still pass to the next check.
TEST_F(SplitDialog, PathsLongerThan255CharactersAreRefused) {
    auto pathOf = [&](size_t length) {
        std::string path = work_->Path("");
        while (path.size() + 11 < length) path += "d23456789\\";  // directories that need not exist
        path += std::string(length - path.size() - 4, 'f') + ".dat";
        return path;
    };
    // Checks the builder first; a wrong length here would make the cases on both sides of the
    // limit meaningless.
    ASSERT_EQ(255u, pathOf(255).size());
    ChooseRefused(IDC_SPLIT_PICK_SOURCE, pathOf(255), Expected::kSplitFileMissing);
    ChooseRefused(IDC_SPLIT_PICK_SOURCE, pathOf(256), Expected::kPathTooLong);
    // 259 characters are the most that a MAX_PATH buffer of 260 holds with its closing zero.
    ChooseRefused(IDC_SPLIT_PICK_SOURCE, pathOf(259), Expected::kPathTooLong);
    EXPECT_TEXT(Expected::kSplitPleaseChoose, Text(IDC_SPLIT_SOURCE_NAME));
    // The target need not exist, so only its length can cause this refusal.
    ChooseRefused(IDC_SPLIT_PICK_TARGET, pathOf(256), Expected::kPathTooLong);
    EXPECT_TEXT(Expected::kSplitPleaseChoose, Text(IDC_SPLIT_TARGET_NAME));
    // Neither refused path may count as a choice.
    EXPECT_FALSE(IsEnabled(dialog_, IDC_SPLIT_RUN));
}

}  // namespace
