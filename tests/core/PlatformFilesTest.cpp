// The file services of the platform back end on real files: moving refuses
// an existing target, a replacing move replaces it, deleting and existence,
// and names in code page 932.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Platform.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/TestText.h"

namespace {

Platform& System() {
    return SystemPlatform();
}

}  // namespace

TEST(RenameFile, MovesOnlyOntoAFreeName) {
    struct Case {
        const char* what;
        bool sourceExists;
        bool targetExists;
        bool result;
        const char* sourceAfter;  // nullptr: gone
        const char* targetAfter;
    };
    const Case cases[] = {
        {"free target", true, false, true, nullptr, "source"},
        {"existing target is refused", true, true, false, "source", "target"},
        {"missing source", false, false, false, nullptr, nullptr},
        {"missing source, existing target", false, true, false, nullptr, "target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive scratch;
        if (c.sourceExists) scratch.Write("FROM.DAT", "source");
        if (c.targetExists) scratch.Write("TO.DAT", "target");
        EXPECT_EQ(c.result, System().RenameFile(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
        EXPECT_EQ(c.sourceAfter != nullptr, scratch.Exists("FROM.DAT"));
        if (c.sourceAfter) {
            EXPECT_EQ(c.sourceAfter, scratch.Read("FROM.DAT"));
        }
        EXPECT_EQ(c.targetAfter != nullptr, scratch.Exists("TO.DAT"));
        if (c.targetAfter) {
            EXPECT_EQ(c.targetAfter, scratch.Read("TO.DAT"));
        }
    }
}

TEST(MoveReplacing, ReplacesAnExistingTarget) {
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "existing target" : "free target");
        ScratchDrive scratch;
        scratch.Write("FROM.DAT", "new content");
        if (targetExists) scratch.Write("TO.DAT", "old");
        EXPECT_TRUE(System().MoveReplacing(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
        EXPECT_FALSE(scratch.Exists("FROM.DAT"));
        EXPECT_EQ("new content", scratch.Read("TO.DAT"));
        EXPECT_EQ(1u, scratch.List().size());
    }
}

TEST(MoveReplacing, MissingSourceKeepsTheTarget) {
    ScratchDrive scratch;
    scratch.Write("TO.DAT", "old");
    EXPECT_FALSE(System().MoveReplacing(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
    EXPECT_EQ("old", scratch.Read("TO.DAT"));
}

TEST(RemoveFile, DeletesAndReportsMissingFiles) {
    ScratchDrive scratch;
    scratch.Write("A.DAT", "a");
    EXPECT_TRUE(System().FileExists(scratch.Path("A.DAT").c_str()));
    EXPECT_TRUE(System().RemoveFile(scratch.Path("A.DAT").c_str()));
    EXPECT_FALSE(System().FileExists(scratch.Path("A.DAT").c_str()));
    EXPECT_FALSE(System().RemoveFile(scratch.Path("A.DAT").c_str()));
}

TEST(OpenStream, DoubleByteNamesReachTheFileSystem) {
    // 表 and ソ end in 0x5C: their names must not be cut at that byte.
    ScratchDrive scratch;
    for (const char* name : {"表.TXT", "ソフト.DAT", "ﾌｧｲﾙ構成情報.MKD"}) {
        SCOPED_TRACE(ToUtf8(name));
        FILE* file = System().OpenStream(scratch.Path(name).c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs("x", file);
        std::fclose(file);
        EXPECT_TRUE(scratch.Exists(name));
        EXPECT_EQ("x", scratch.Read(name));
    }
    EXPECT_EQ(3u, scratch.List().size());
}
