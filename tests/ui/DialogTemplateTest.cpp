// The four dialog templates as Quenlo.EXE holds them, read back from its
// resources: the dialog's caption, size, style and font, and for every
// control in template order its id, class, text, rectangle in dialog units,
// style and extended style. The .rc files are not trusted here: the resource
// compiler fills in default styles its own way.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/TestText.h"

namespace {

// Loads the program once for the whole suite, turns each named dialog resource into a Template
// with its Items, and compares that with the constant tables in kDialogs. Load finds the resource
// and hands its bytes to TemplateReader, which walks them with a single moving pointer, so the
// order of its reads is the order of the format. Texts leave the reader in code page 932, and both
// sides of a caption, typeface or text comparison go through ToUtf8. Controls are matched by
// position, so a row of a table must stand where its control stands in the template.
struct Item {
    DWORD style, exStyle;
    short x, y, cx, cy;
    DWORD id;
    std::string className;  // ordinals named as the system names them
    std::string text;       // code page 932
};

struct Template {
    DWORD style, exStyle;
    short x, y, cx, cy;
    std::string caption;
    WORD pointSize;
    std::string typeface;
    std::vector<Item> items;
};

// The -1 makes both calls count the closing zero: "OK" gives size 3, a string of 2, and the third
// byte written is a zero on the string's own terminator. A size of 1 is an empty text and needs no
// second call; a size of 0 is a failed conversion and also gives an empty string.
std::string ToCp932(const WCHAR* text) {
    int size = WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(932, 0, text, -1, &out[0], size, nullptr, nullptr);
    return out;
}

// Reads a DLGTEMPLATEEX (the form DIALOGEX compiles to).
class TemplateReader {
public:
    // The reader borrows the bytes, which must stay mapped while it works. It is given no length,
    // so the data has to be a whole template.
    explicit TemplateReader(const BYTE* data) : p_(data) {}

