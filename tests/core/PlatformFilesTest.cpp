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
        // A new drive for each case: with a shared one, the TO.DAT moved there by the first case
        // would still be present in "missing source", which expects no target.
        ScratchDrive scratch;
        if (c.sourceExists) scratch.Write("FROM.DAT", "source");
        if (c.targetExists) scratch.Write("TO.DAT", "target");
        EXPECT_EQ(c.result, System().RenameFile(scratch.Path("FROM.DAT").c_str(), scratch.Path("TO.DAT").c_str()));
        EXPECT_EQ(c.sourceAfter != nullptr, scratch.Exists("FROM.DAT"));
        // The guard also keeps a null pointer out of the comparison with the text read, which
        // would be undefined.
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
        // TO.DAT has to be the only entry, so a backup or temporary name left behind by the
        // replacement fails here.
        EXPECT_EQ(1u, scratch.List().size());
    }
}

// FROM.DAT is never written. A replacing move that deleted the target first and looked for the
// source afterwards would lose "old".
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
    // The second removal of the same name must return false: a file that is already gone counts as
    // a failure, not as done.
    EXPECT_FALSE(System().RemoveFile(scratch.Path("A.DAT").c_str()));
}

TEST(OpenStream, DoubleByteNamesReachTheFileSystem) {
    // 表 and ソ end in 0x5C: their names must not be cut at that byte.
    ScratchDrive scratch;
    for (const char* name : {"表.TXT", "ソフト.DAT", "ﾌｧｲﾙ構成情報.MKD"}) {
        SCOPED_TRACE(ToUtf8(name));
        // The path is passed on as code page 932 bytes; only the trace is turned into UTF-8 to be
        // readable.
        FILE* file = System().OpenStream(scratch.Path(name).c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs("x", file);
        std::fclose(file);
        EXPECT_TRUE(scratch.Exists(name));
        EXPECT_EQ("x", scratch.Read(name));
    }
    // Three names, three entries: a name cut or converted wrongly would show up as a stray or
    // missing entry.
    EXPECT_EQ(3u, scratch.List().size());
}

TEST(OpenStream, ExclusiveCreationNeverTakesAName) {
    struct Case {
        const char* what;
        bool fileThere;
        bool directoryThere;
        bool opens;
    };
    const Case cases[] = {
        {"free name", false, false, true},
        {"a file holds the name", true, false, false},
        {"a directory holds the name", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive scratch;
        if (c.fileThere) scratch.Write("WORK.$$$", "the user's");
        if (c.directoryThere) scratch.MakeDirectory("WORK.$$$");
        // The "x" in the mode asks for exclusive creation: the open succeeds only if it creates
        // the file itself, so a name held by a file or a directory gives nullptr.
        FILE* file = System().OpenStream(scratch.Path("WORK.$$$").c_str(), "wbx");
        EXPECT_EQ(c.opens, file != nullptr);
        if (file) {
            std::fputs("new", file);
            EXPECT_EQ(0, std::fclose(file));
            EXPECT_EQ("new", scratch.Read("WORK.$$$"));
        }
        // Checked although no stream was returned: an open that truncated the file before noticing
        // that it existed would leave it empty.
        if (c.fileThere) {
            EXPECT_EQ("the user's", scratch.Read("WORK.$$$"));
        }
    }
}

// On POSIX systems a plain fopen for reading can succeed on a directory and fail only at the first
// read, so "rb" needs a check of its own; the writing modes are refused by the system.
TEST(OpenStream, ADirectoryIsNeverOpened) {
    ScratchDrive scratch;
    scratch.MakeDirectory("PIECE-000.DAT");
    for (const char* mode : {"rb", "wb", "ab", "r+b"}) {
        SCOPED_TRACE(mode);
        FILE* file = System().OpenStream(scratch.Path("PIECE-000.DAT").c_str(), mode);
        EXPECT_EQ(nullptr, file);
        if (file) std::fclose(file);
    }
}

TEST(ExaminePath, TellsFilesDirectoriesAndMissingNamesApart) {
    ScratchDrive scratch;
    scratch.Write("FILE.DAT", "x");
    scratch.MakeDirectory("DIR");
    struct Case {
        const char* name;
        PathKind kind;
    };
    // The last two cases fail for different reasons in the system (on POSIX, ENOENT and ENOTDIR),
    // yet both have to come back as Missing.
    const Case cases[] = {
        {"FILE.DAT", PathKind::File},
        {"DIR", PathKind::Directory},
        {"MISSING.DAT", PathKind::Missing},
        {"NODIR\\MISSING.DAT", PathKind::Missing},  // a missing directory on the way
        {"FILE.DAT\\BELOW", PathKind::Missing},     // a file on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, System().ExaminePath(scratch.Path(c.name).c_str()));
    }
}

TEST(JobFolder, EachJobGetsANewFolderOfItsOwnThatIsRemovedWithItsFiles) {
    char first[300] = {}, second[300] = {}, temp[300] = {};
    ASSERT_TRUE(System().TempDirectory(temp, sizeof temp));
    ASSERT_TRUE(System().CreateJobFolder(first, sizeof first));
    ASSERT_TRUE(System().CreateJobFolder(second, sizeof second));
    EXPECT_STRNE(first, second);
    for (const char* folder : {first, second}) {
        SCOPED_TRACE(folder);
        std::string path = folder;
        // Position 0 means that the folder's path begins with the temporary directory's text; find
        // would give another value for a match further in.
        EXPECT_EQ(0u, path.find(temp)) << "inside the temporary directory";
        // The closing backslash is part of the result, so that a file name can be appended
        // directly, as is done with COMPRESS.$$$ below.
        EXPECT_EQ('\\', path.back());
        EXPECT_EQ(PathKind::Directory, System().ExaminePath(path.substr(0, path.size() - 1).c_str()));
    }
    // Work files under their usual names, in both at once.
    for (const char* folder : {first, second}) {
        // Exclusive creation of the same name succeeds twice only if the two folders are really
        // separate.
        FILE* file = System().OpenStream((std::string(folder) + "COMPRESS.$$$").c_str(), "wbx");
        ASSERT_NE(nullptr, file);
        std::fputs(folder, file);
        std::fclose(file);
    }
    // The folder still holds COMPRESS.$$$ here, so removal has to delete the contents first, and
    // must leave the second job's file alone.
    EXPECT_TRUE(System().RemoveJobFolder(first));
    EXPECT_EQ(PathKind::Missing, System().ExaminePath((std::string(first) + "COMPRESS.$$$").c_str()));
    EXPECT_EQ(PathKind::File, System().ExaminePath((std::string(second) + "COMPRESS.$$$").c_str()));
    EXPECT_TRUE(System().RemoveJobFolder(second));
    EXPECT_FALSE(System().RemoveJobFolder(second));
}

TEST(SameFile, OneFileUnderTwoNamesIsTheSame) {
    ScratchDrive scratch;
    scratch.Write("A.MKD", "a");
    scratch.Write("B.MKD", "a");
    // DIR has to exist for the second case: on POSIX, "DIR/.." resolves only through a real
    // directory.
    scratch.MakeDirectory("DIR");
    struct Case {
        const char* a;
        const char* b;
        Sameness result;
    };
    // Identity counts, not spelling or content: two equal names are still Different when no file
    // is behind them.
    const Case cases[] = {
        {"A.MKD", "A.MKD", Sameness::Same},
        {"A.MKD", "DIR\\..\\A.MKD", Sameness::Same},
        {"A.MKD", "B.MKD", Sameness::Different},  // same bytes, another file
        {"A.MKD", "MISSING.MKD", Sameness::Different},
        {"MISSING.MKD", "MISSING.MKD", Sameness::Different},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(c.result, System().SameFile(scratch.Path(c.a).c_str(), scratch.Path(c.b).c_str()));
    }
}

TEST(JobFolder, AFolderThatDoesNotFitIsNotCreated) {
    // Four bytes take a drive root such as "C:\" and its terminator, but no folder name after it.
    char tiny[4] = {};
    EXPECT_FALSE(System().CreateJobFolder(tiny, sizeof tiny));
}

TEST(PlaceOf, PathsInsideAndOutsideAFolder) {
    ScratchDrive scratch;
    scratch.MakeDirectory("SET");
    scratch.Write("SET\\PIECE.DAT", "p");
    scratch.MakeDirectory("SET\\A.B");
    const std::string folder = scratch.Path("SET\\");
    struct Case {
        const char* name;
        PathPlace place;
    };
    // Comparing text alone would fail here: "SET\..\OTHER.DAT" begins with the folder's path and
    // still lies outside it.
    const Case cases[] = {
        {"SET\\PIECE.DAT", PathPlace::Inside},
        {"SET\\NEW.DAT", PathPlace::Inside},  // not there yet: judged by its directory
        {"SET\\A.B\\FILE.TXT", PathPlace::Inside},
        {"OTHER.DAT", PathPlace::Outside},
        {"SET\\..\\OTHER.DAT", PathPlace::Outside},
        {"SETX\\FILE.DAT", PathPlace::Outside},  // a name that begins like the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.place, System().PlaceOf(scratch.Path(c.name).c_str(), folder.c_str()));
    }
}
