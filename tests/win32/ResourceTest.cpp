// What Quenlo.EXE's resources hold, read back from the built file: the menu
// QUENLO_MENU, icon group 108 (the committed quenlo.ico), the version
// resource and the version dialog's template, all in Japanese, with every
// text byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/Version.h"
#include "resources/resource.h"
#include "tests/support/TestText.h"
#include "tests/win32/DialogTemplate.h"
#include "tests/win32/ProgramDriver.h"

namespace {

// Checks the built program from three sides: its raw PE headers, its resources seen through a
// module loaded as data, and its version block read through the version API by path. The fixture
// loads the module before a test and frees it afterwards, and its lookup returns copies of
// resource bytes, empty when the Japanese resource is absent. The tests compare these with the
// constants the program's resources are named by, with literal texts and with the committed icon.
// Most texts are compared as UTF-8, so that a failure prints legibly.
const std::string kExe = WindowsPath(QUENLO_EXE_PATH);
// MAKELANGID puts the sublanguage above bit 10: 1 << 10 | 0x11 gives 0x0411, the language that
// also opens the string block name 041104b0 queried below.
const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

std::string Utf8Of(const std::wstring& text) {
    char buffer[1024] = "";
    // The length -1 converts up to and including the closing zero, so the buffer reads back as a C
    // string; text and zero share the 1024 bytes.
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

class QuenloResources : public ::testing::Test {
protected:
    void SetUp() override {
        // As a data file the program is mapped without running its entry point or loading its
        // imports, yet the resource functions accept the handle.
        module_ = LoadLibraryExA(kExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module_) << kExe << " error " << GetLastError();
    }
    void TearDown() override {
        // TearDown also runs after a fatal failure in SetUp, when module_ is still null.
        if (module_) FreeLibrary(module_);
    }

    // The bytes of a resource in the Japanese language; empty when missing.
    std::string Resource(LPCSTR type, LPCSTR name) const {
        HRSRC found = FindResourceExA(module_, type, name, kJapanese);
        if (!found) return std::string();
        const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        // The locked pointer lies inside the mapped module and needs no release, but it dies with
        // FreeLibrary, hence the copy. The explicit size keeps zero bytes within the data.
        return std::string(data, SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

// PE32 for i386, a GUI program, and named exactly Quenlo.EXE.
TEST(QuenloFile, IsA32BitGuiProgramNamedQuenloExe) {
    WIN32_FIND_DATAA found;
    // Opening a path ignores case, so the search is used to get the name as the directory stores
    // it; the comparison below is case-sensitive.
    HANDLE search = FindFirstFileA(kExe.c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search) << kExe;
    FindClose(search);
    EXPECT_STREQ("Quenlo.EXE", found.cFileName);

    FILE* f = std::fopen(kExe.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    std::string head(4096, '\0');
    // Shrinks the string to the bytes really read, so the size checks below measure the file and
    // not the buffer.
    head.resize(std::fread(&head[0], 1, head.size(), f));
    std::fclose(f);
    ASSERT_GE(head.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, head.data(), sizeof dos);
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos.e_magic);
    // The NT headers start at e_lfanew and must lie wholly in the bytes read: with e_lfanew 128
    // and the 248-byte structure, at least 376 bytes.
    ASSERT_LE(dos.e_lfanew + sizeof(IMAGE_NT_HEADERS32), head.size());
    IMAGE_NT_HEADERS32 nt;
    std::memcpy(&nt, head.data() + dos.e_lfanew, sizeof nt);
    EXPECT_EQ(static_cast<DWORD>(IMAGE_NT_SIGNATURE), nt.Signature);
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt.FileHeader.Machine);
    EXPECT_EQ(IMAGE_NT_OPTIONAL_HDR32_MAGIC, nt.OptionalHeader.Magic) << "PE32, not PE32+";
    EXPECT_EQ(IMAGE_SUBSYSTEM_WINDOWS_GUI, nt.OptionalHeader.Subsystem);
}

TEST_F(QuenloResources, MenuHoldsTheFourCommands) {
    // LoadMenuA takes no language and picks one itself, so the Japanese menu is looked up
    // explicitly first.
    ASSERT_FALSE(Resource(RT_MENU, "QUENLO_MENU").empty()) << "no Japanese QUENLO_MENU";
    HMENU menu = LoadMenuA(module_, "QUENLO_MENU");
    ASSERT_NE(nullptr, menu);
    struct Popup {
        const char* text;
        std::vector<std::pair<UINT, std::string>> items;
    };
    // Popups and items are matched by position, so a changed order fails just as a changed text
    // does.
    const Popup popups[] = {
        {"ﾌｧｲﾙ", {{IDM_SPLIT, "ﾌｧｲﾙ切断"}, {IDM_RESTORE, "ﾌｧｲﾙ復元"}, {IDM_EXIT, "終了"}}},
        {"ﾍﾙﾌﾟ", {{IDM_VERSION, "ﾊﾞｰｼﾞｮﾝ番号"}}},
    };
    // Fatal, because the loop below runs over exactly two popups.
    ASSERT_EQ(2, GetMenuItemCount(menu));
    for (int p = 0; p < 2; ++p) {
        char text[256] = "";
        // A popup entry has no command id to be found by, so it is addressed by position.
        GetMenuStringA(menu, p, text, sizeof text, MF_BYPOSITION);
        SCOPED_TRACE(ToUtf8(popups[p].text));
        EXPECT_EQ(ToUtf8(popups[p].text), ToUtf8(text));
        HMENU popup = GetSubMenu(menu, p);
        ASSERT_NE(nullptr, popup);
        // The inner loop counts the menu's items but indexes the expected ones; equal counts keep
        // that index in range.
        ASSERT_EQ(static_cast<int>(popups[p].items.size()), GetMenuItemCount(popup));
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            // Built anew for each item, because the call overwrites cch: it goes in as the buffer
            // size and comes back as the text length.
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            char item[256] = "";
            info.dwTypeData = item;
            info.cch = sizeof item;
            ASSERT_TRUE(GetMenuItemInfoA(popup, i, TRUE, &info));
            EXPECT_EQ(popups[p].items[i].first, info.wID);
            EXPECT_EQ(ToUtf8(popups[p].items[i].second), ToUtf8(item));
            EXPECT_EQ(static_cast<UINT>(MFT_STRING), info.fType) << "no separators, no owner drawing";
            // Zero also rules out a default item, which would carry MFS_DEFAULT.
            EXPECT_EQ(0u, info.fState) << "not checked, not disabled";
        }
    }
    // A loaded menu that belongs to no window must be destroyed by its loader; its popups go with
    // it.
    DestroyMenu(menu);
}

TEST_F(QuenloResources, IconGroup108IsTheCommittedIcon) {
    std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_QUENLO));
    // A group is a 6-byte header and 14 bytes for each image, so one image makes 20 bytes.
    ASSERT_EQ(6u + 14u, group.size()) << "one image in the group";
    // The header is three words: reserved, type and image count.
    const auto* header = reinterpret_cast<const WORD*>(group.data());
    EXPECT_EQ(1, header[1]) << "type icon";
    ASSERT_EQ(1, header[2]);
    const auto* entry = reinterpret_cast<const BYTE*>(group.data() + 6);
    EXPECT_EQ(32, entry[0]);
    EXPECT_EQ(32, entry[1]);
    EXPECT_EQ(16, entry[2]) << "16 colours";
    WORD bitCount, id;
    std::memcpy(&bitCount, entry + 6, 2);
    // At offset 12 the resource entry holds the id of the RT_ICON resource with the pixels. An
    // .ico file has a 4-byte file offset there instead, so its entries take 16 bytes.
    std::memcpy(&id, entry + 12, 2);
    EXPECT_EQ(4, bitCount);

    std::string image = Resource(RT_ICON, MAKEINTRESOURCEA(id));
    FILE* f = std::fopen(WindowsPath(QUENLO_SOURCE_DIR "/resources/quenlo.ico").c_str(), "rb");
    ASSERT_NE(nullptr, f);
    std::string ico(4096, '\0');
    ico.resize(std::fread(&ico[0], 1, ico.size(), f));
    std::fclose(f);
    // 22 bytes are the file's 6-byte header and its one 16-byte entry; the size and offset read
    // next lie in that entry, at 14 and 18.
    ASSERT_GT(ico.size(), 22u);
    DWORD size, offset;
    std::memcpy(&size, &ico[6 + 8], 4);
    std::memcpy(&offset, &ico[6 + 12], 4);
    ASSERT_LE(offset + size, ico.size());
    // Only the image bytes are compared, since the directories around them differ in layout
    // between file and resource.
    EXPECT_TRUE(image == ico.substr(offset, size)) << "the image differs from resources/quenlo.ico";
}

TEST_F(QuenloResources, VersionResourceReadsBackByteForByte) {
    ASSERT_FALSE(Resource(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO)).empty()) << "no Japanese version resource";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(kExe.c_str(), &handle);
    ASSERT_NE(0u, size);
    // The path is widened byte by byte, which is right for ASCII characters. The A and W blocks
    // are sized separately, and each is later read by the query of the same letter.
    std::vector<char> block(size), wideBlock(GetFileVersionInfoSizeW(std::wstring(kExe.begin(), kExe.end()).c_str(), &handle));
    ASSERT_TRUE(GetFileVersionInfoA(kExe.c_str(), 0, size, block.data()));
    ASSERT_TRUE(GetFileVersionInfoW(std::wstring(kExe.begin(), kExe.end()).c_str(), 0, wideBlock.size(),
                                    wideBlock.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The query returns a pointer into block, so the result is not freed and lives only as long as
    // the vector.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    // MAKELONG takes the low word first, so major lands in the high word: version 1.2 gives
    // 0x00010002. The next line puts patch above build in the same way.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(QUENLO_VERSION_MINOR, QUENLO_VERSION_MAJOR)), fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(QUENLO_VERSION_BUILD, QUENLO_VERSION_PATCH)), fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // Four bytes are one pair of language and code page; a second translation would make it eight.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(QUENLO_VERSION_LANGUAGE, translation[0]);
    EXPECT_EQ(QUENLO_VERSION_CODEPAGE, translation[1]);

    // The A query gives code page 932, the W query the UTF-16 the resource holds.
    struct Entry {
        const char* name;
        const char* ansi;
        const wchar_t* wide;
    };
    // An empty wide literal joined to a narrow one makes the whole literal wide, so one macro
    // supplies both expected forms.
    const Entry entries[] = {
        {"CompanyName", QUENLO_COMPANY_NAME, L"" QUENLO_COMPANY_NAME},
        {"FileDescription", QUENLO_FILE_DESCRIPTION, L"" QUENLO_FILE_DESCRIPTION},
        {"FileVersion", QUENLO_FILE_VERSION_TEXT, L"" QUENLO_FILE_VERSION_TEXT},
        {"InternalName", QUENLO_INTERNAL_NAME, L"" QUENLO_INTERNAL_NAME},
        {"LegalCopyright", QUENLO_LEGAL_COPYRIGHT, L"" QUENLO_LEGAL_COPYRIGHT},
        {"OriginalFilename", QUENLO_ORIGINAL_FILENAME, L"" QUENLO_ORIGINAL_FILENAME},
        {"ProductName", QUENLO_PRODUCT_NAME, L"" QUENLO_PRODUCT_NAME},
        {"ProductVersion", QUENLO_PRODUCT_VERSION_TEXT, L"" QUENLO_PRODUCT_VERSION_TEXT},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        // The block name is the language 0x0411 followed by the code page 0x04b0, which is 1200,
        // UTF-16.
        std::string query = std::string("\\StringFileInfo\\041104b0\\") + e.name;
        char* ansi = nullptr;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&ansi), &length));
        EXPECT_EQ(ToUtf8(e.ansi), ToUtf8(ansi));
        // The UTF-8 comparison above gives a legible message; this one pins the exact bytes, which
        // a conversion could blur.
        EXPECT_EQ(std::string(e.ansi), std::string(ansi)) << "code page 932 bytes";
        wchar_t* wide = nullptr;
        std::wstring wideQuery(query.begin(), query.end());
        ASSERT_TRUE(VerQueryValueW(wideBlock.data(), wideQuery.c_str(), reinterpret_cast<void**>(&wide), &length));
        EXPECT_EQ(Utf8Of(e.wide), Utf8Of(wide));
        EXPECT_TRUE(std::wstring(e.wide) == std::wstring(wide)) << "UTF-16 units";
    }
}