    bool Read(Template* out) {
        // The || fixes the order: version first, then signature. On false nothing has been written
        // to *out.
        if (Word() != 1 || Word() != 0xFFFF) return false;  // dlgVer, signature
        Dword();                                            // helpID
        out->exStyle = Dword();
        out->style = Dword();
        WORD count = Word();
        // The commas are sequence points, so the four words are read in the order the template
        // stores them.
        out->x = Short(), out->y = Short(), out->cx = Short(), out->cy = Short();
        // Menu and class are dropped, but have to be read because their length varies and the
        // caption starts right after them.
        SzOrOrd();  // menu
        SzOrOrd();  // class
        out->caption = Sz();
        // The font block exists only when the style asks for a font. Reading it without that bit
        // would swallow the start of the first control; skipping it leaves pointSize and typeface
        // as the caller set them.
        if (out->style & (DS_SETFONT | DS_SHELLFONT)) {
            out->pointSize = Word();
            Word();        // weight
            p_ += 2;       // italic, charset
            out->typeface = Sz();
        }
        for (WORD i = 0; i < count; ++i) {
            // Each control starts on a 4-byte boundary, and the texts before it can end on any
            // even address.
            Align();
            Item item;
            Dword();  // helpID
            item.exStyle = Dword();
            item.style = Dword();
            item.x = Short(), item.y = Short(), item.cx = Short(), item.cy = Short();
            item.id = Dword();
            item.className = SzOrOrd();
            item.text = SzOrOrd();
            // Word moves p_ past the count before the count is added, because C++17 evaluates the
            // right side of += first. A count of 0 leaves p_ just behind the count itself.
            p_ += Word();  // creation data
            out->items.push_back(item);
        }
        return true;
    }

private:
    // memcpy is used because a field need not lie on an address that suits its type; texts of odd
    // length shift what follows by two bytes.
    WORD Word() {
        WORD w;
        std::memcpy(&w, p_, 2);
        p_ += 2;
        return w;
    }
    short Short() { return static_cast<short>(Word()); }
    DWORD Dword() {
        DWORD d;
        std::memcpy(&d, p_, 4);
        p_ += 4;
        return d;
    }
    // Rounds the address itself, not the distance from the start, which comes to the same only
    // while the template starts on a 4-byte boundary. An address ending in 2 moves on by 2, one
    // ending in 4 stays.
    void Align() {
        while (reinterpret_cast<uintptr_t>(p_) % 4) ++p_;
    }
    // Counts in 16-bit units and steps over the zero too, so "OK" takes (2 + 1) * 2 = 6 bytes. An
    // empty text still takes 2.
    std::string Sz() {
        const WCHAR* text = reinterpret_cast<const WCHAR*>(p_);
        size_t length = 0;
        while (text[length]) ++length;
        p_ += (length + 1) * 2;
        return ToCp932(text);
    }
    // Looks at the first word without consuming it: 0xFFFF means an ordinal follows, anything else
    // is already the first character, so Sz has to start at the same place. An absent menu or
    // class is a single zero word and comes back as an empty string.
    std::string SzOrOrd() {
        WORD first;
        std::memcpy(&first, p_, 2);
        if (first != 0xFFFF) return Sz();
        p_ += 2;
        switch (WORD ordinal = Word()) {
        case 0x80: return "Button";
        case 0x81: return "Edit";
        case 0x82: return "Static";
        case 0x83: return "ListBox";
        case 0x84: return "ScrollBar";
        case 0x85: return "ComboBox";
        // An ordinal without a class name keeps its number in decimal: 0x90 becomes "#144".
        default: return "#" + std::to_string(ordinal);
        }
    }
    // The next unread byte.
    const BYTE* p_;
};

// "/build/Quenlo.EXE" becomes "Z:\build\Quenlo.EXE"; a path that does not begin with a slash is
// returned as it is.
std::string ProgramPath() {
    std::string path = QUENLO_EXE_PATH;
    if (!path.empty() && path[0] == '/') {  // a host path: Wine's drive Z: is the root
        for (char& c : path) c = c == '/' ? '\\' : c;
        path = "Z:" + path;
    }
    return path;
}

// The control kinds of the tables, as styles; every control is a visible child.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// In numbers 0x50010001: child and visible 0x50000000, tab stop 0x00010000, default button 1.
constexpr DWORD kDefButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// SS_LEFT is 0, so the value is only child, visible and group: 0x50020000.
constexpr DWORD kText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kCentred = kChild | SS_CENTER | WS_GROUP;
constexpr DWORD kSunken = kText | SS_SUNKEN;
constexpr DWORD kNoWrap = kChild | SS_LEFTNOWORDWRAP | WS_GROUP;
// Group boxes carry neither WS_TABSTOP nor WS_GROUP, so an added one of either fails the
// comparison.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdges = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
// The test masks the id it has read in the same way, so 0xFFFFFFFF and 0xFFFF count as the same
// label id.
constexpr DWORD kNone = static_cast<DWORD>(IDC_STATIC) & 0xFFFF;  // ids are stored as 16 bits

struct Expected {
    DWORD id;
    const char* className;
    // Null leaves the text uncompared.
    const char* text;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

// Holds only what differs between the dialogs. Position, style, extended style and point size are
// the same for all of them and stand as literals in the test.
struct Dialog {
    const char* name;
    const char* caption;
    short cx, cy;
    const char* typeface;
    std::vector<Expected> items;
};

// Rows follow template order, and many share the id kNone, so only their position tells them
// apart.
const Dialog kDialogs[] = {
    {"MENU_QUENLO", "ﾌｧｲﾙの分割", 263, 231, "ＭＳ Ｐゴシック",
     {
         {IDC_SPLIT_RUN, "Button", "実行", 16, 212, 50, 14, kDefButton, 0},
         {IDC_SPLIT_CANCEL, "Button", "取り消し", 76, 211, 50, 14, kButton, 0},
         {IDC_SPLIT_ABORT, "Button", "処理放棄", 136, 212, 50, 14, kButton, 0},
         {IDC_SPLIT_HELP, "Button", "ﾍﾙﾌﾟ", 196, 211, 50, 14, kButton, 0},
         {IDC_SPLIT_INFO, "Static", "ｲﾝﾌｫﾒｰｼｮﾝ", 26, 163, 210, 24, kText, 0},
         {IDC_SPLIT_STATUS, "Static", "状態", 26, 153, 210, 8, kText, 0},
         {IDC_SPLIT_PROGRESS, PROGRESS_CLASSA, "Progress1", 16, 199, 230, 10, kChild | WS_BORDER, 0},
         {kNone, "Button", "分割対象ﾌｧｲﾙ選択", 16, 34, 110, 58, kGroup, 0},
         {kNone, "Button", "ﾌｧｲﾙ構成情報/保存先選択", 136, 34, 110, 58, kGroup, 0},
         {IDC_SPLIT_MEDIA, "ComboBox", "", 16, 18, 110, 48,
          kChild | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0},
         {IDC_SPLIT_LOAD, "ComboBox", "", 136, 18, 110, 50,
          kChild | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0},
         {kNone, "Static", "ﾒﾃﾞｨｱの選択", 16, 7, 110, 8, kCentred, 0},
         {kNone, "Static", "負荷の設定", 136, 7, 110, 8, kCentred, 0},
         {IDC_SPLIT_PICK_SOURCE, "Button", "分割対象選択", 45, 74, 50, 14, kDefButton, 0},
         {IDC_SPLIT_PICK_TARGET, "Button", "保存先選択", 166, 74, 50, 14, kDefButton, 0},
         {kNone, "Button", "ファイル圧縮の許可", 16, 92, 110, 43, kGroup, 0},
         {IDC_SPLIT_SOURCE_NAME, "Static", "Static", 26, 46, 90, 23, kSunken, kEdges},
         {IDC_SPLIT_TARGET_NAME, "Static", "Static", 146, 46, 90, 23, kSunken, kEdges},
         {kNone, "Button", "圧縮状態", 136, 92, 110, 43, kGroup, 0},
         {kNone, "Button", "現在状況...", 16, 143, 230, 52, kGroup, 0},
         {kNone, "Static", "圧縮サイズ", 146, 107, 40, 8, kText, 0},
         {IDC_SPLIT_PACKED_SIZE, "Static", "圧縮無し", 186, 107, 50, 8, kText, 0},
         {kNone, "Static", "圧縮率", 146, 122, 40, 8, kText, 0},
         {IDC_SPLIT_RATIO, "Static", "0%", 186, 122, 50, 8, kText, 0},
         {IDC_SPLIT_COMPRESS, "Button", "極力ファイル圧縮を使用する", 23, 106, 98, 8, kCheck, 0},
         {IDC_SPLIT_FAST, "Button", "高速に圧縮する", 23, 118, 98, 11, kCheck, 0},
     }},
    {"FAILE_LINK", "ファイルの復元", 241, 143, "ＭＳ Ｐゴシック",
     {
         {IDC_RESTORE_RUN, "Button", "実行", 7, 125, 50, 14, kDefButton, 0},
         {IDC_RESTORE_CANCEL, "Button", "取り消し", 63, 125, 50, 14, kButton, 0},
         {IDC_RESTORE_PICK, "Button", "ファイル指定", 149, 37, 50, 14, kDefButton, 0},
         {kNone, "Button", "リンク負荷の設定", 7, 7, 106, 50, kGroup, 0},
         {kNone, "Button", "ﾌｧｲﾙ構成情報選択", 116, 7, 114, 50, kGroup, 0},
         {IDC_RESTORE_STATUS, "Static", "アイドル状態です...", 125, 76, 95, 10, kText, 0},
         {IDC_RESTORE_INFO, "Static", "スタンバイ", 125, 91, 95, 28, kText, 0},
         {IDC_RESTORE_LOAD, "ComboBox", "", 16, 19, 92, 43,
          kChild | CBS_DROPDOWN | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 0},
         {IDC_RESTORE_HELP, "Button", "ﾍﾙﾌﾟ", 180, 125, 50, 14, kButton, 0},
         {IDC_RESTORE_ABORT, "Button", "処理放棄", 119, 125, 55, 14, kButton, 0},
         {IDC_RESTORE_MANIFEST_NAME, "Static", "Static", 122, 18, 102, 16, kSunken, kEdges},
         {IDC_RESTORE_SOURCE_NAME, "Static", "Static", 39, 82, 69, 10, kText, 0},
         {kNone, "Button", "切断ファイル情報", 7, 65, 106, 58, kGroup, 0},
         {kNone, "Static", "名称", 10, 81, 20, 11, kText, 0},
         {kNone, "Static", "圧縮", 10, 100, 19, 12, kText, 0},
         {IDC_RESTORE_COMPRESSED, "Static", "不明", 39, 100, 63, 12, kText, 0},
         {kNone, "Button", "情報ウインドウ", 116, 65, 114, 58, kGroup, 0},
     }},
    {"QUENLO_VERTION_001", "ﾊﾞｰｼﾞｮﾝ", 187, 101, "ＭＳ Ｐゴシック",
     {
         {IDOK, "Button", "OK", 71, 80, 50, 14, kDefButton, 0},
         {kNone, "Static", "ﾊﾞｰｼﾞｮﾝ情報", 7, 16, 51, 8, kText, 0},
         {IDC_VERSION_PRODUCT, "Static", "１", 69, 15, 107, 9, kText, 0},
         {kNone, "Static", "ｸﾞﾙｰﾌﾟ名", 7, 34, 51, 10, kText, 0},
         {IDC_VERSION_COMPANY, "Static", "1", 69, 34, 111, 10, kText, 0},
         {kNone, "Static", "Copyright", 7, 52, 51, 8, kText, 0},
         {IDC_VERSION_COPYRIGHT, "Static", "漢字", 69, 51, 111, 9, kText, 0},
         {kNone, "Static", nullptr, 7, 67, 173, 8, kNoWrap, 0},  // the contact line, checked apart
     }},
    {"MESSAGE_BOX", "例外発生...", 219, 93, "FixedSys",
     {
         {IDOK, "Button", "OK", 84, 72, 50, 14, kDefButton, 0},
         {IDC_DUMP_TEXT, "Edit", "", 7, 7, 205, 59,
          kChild | ES_MULTILINE | ES_UPPERCASE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL |
              WS_BORDER | WS_TABSTOP,
          0},
     }},
};

class DialogTemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Mapped as a data file, the program's code does not run and its imports are not resolved;
        // the handle serves for reading resources. A failure leaves null, which the tests assert
        // on.
        program_ = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    static void TearDownTestSuite() {
        if (program_) FreeLibrary(program_);
    }

