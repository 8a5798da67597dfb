// The real Quenlo.EXE, driven from outside as a user would: the main window,
// the ways the program ends, the session-end answer when idle, and the
// version dialog with its values and endings. Needs a display.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/Version.h"
#include "resources/resource.h"
#include "tests/support/TestText.h"
#include "tests/win32/ProgramDriver.h"

namespace {

const std::string kExe = WindowsPath(QUENLO_EXE_PATH);
constexpr char kVersionCaption[] = "ﾊﾞｰｼﾞｮﾝ";
// The version dialog's labels and contact line, which no value replaces.
const std::vector<std::string> kVersionLabels = {"ﾊﾞｰｼﾞｮﾝ情報", "ｸﾞﾙｰﾌﾟ名", "Copyright", QUENLO_CONTACT_LINE};

class QuenloProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): run under scripts/with-wine.sh";
    }

    // Starts the program and waits for its visible main window.
    void StartProgram(const std::string& exe = kExe, const std::string& directory = "") {
        ASSERT_TRUE(program_.Start(exe, directory)) << exe << " error " << GetLastError();
        main_ = WaitTop(program_.Pid(), "Quenlo", nullptr);
        ASSERT_NE(nullptr, main_) << "no visible window of class Quenlo";
    }

    // Posts a menu command the way a user can give one: only while the main
    // window is enabled (Wine runs posted commands even on a disabled owner).
    void Command(int id) {
        ASSERT_TRUE(IsWindowEnabled(main_)) << "the main window takes no input now";
        PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    HWND WaitVersionDialog() {
        return WaitTop(program_.Pid(), "#32770", main_,
                       [](HWND h) { return TextOf(h) == kVersionCaption; });
    }

    Program program_;
    HWND main_ = nullptr;
};

TEST_F(QuenloProgram, MainWindowIsTheQuenloWindowOf350By200) {
    StartProgram();
    EXPECT_EQ("Quenlo", TextOf(main_));
    RECT r;
    ASSERT_TRUE(GetWindowRect(main_, &r));
    EXPECT_EQ(350, r.right - r.left);
    EXPECT_EQ(200, r.bottom - r.top);
    LONG style = GetWindowLongA(main_, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(WS_OVERLAPPEDWINDOW), style & static_cast<LONG>(WS_OVERLAPPEDWINDOW));
    EXPECT_NE(nullptr, GetMenu(main_)) << "the class menu QUENLO_MENU";

    // Idle: the session may end.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(static_cast<DWORD_PTR>(TRUE), answer);

    // A command that is not on the menu gets default processing only.
    PostMessageA(main_, WM_COMMAND, MAKEWPARAM(40004, 0), 0);
    Sleep(200);
    EXPECT_TRUE(program_.Running());
    EXPECT_EQ(nullptr, FindTop(program_.Pid(), "#32770", nullptr));
    EXPECT_TRUE(IsWindowEnabled(main_));

    Command(IDM_EXIT);
    EXPECT_EQ(1, program_.WaitExit());
}

TEST_F(QuenloProgram, ClosingTheWindowEndsWithStatusOne) {
    struct Case {
        const char* how;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"close box (SC_CLOSE)", WM_SYSCOMMAND, SC_CLOSE},
        {"WM_CLOSE", WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Program program;
        ASSERT_TRUE(program.Start(kExe));
        HWND main = WaitTop(program.Pid(), "Quenlo", nullptr);
        ASSERT_NE(nullptr, main);
        PostMessageA(main, c.message, c.wParam, 0);
        EXPECT_EQ(1, program.WaitExit());
    }
}

