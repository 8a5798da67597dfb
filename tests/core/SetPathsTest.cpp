// Set paths as a table: the name a new set takes from its source, the folder
// beside a manifest, and the folder of the earlier rule (code page 932 names
// included).
#include <gtest/gtest.h>

#include <string>

#include "core/SetPaths.h"
#include "tests/support/TestText.h"

TEST(SetPaths, NameAndFoldersOfAPath) {
    struct Case {
        const char* path;
        const char* name;     // FileNameOf
        const char* folder;   // FolderOf
        const char* earlier;  // EarlierRuleFolder
    };
    const Case cases[] = {
        {"C:\\DATA\\MOVIE.MPG", "MOVIE.MPG", "C:\\DATA\\", "C:\\DATA\\"},
        // A '.' in a folder: the earlier rule named the set "data.v2\FILE.BIN".
        {"C:\\data.v2\\FILE.BIN", "FILE.BIN", "C:\\data.v2\\", "C:\\"},
        {"C:\\Users\\taro.yamada\\Desktop\\SET.MKD", "SET.MKD", "C:\\Users\\taro.yamada\\Desktop\\", "C:\\Users\\"},
        {"C:\\DIR\\ARCHIVE.TAR.GZ", "ARCHIVE.TAR.GZ", "C:\\DIR\\", "C:\\DIR\\"},
        {"C:\\DIR\\NOEXT", "NOEXT", "C:\\DIR\\", ""},
        {"A:\\SET.MKD", "SET.MKD", "A:\\", "A:\\"},
        // ソ is 0x83 0x5C and 表 0x95 0x5C: their second bytes are no backslash.
        {"C:\\ソフト.v2\\表", "表", "C:\\ソフト.v2\\", "C:\\"},
        {"C:\\DATA\\表.TXT", "表.TXT", "C:\\DATA\\", "C:\\DATA\\"},
        {"C:\\ﾃﾞｰﾀ\\ﾌｧｲﾙ.TXT", "ﾌｧｲﾙ.TXT", "C:\\ﾃﾞｰﾀ\\", "C:\\ﾃﾞｰﾀ\\"},
        {"FILE.TXT", "FILE.TXT", "", ""},
        {"C:\\DIR\\", "", "C:\\DIR\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        EXPECT_EQ(ToUtf8(c.name), ToUtf8(FileNameOf(c.path)));
        EXPECT_EQ(ToUtf8(c.folder), ToUtf8(FolderOf(c.path)));
        EXPECT_EQ(ToUtf8(c.earlier), ToUtf8(EarlierRuleFolder(c.path)));
    }
}