    // The Japanese template `name`, parsed; fails the test when it is missing.
    static bool Load(const char* name, Template* out) {
        // The type comes before the name here, the reverse of FindResourceA. The language id works
        // out as 0x0411.
        HRSRC found = FindResourceExA(program_, RT_DIALOG, name, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        if (!found) return false;
        const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(program_, found)));
        // The bytes belong to the loaded module, but Read copies what it keeps, so the Template
        // does not depend on them afterwards.
        return data && TemplateReader(data).Read(out);
    }

    static HMODULE program_;
};
HMODULE DialogTemplateTest::program_ = nullptr;

TEST_F(DialogTemplateTest, EveryTemplateHoldsItsTable) {
    ASSERT_NE(nullptr, program_) << ProgramPath() << " error " << GetLastError();
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        // Fresh for each dialog, because Read appends to items, and zeroed so that a template
        // without a font block compares as point size 0.
        Template got = {};
        ASSERT_TRUE(Load(dialog.name, &got)) << "no Japanese DIALOGEX of that name";
        EXPECT_EQ(ToUtf8(dialog.caption), ToUtf8(got.caption));
        EXPECT_EQ(0, got.x);
        EXPECT_EQ(0, got.y);
        EXPECT_EQ(dialog.cx, got.cx);
        EXPECT_EQ(dialog.cy, got.cy);
        // The whole word is compared, 0x80C800C0, so an extra bit fails as surely as a missing
        // one.
        EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT), got.style)
            << std::hex << got.style;
        EXPECT_EQ(0u, got.exStyle);
        EXPECT_EQ(9, got.pointSize);
        EXPECT_EQ(ToUtf8(dialog.typeface), ToUtf8(got.typeface));
        // An ASSERT, because the loop uses one index for both lists.
        ASSERT_EQ(dialog.items.size(), got.items.size());
        for (size_t i = 0; i < got.items.size(); ++i) {
            const Expected& want = dialog.items[i];
            const Item& item = got.items[i];
            SCOPED_TRACE("control #" + std::to_string(i) + " " + ToUtf8(item.text));
            EXPECT_EQ(want.id, item.id & 0xFFFF);
            // Window class names ignore case, so "BUTTON" would match "Button".
            EXPECT_EQ(0, lstrcmpiA(want.className, item.className.c_str())) << item.className;
            if (want.text) {
                EXPECT_EQ(ToUtf8(want.text), ToUtf8(item.text));
            }
            EXPECT_EQ(want.x, item.x);
            EXPECT_EQ(want.y, item.y);
            EXPECT_EQ(want.cx, item.cx);
            EXPECT_EQ(want.cy, item.cy);
            EXPECT_EQ(want.style, item.style) << std::hex << "want " << want.style << " got " << item.style;
            EXPECT_EQ(want.exStyle, item.exStyle) << std::hex << item.exStyle;
        }
    }
}

TEST_F(DialogTemplateTest, TheContactLineFollowsItsLabel) {
    ASSERT_NE(nullptr, program_);
    Template got = {};
    ASSERT_TRUE(Load("QUENLO_VERTION_001", &got));
    // Makes index 7, the row whose text the table leaves null, valid to read.
    ASSERT_EQ(8u, got.items.size());
    const std::string line = got.items[7].text;
    const std::string label = "MailAdress        :";
    ASSERT_EQ(label, line.substr(0, label.size()));
    // The search starts behind the label, so the sign has to be in the value. The address itself
    // is not fixed here.
    EXPECT_NE(std::string::npos, line.find('@', label.size())) << line;
}

}  // namespace
