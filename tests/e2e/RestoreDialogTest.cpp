// The restore dialog "FAILE_LINK" of the running program, worked through its
// windows: the initial state, the help text, the preview of a chosen
// manifest and its failures, the confirmation, the refusal of paths that do
// not fit, and jobs started from a preview.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/JobSettings.h"
#include "manifest/ManifestFile.h"
#include "resources/resource.h"
#include "tests/e2e/E2eTest.h"
#include "tests/e2e/ExpectedTexts.h"

namespace {

// Each test starts with a freshly opened dialog whose handle SetUp leaves in dialog_, and the
// helpers read and click through that handle. Pick sends a path through the file picker and hands
// back the text of any error box, Preview reads what the dialog then shows, and Run presses "実行"
// and answers the confirmation. A job test calls Pick, then Run(IDOK), then answers the job's last
// message box and waits for the dialog to close.
constexpr char kCaption[] = "ファイルの復元";

// Fills the shared manifest format, so the tests' first lines follow it when it changes. snprintf
// cuts a text that exceeds the buffer rather than writing past it.
std::string Header(const char* name, unsigned long length, unsigned flag) {
    char line[kTextSize * 2];
    std::snprintf(line, sizeof line, kManifestHeaderFormat, name, length, flag);
    return line;
}

class RestoreDialog : public QuenloE2e {
protected:
    void SetUp() override {
        QuenloE2e::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it is
        // checked here before a dialog is opened on a session that may not be running.
        if (IsSkipped() || HasFatalFailure()) return;
        dialog_ = OpenDialog(IDM_RESTORE, kCaption);
        ASSERT_NE(nullptr, dialog_);
    }

    std::string Text(int id) { return TextOf(GetDlgItem(dialog_, id)); }

    // The three preview texts.
    std::vector<std::string> Preview() {
        // The expected lists in the tests rely on this order: manifest name, source name,
        // compression.
        return {Text(IDC_RESTORE_MANIFEST_NAME), Text(IDC_RESTORE_SOURCE_NAME), Text(IDC_RESTORE_COMPRESSED)};
    }

    // Picks `path` through "ファイル指定"; returns the text of the error box that
    // followed (answered OK), or "" when none came.
    std::string Pick(const std::string& path) {
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the text.
        EXPECT_TRUE(session_.PickFile(dialog_, IDC_RESTORE_PICK, path.c_str())) << ToUtf8(path);
        HWND box = session_.WaitMessageBox(dialog_, 1000);  // the preview's box comes at once, if at all
        if (!box) return "";
        MessageBoxSeen seen = ReadMessageBox(box);
        EXPECT_TEXT(Expected::kRestoreCaptionError, seen.caption);
        EXPECT_EQ(std::set<int>{IDOK}, seen.buttons);
        EXPECT_TRUE(seen.hasIcon);
        Click(box, IDOK);
        // Waits until the box is gone, so that the caller's next click does not meet a dialog
        // still held by its modal box.
        WaitUntil([&] { return !IsWindow(box); });
        return seen.text;
    }

    // "実行" answered with `answer` at the confirmation.
    void Run(int answer) {
        // A failed ASSERT leaves Run only; the calling test goes on with its next line.
        ASSERT_TRUE(Click(dialog_, IDC_RESTORE_RUN));
        MessageBoxSeen confirm = session_.Answer(dialog_, answer);
        EXPECT_TEXT(Expected::kRestoreConfirm, confirm.text);
        EXPECT_TEXT(Expected::kRestoreCaptionConfirm, confirm.caption);
        // The outer parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::set<int>{IDOK, IDCANCEL}), confirm.buttons);
    }