TEST_F(QuenloResources, VersionDialogTemplateIsAsDrawn) {
    std::string bytes = Resource(RT_DIALOG, "QUENLO_VERTION_001");
    ASSERT_FALSE(bytes.empty()) << "no Japanese QUENLO_VERTION_001";
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialogTemplate(bytes, &dialog));
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT), dialog.style);
    // Size and positions are in dialog units, which scale with the font, so the point size and
    // typeface checked below also decide the size on screen.
    EXPECT_EQ(187, dialog.cx);
    EXPECT_EQ(101, dialog.cy);
    EXPECT_EQ(Utf8Of(L"ﾊﾞｰｼﾞｮﾝ"), Utf8Of(dialog.caption));
    EXPECT_EQ(9, dialog.pointSize);
    EXPECT_EQ(Utf8Of(L"ＭＳ Ｐゴシック"), Utf8Of(dialog.typeface));

    const DWORD child = WS_CHILD | WS_VISIBLE;
    // SS_LEFT is zero, so a label differs from a plain visible child only by WS_GROUP.
    const DWORD label = child | WS_GROUP | SS_LEFT;
    // Listed in template order, which is also the order the Tab key follows; items are compared
    // index by index.
    const DialogItem expected[] = {
        {IDOK, kButtonClass, L"OK", 71, 80, 50, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDC_STATIC, kStaticClass, L"ﾊﾞｰｼﾞｮﾝ情報", 7, 16, 51, 8, label},
        {IDC_VERSION_PRODUCT, kStaticClass, L"１", 69, 15, 107, 9, label},
        {IDC_STATIC, kStaticClass, L"ｸﾞﾙｰﾌﾟ名", 7, 34, 51, 10, label},
        {IDC_VERSION_COMPANY, kStaticClass, L"1", 69, 34, 111, 10, label},
        {IDC_STATIC, kStaticClass, L"Copyright", 7, 52, 51, 8, label},
        {IDC_VERSION_COPYRIGHT, kStaticClass, L"漢字", 69, 51, 111, 9, label},
        {IDC_STATIC, kStaticClass, L"" QUENLO_CONTACT_LINE, 7, 67, 173, 8, child | WS_GROUP | SS_LEFTNOWORDWRAP},
    };
    // Fatal, so that expected[i] exists for each parsed item.
    ASSERT_EQ(std::size(expected), dialog.items.size());
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItem& want = expected[i];
        const DialogItem& got = dialog.items[i];
        SCOPED_TRACE(Utf8Of(want.text));
        EXPECT_EQ(want.id, got.id);
        EXPECT_EQ(want.classAtom, got.classAtom);
        EXPECT_EQ(Utf8Of(want.text), Utf8Of(got.text));
        EXPECT_EQ(want.x, got.x);
        EXPECT_EQ(want.y, got.y);
        EXPECT_EQ(want.cx, got.cx);
        EXPECT_EQ(want.cy, got.cy);
        EXPECT_EQ(want.style, got.style) << std::hex << "got 0x" << got.style;
    }
    // find gives 0 only when the line begins with this text, padding included; a later match or
    // none gives another value.
    EXPECT_EQ(0, std::wstring(L"" QUENLO_CONTACT_LINE).find(L"MailAdress        :"));
}

}  // namespace
