// The console's texts: formatted texts matched against their formats, the
// twins' tables checked against each other, and ConsoleText turning an
// engine's text into the user's language with host paths (code page 932
// names whose second byte is a backslash included); the locale rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/ConsoleLanguage.h"
#include "cli/ConsoleText.h"
#include "cli/TextPattern.h"
#include "cli/TextTables.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/TestText.h"

namespace {

using Values = std::vector<std::string>;

TEST(TextPattern, MatchesFormattedTextsAgainstTheirFormats) {
    struct Case {
        const char* format;  // code page 932, retyped
        const char* text;
        bool matches;
        Values values;
    };
    const Case cases[] = {
        {"%s  →  %s移動中...", "W:\\-QUENLO_TMP.000  →  T:\\cmake.bin-000.DAT移動中...", true,
         {"W:\\-QUENLO_TMP.000", "T:\\cmake.bin-000.DAT"}},
        {"残りﾌｧｲﾙ %u / %u...", "残りﾌｧｲﾙ 3 / 12...", true, {"3", "12"}},
        {"Writing... %lu\n圧縮状況... %3u%%", "Writing... 1234\n圧縮状況...   5%", true, {"1234", "5"}},
        {"%s-QUENLO_TMP.%03u", "W:\\-QUENLO_TMP.007", true, {"W:\\", "007"}},
        {"結合ﾌｧｲﾙ%s%s", "結合ﾌｧｲﾙT:\\表.DAT", true, {"", "T:\\表.DAT"}},  // adjacent texts: joined again alike
        {"ﾌｧｲﾙがｵｰﾌﾟﾝできません", "ﾌｧｲﾙがｵｰﾌﾟﾝできません", true, {}},
        {"ﾌｧｲﾙがｵｰﾌﾟﾝできません", "ﾌｧｲﾙがｵｰﾌﾟﾝできません...", false, {}},  // the whole text or nothing
        {"残りﾌｧｲﾙ %u / %u...", "残りﾌｧｲﾙ x / 2...", false, {}},
        {"%lu %s", "-5 T:\\", false, {}},  // unsigned numbers have no sign
        // A %s ends only between whole characters: ソ's second byte is 0x5C,
        // which must not pass for the backslash of the format.
        {"%s\\%s", "ソ\\ソ", true, {"ソ", "ソ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        Values values;
        EXPECT_EQ(c.matches, MatchFormat(c.format, c.text, &values));
        if (c.matches) {
            EXPECT_EQ(c.values, values);
        }
    }
}

TEST(TextPattern, FillsAFormatWithTheValuesFound) {
    auto quoted = [](const std::string& v) { return "<" + v + ">"; };
    EXPECT_EQ("Moving <a> -> <b>...", FillFormat("Moving %s -> %s...", {"a", "b"}, quoted));
    EXPECT_EQ("File 3 of 12, 007,   5% done", FillFormat("File %u of %u, %03u, %3u%% done", {"3", "12", "7", "5"}, quoted));
    EXPECT_EQ(u8"残りﾌｧｲﾙ 1 / 2...", FillFormat("残りﾌｧｲﾙ %u / %u...", {"1", "2"}, quoted));
    EXPECT_EQ("nns", ConversionKinds("%lu of %03u in %s, 100%%"));
}

// Every twin can stand for its text: the same conversions in the same order
// (a mismatch would print the wrong value or none), English in plain ASCII,
// and one English for each Japanese text however many tables hold it.
TEST(TextTables, EveryTwinMatchesItsText) {
    std::map<std::string, std::string> englishOf;
    for (const TextTwinTable& table : AllTextTwins()) {
        for (size_t i = 0; i < table.count; ++i) {
            const TextTwin& twin = table.twins[i];
            SCOPED_TRACE(ToUtf8(twin.japanese));
            EXPECT_EQ(ConversionKinds(twin.japanese), ConversionKinds(twin.english));
            EXPECT_EQ(std::string::npos, ConversionKinds(twin.japanese).find('?'));
            for (const char* c = twin.english; *c; ++c) {
                EXPECT_TRUE(*c == '\n' || (*c >= 0x20 && *c < 0x7F)) << twin.english;
            }
            auto [it, added] = englishOf.emplace(twin.japanese, twin.english);
            if (!added) {
                EXPECT_EQ(it->second, twin.english);
            }
        }
    }
}

TEST(ConsoleText, ShowsTheUsersLanguageAndHostPaths) {
    ScratchDrive temp('W'), target('T');
    const std::string tempDir = temp.HostPath(""), targetDir = target.HostPath("");
    char moving[512];
    std::snprintf(moving, sizeof moving, "%s  →  %s移動中...", "W:\\-QUENLO_TMP.000", "T:\\表ソ\\ソ表.DAT");
    struct Case {
        bool japanese;
        const char* text;
        std::string shown;
    };
    const Case cases[] = {
        {false, moving, "Moving " + tempDir + "-QUENLO_TMP.000 -> " + targetDir + u8"表ソ/ソ表.DAT..."},
        {true, moving, tempDir + u8"-QUENLO_TMP.000  →  " + targetDir + u8"表ソ/ソ表.DAT移動中..."},
        {false, "結合ﾌｧｲﾙT:\\ソ.mpg-000.DAT", "Joining " + targetDir + u8"ソ.mpg-000.DAT"},
        {true, "T:\\表\\ソ.mpg-001.DAT", targetDir + u8"表/ソ.mpg-001.DAT"},  // a path alone
        {false, "ディスクの容量が足りません。\nリトライしますか?1024 T:\\",
         "Not enough room on the disk.\nRetry? (1024 bytes free on " + targetDir + ")"},
        {false, "残りﾌｧｲﾙ 2 / 5...", "File 2 of 5..."},
        // A text of its own, though a format ("%sが見つかりません...") could make it too.
        {false, "ﾌｫﾙﾀﾞが見つかりません...", "No such folder..."},
        {false, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ", "File open error"},
        {true, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ", u8"ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
        {false, "Writing... 77\n圧縮状況...  42%", "Writing... 77\nCompressed...  42%"},
        // An unbound drive is no host path; a text without a twin is only converted.
        {false, "結合ﾌｧｲﾙQ:\\A.DAT", "Joining Q:\\A.DAT"},
        {false, "知らない文", u8"知らない文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        SetConsoleJapanese(c.japanese);
        EXPECT_EQ(c.shown, ConsoleText(c.text));
    }
}

TEST(ConsoleLanguage, TheMessagesCategoryDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool japanese;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, nullptr, false},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", false},  // LC_ALL first
        {"", "ja_JP.eucJP", "en_US.UTF-8", true},    // an empty one counts as unset
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", false},
        {"ja", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(c.japanese, LocaleSaysJapanese(c.lcAll, c.lcMessages, c.lang));
    }
}

}  // namespace