    // Belongs to the running program. It keeps its value after the dialog closes, so no control
    // can be reached through it from then on.
    HWND dialog_ = nullptr;
};

TEST_F(RestoreDialog, OpensInItsInitialState) {
    struct Control {
        int id;
        const char* text;
        bool enabled;
    };
    // "実行" waits for a manifest and "処理放棄" for a running job, so these two start disabled.
    const Control controls[] = {
        {IDC_RESTORE_RUN, "実行", false},
        {IDC_RESTORE_CANCEL, "取り消し", true},
        {IDC_RESTORE_PICK, "ファイル指定", true},
        {IDC_RESTORE_HELP, "ﾍﾙﾌﾟ", true},
        {IDC_RESTORE_ABORT, "処理放棄", false},
        {IDC_RESTORE_MANIFEST_NAME, Expected::kRestorePleaseChoose, true},
        {IDC_RESTORE_SOURCE_NAME, Expected::kRestorePleaseChoose, true},
        {IDC_RESTORE_COMPRESSED, "不明", true},
        {IDC_RESTORE_STATUS, "アイドル状態です...", true},
        {IDC_RESTORE_INFO, "スタンバイ", true},
        {IDC_RESTORE_LOAD, "通常", true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.id);
        EXPECT_TEXT(c.text, Text(c.id));
        EXPECT_EQ(c.enabled, IsEnabled(dialog_, c.id));
    }
    std::vector<std::string> labels;
    for (const LoadChoice& l : LoadLevel) labels.push_back(l.label);
    EXPECT_EQ(labels, ComboItems(GetDlgItem(dialog_, IDC_RESTORE_LOAD)));
    // The index counts from 0, so this is the third entry of the list; its label is the "通常"
    // expected above.
    EXPECT_EQ(2, SendMessageA(GetDlgItem(dialog_, IDC_RESTORE_LOAD), CB_GETCURSEL, 0, 0));
}

TEST_F(RestoreDialog, HelpShowsItsText) {
    ASSERT_TRUE(Click(dialog_, IDC_RESTORE_HELP));
    MessageBoxSeen box = session_.Answer(dialog_, IDOK);
    EXPECT_TEXT(Expected::kRestoreHelpText, box.text);
    EXPECT_TEXT(Expected::kRestoreCaptionHelp, box.caption);
    EXPECT_EQ(std::set<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);
}

TEST_F(RestoreDialog, PreviewShowsTheFirstLineOrWhyNot) {
    const std::string none = Expected::kRestorePleaseChoose;
    struct Case {
        const char* file;
        bool written;  // false: no file at that path
        std::string content;
        const char* message;  // "" when none
        std::vector<std::string> preview;
        bool runEnabled;
    };
    // The cases share one dialog, so each also checks that the previous result is replaced:
    // EMPTY.MKD follows the good TWO.MKD and must clear the names and disable "実行". Only flag 1
    // reads as "有り"; 0 and 2 both read as "無し". NAMEONLY.MKD brings the error message and still
    // leaves "実行" enabled.
    const Case cases[] = {
        {"MOVIE.MKD", true, Header("MOVIE.MPG", 1200001, 0) + "ﾘﾝｸするﾌｧｲﾙ名です...\"MOVIE.MPG-000.DAT\"\r\n", "",
         {"MOVIE.MKD", "MOVIE.MPG", "無し"}, true},
        {"PACKED.MKD", true, Header("動画.MPG", 12, 1), "", {"PACKED.MKD", "動画.MPG", "有り"}, true},
        {"TWO.MKD", true, Header("A.DAT", 12, 2), "", {"TWO.MKD", "A.DAT", "無し"}, true},
        {"EMPTY.MKD", true, "", Expected::kRestoreDamaged, {none, none, "不明"}, false},
        {"NAMEONLY.MKD", true, "元のﾌｧｲﾙ名とｻｲｽﾞです...\"MOVIE.MPG\"\r\n", Expected::kRestoreDamaged, {none, none, "不明"}, true},
        {"NOQUOTE.MKD", true, "garbage\r\n", Expected::kRestoreDamaged, {none, none, "不明"}, false},
        {"MISSING.MKD", false, "", Expected::kRestoreFileMissing, {none, none, "不明"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = work_->Path(c.file);
        if (c.written) {
            ASSERT_TRUE(WriteFileBytes(path, c.content));
        }
        EXPECT_TEXT(c.message, Pick(path));
        std::vector<std::string> preview = Preview();
        for (size_t i = 0; i < 3; ++i) EXPECT_TEXT(c.preview[i], preview[i]) << "control #" << i;
        EXPECT_EQ(c.runEnabled, IsEnabled(dialog_, IDC_RESTORE_RUN));
        EXPECT_FALSE(IsEnabled(dialog_, IDC_RESTORE_ABORT));
    }
}

// A cancelled picker shows no manifest, yet "実行" keeps the earlier one.
TEST_F(RestoreDialog, RunAfterACancelledPickerRestoresTheEarlierChoice) {
    const std::string content = NoiseBytes(300000, 3);
    const std::string dir = work_->MakeDir("set");
    const std::string manifest = WriteSet(dir, "SET.MKD", "ﾃﾞｰﾀ.BIN", content, 120000);
    EXPECT_EQ("", Pick(manifest));
    // A null path cancels the picker.
    ASSERT_TRUE(session_.PickFile(dialog_, IDC_RESTORE_PICK, nullptr));
    EXPECT_EQ((std::vector<std::string>{Expected::kRestorePleaseChoose, Expected::kRestorePleaseChoose, "不明"}), Preview());
    EXPECT_TRUE(IsEnabled(dialog_, IDC_RESTORE_RUN));

    // Cancel comes before OK on the same dialog, which shows that a refused confirmation leaves
    // the choice usable.
    Run(IDCANCEL);
    EXPECT_FALSE(IsEnabled(dialog_, IDC_RESTORE_ABORT)) << "Cancel starts nothing";
    EXPECT_TEXT("アイドル状態です...", Text(IDC_RESTORE_STATUS));

    Run(IDOK);
    MessageBoxSeen done = session_.Answer(dialog_, IDOK, kJobMs);
    EXPECT_TEXT(Expected::Restore::kSuccess, done.text);
    EXPECT_TEXT(Expected::Restore::kCaptionFinished, done.caption);
    EXPECT_TRUE(WaitClosed(dialog_));
    // The comparison sits inside EXPECT_TRUE so that a mismatch does not print 300000 bytes.
    // MakeDir's result must end in a backslash, as the name is appended directly.
    EXPECT_TRUE(ReadFileBytes(dir + "ﾃﾞｰﾀ.BIN") == content) << "restored byte for byte";
}

// The preview accepts a first line with its first field only; the engine
// then refuses the manifest and the job ends.
TEST_F(RestoreDialog, RunOnAManifestWithoutLengthEndsInTheEnginesMessage) {
    std::string path = work_->Path("NAMEONLY.MKD");
    // The first line has the quoted name but no length or flag; the second names a piece, which is
    // never written.
    ASSERT_TRUE(WriteFileBytes(path, "元のﾌｧｲﾙ名とｻｲｽﾞです...\"MOVIE.MPG\"\r\nﾘﾝｸするﾌｧｲﾙ名です...\"MOVIE.MPG-000.DAT\"\r\n"));
    EXPECT_TEXT(Expected::kRestoreDamaged, Pick(path));
    Run(IDOK);
    MessageBoxSeen box = session_.Answer(dialog_, IDOK, kJobMs);
    EXPECT_TEXT(Expected::Restore::kManifestDamaged, box.text);
    EXPECT_TEXT(Expected::Restore::kCaptionError, box.caption);
    EXPECT_TRUE(WaitClosed(dialog_));
}

TEST_F(RestoreDialog, PathsLongerThan255CharactersAreRefused) {
    std::string path = work_->Path("");
    while (path.size() + 11 < 256) path += "d23456789\\";
    path += std::string(256 - path.size() - 4, 'f') + ".MKD";
    ASSERT_EQ(256u, path.size());
    // No directory of this path is created, yet the message is about the length and not about a
    // missing file: the length is judged first.
    EXPECT_TEXT(Expected::Restore::kPathTooLong, Pick(path));
    EXPECT_EQ((std::vector<std::string>{Expected::kRestorePleaseChoose, Expected::kRestorePleaseChoose, "不明"}), Preview());
    EXPECT_FALSE(IsEnabled(dialog_, IDC_RESTORE_RUN));
}

}  // namespace