// Each command opens its dialog modal to the main window; the menu works
// again once it ended.
TEST_F(QuenloProgram, MenuCommandsOpenTheirModalDialogs) {
    struct Case {
        const char* dialog;
        int command;
        int controlOnlyThere;  // identifies the template
    };
    const Case cases[] = {
        {"MENU_QUENLO", IDM_SPLIT, IDC_SPLIT_MEDIA},
        {"FAILE_LINK", IDM_RESTORE, IDC_RESTORE_LOAD},
        {"QUENLO_VERTION_001", IDM_VERSION, IDC_VERSION_PRODUCT},
    };
    StartProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Command(c.command);
        HWND dialog = WaitTop(program_.Pid(), "#32770", main_);
        ASSERT_NE(nullptr, dialog);
        EXPECT_NE(nullptr, GetDlgItem(dialog, c.controlOnlyThere));
        EXPECT_FALSE(IsWindowEnabled(main_)) << "modal: the owner takes no input";
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) && IsWindowEnabled(main_); }));
    }
    Command(IDM_EXIT);
    EXPECT_EQ(1, program_.WaitExit());
}

TEST_F(QuenloProgram, VersionDialogShowsTheVersionResource) {
    StartProgram();
    Command(IDM_VERSION);
    HWND dialog = WaitVersionDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(IsWindowEnabled(main_)) << "modal: the owner takes no input";

    struct Field {
        int id;
        const char* expected;
    };
    const Field fields[] = {
        {IDC_VERSION_PRODUCT, QUENLO_PRODUCT_VERSION_TEXT},
        {IDC_VERSION_COMPANY, QUENLO_COMPANY_NAME},
        {IDC_VERSION_COPYRIGHT, QUENLO_LEGAL_COPYRIGHT},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(ToUtf8(f.expected), ToUtf8(TextOf(GetDlgItem(dialog, f.id))));
    }
    EXPECT_EQ(kVersionLabels, ChildTexts(dialog, IDC_STATIC));
    ASSERT_TRUE(Click(dialog, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    Command(IDM_EXIT);
    EXPECT_EQ(1, program_.WaitExit());
}

TEST_F(QuenloProgram, VersionDialogEndsByOkEscapeAndClose) {
    struct Case {
        const char* how;
        UINT message;  // posted to the window below
        WPARAM wParam;
        bool toButton;  // to the OK button rather than the dialog
    };
    const Case cases[] = {
        {"OK", BM_CLICK, 0, true},
        {"Esc key", WM_KEYDOWN, VK_ESCAPE, true},
        {"close box (SC_CLOSE)", WM_SYSCOMMAND, SC_CLOSE, false},
        {"WM_CLOSE", WM_CLOSE, 0, false},
    };
    StartProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Command(IDM_VERSION);
        HWND dialog = WaitVersionDialog();
        ASSERT_NE(nullptr, dialog);
        PostMessageA(c.toButton ? GetDlgItem(dialog, IDOK) : dialog, c.message, c.wParam, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog is still open";
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main_) != 0; }));
        EXPECT_TRUE(program_.Running());
    }
    Command(IDM_EXIT);
    EXPECT_EQ(1, program_.WaitExit());
}

// The dialog reads "Quenlo.EXE" by its bare name: a copy under another name,
// started where no Quenlo.EXE can be found, shows empty value fields.
TEST_F(QuenloProgram, VersionDialogOfARenamedCopyHasEmptyValues) {
    char temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, temp));
    std::string directory = std::string(temp) + "quenlo-copy-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(directory.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    std::string copy = directory + "\\QuenloCopy.EXE";
    ASSERT_TRUE(CopyFileA(kExe.c_str(), copy.c_str(), FALSE)) << GetLastError();

    StartProgram(copy, directory);
    Command(IDM_VERSION);
    HWND dialog = WaitVersionDialog();
    ASSERT_NE(nullptr, dialog);
    for (int id : {IDC_VERSION_PRODUCT, IDC_VERSION_COMPANY, IDC_VERSION_COPYRIGHT}) {
        SCOPED_TRACE(id);
        EXPECT_EQ("", ToUtf8(TextOf(GetDlgItem(dialog, id))));
    }
    EXPECT_EQ(kVersionLabels, ChildTexts(dialog, IDC_STATIC));
    ASSERT_TRUE(Click(dialog, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    Command(IDM_EXIT);
    EXPECT_EQ(1, program_.WaitExit());

    DeleteFileA(copy.c_str());
    RemoveDirectoryA(directory.c_str());
}

}  // namespace
