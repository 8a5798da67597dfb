// Piece lookup on real files: the folders in their order (beside the
// manifest, the folder of the earlier path rule, the named ones), the
// question when a piece is in none of them, and the folder a set is restored
// into when it was written by an earlier version.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "restore/PieceLocator.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/TestText.h"

namespace {

constexpr char kPiece[] = "FILE.BIN-000.DAT";

// Answers the question from a script, one step per question; gives up when
// the script is done.
class ScriptedQuestion : public PieceQuestion {
public:
    std::vector<std::function<bool(std::string* folder)>> steps;
    std::vector<std::string> asked;
    std::vector<std::string> told;  // pieces named as missing
    bool canAsk = true;

    bool CanAsk() const override { return canAsk; }
    void TellMissing(const char* pieceName) override { told.push_back(pieceName); }
    bool AskForPiece(const char* pieceName, std::string* folder) override {
        asked.push_back(pieceName);
        if (asked.size() > steps.size()) return false;
        return steps[asked.size() - 1](folder);
    }
};

class PieceLocatorTest : public ::testing::Test {
public:  // the scripts of the question place pieces too
    // The manifest lies in a folder with a '.': the earlier rule named its parent.
    ScratchDrive set{'Q'}, disk1{'R'}, disk2{'P'};
    std::string manifest;

    void SetUp() override {
        std::filesystem::create_directory(set.HostPath("sets.v2"));
        manifest = set.Path("sets.v2\\SET.MKD");
    }

    // The folders of the lookup by name.
    std::map<std::string, std::string> Folders() const {
        return {{"manifest", set.Path("sets.v2\\")},
                {"earlier", set.Root()},
                {"disk1", disk1.Root()},
                {"disk2", disk2.Root()}};
    }

    // Puts a piece whose content names its folder into `folder`.
    void Place(const std::string& folder, const char* name = kPiece) {
        std::string host = folder == "manifest" ? set.HostPath(std::string("sets.v2\\") + name)
                           : folder == "earlier" ? set.HostPath(name)
                           : folder == "disk1"   ? disk1.HostPath(name)
                                                 : disk2.HostPath(name);
        FILE* file = std::fopen(host.c_str(), "wb");
        ASSERT_NE(nullptr, file) << host;
        std::fputs(folder.c_str(), file);
        std::fclose(file);
    }

    // Opens `name` and says from which folder it came ("" when missing).
    static std::string OpenedFrom(PieceLocator& locator, const char* name, std::string* folder) {
        FILE* piece = locator.Open(name, folder);
        if (!piece) return "";
        char content[32] = {};
        size_t got = std::fread(content, 1, sizeof content - 1, piece);
        std::fclose(piece);
        return std::string(content, got);
    }
};

TEST_F(PieceLocatorTest, LooksBesideTheManifestThenInTheEarlierFolderThenInTheNamedOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> holders;  // folders holding the piece
        const char* found;                 // where it is taken from, "" when missing
    };
    const Case cases[] = {
        {"beside the manifest", {"manifest"}, "manifest"},
        {"beside the manifest wins over every other", {"disk2", "earlier", "manifest"}, "manifest"},
        {"a set written the earlier way", {"earlier"}, "earlier"},
        {"the earlier folder before the named ones", {"disk1", "earlier"}, "earlier"},
        {"the named folders in their order", {"disk2", "disk1"}, "disk1"},
        {"the last named folder", {"disk2"}, "disk2"},
        {"nowhere", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, folder] : Folders()) SystemPlatform().RemoveFile((folder + kPiece).c_str());
        for (const std::string& holder : c.holders) Place(holder);
        PieceLocator locator(SystemPlatform(), manifest.c_str(), {disk1.Root(), disk2.Root()}, nullptr);
        EXPECT_EQ((std::vector<std::string>{set.Path("sets.v2\\"), set.Root(), disk1.Root(), disk2.Root()}),
                  locator.Folders());
        std::string path;
        EXPECT_EQ(c.found, OpenedFrom(locator, kPiece, &path));
        // A missing piece is named by its place beside the manifest.
        std::string where = c.found[0] ? Folders()[c.found] : Folders()["manifest"];
        EXPECT_EQ(ToUtf8(where), ToUtf8(path));
    }
}

// The folders of the front end are taken as given, with a backslash added;
// none is listed twice, and a manifest folder without a '.' has no earlier one.
TEST_F(PieceLocatorTest, FoldersAreListedOnce) {
    PieceLocator locator(SystemPlatform(), set.Path("SET.MKD").c_str(),
                         {disk1.Root().substr(0, disk1.Root().size() - 1), disk1.Root(), set.Root(), "C:\\表"}, nullptr);
    // 表 ends with the byte 0x5C, which is no backslash: one is added.
    EXPECT_EQ((std::vector<std::string>{set.Root(), disk1.Root(), "C:\\表\\"}), locator.Folders());
    PieceLocator noDot(SystemPlatform(), set.Path("SET").c_str(), {}, nullptr);
    EXPECT_EQ((std::vector<std::string>{set.Root()}), noDot.Folders());
}

TEST_F(PieceLocatorTest, AQuestionIsAskedUntilThePieceIsFoundOrTheAnswerGivesUp) {
    struct Case {
        const char* what;
        std::function<void(PieceLocatorTest&, ScriptedQuestion&)> script;
        const char* found;
        size_t questions;
    };
    const Case cases[] = {
        {"the disk is exchanged, then Enter",
         [](PieceLocatorTest& t, ScriptedQuestion& q) {
             q.steps = {[&t](std::string*) {
                 t.Place("manifest");
                 return true;
             }};
         },
         "manifest", 1},
        {"Enter before the disk is in, then again after",
         [](PieceLocatorTest& t, ScriptedQuestion& q) {
             q.steps = {[](std::string*) { return true; },
                        [&t](std::string*) {
                            t.Place("disk2");
                            return true;
                        }};
         },
         "disk2", 2},
        {"a folder is named",
         [](PieceLocatorTest& t, ScriptedQuestion& q) {
             t.Place("disk1");
             q.steps = {[&t](std::string* folder) {
                 *folder = t.disk1.Root();
                 return true;
             }};
         },
         "disk1", 1},
        {"q", [](PieceLocatorTest&, ScriptedQuestion&) {}, "", 1},
        // Without a terminal: missing at once, and named.
        {"nobody can answer", [](PieceLocatorTest&, ScriptedQuestion& q) { q.canAsk = false; }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, folder] : Folders()) SystemPlatform().RemoveFile((folder + kPiece).c_str());
        ScriptedQuestion question;
        c.script(*this, question);
        // disk1 is not among the folders until it is named.
        PieceLocator locator(SystemPlatform(), manifest.c_str(), {disk2.Root()}, &question);
        std::string path;
        EXPECT_EQ(c.found, OpenedFrom(locator, kPiece, &path));
        EXPECT_EQ(c.questions, question.asked.size());
        EXPECT_EQ(std::vector<std::string>(c.questions, kPiece), question.asked) << "the question names the piece";
        EXPECT_EQ(question.canAsk ? std::vector<std::string>{} : std::vector<std::string>{kPiece}, question.told);
    }
}

// A folder named at the question stays among the places for the next pieces.
TEST_F(PieceLocatorTest, ANamedFolderIsSearchedForTheNextPieces) {
    ScriptedQuestion question;
    question.steps = {[this](std::string* folder) {
        *folder = disk1.Root();
        return true;
    }};
    Place("disk1", "FILE.BIN-000.DAT");
    Place("disk1", "FILE.BIN-001.DAT");
    PieceLocator locator(SystemPlatform(), manifest.c_str(), {}, &question);
    std::string path;
    EXPECT_EQ("disk1", OpenedFrom(locator, "FILE.BIN-000.DAT", &path));
    EXPECT_EQ("disk1", OpenedFrom(locator, "FILE.BIN-001.DAT", &path));
    EXPECT_EQ(1u, question.asked.size());
    EXPECT_EQ(disk1.Root(), path);
}

// Sets written before restore where they always did: a set whose first
// piece lies only in the folder of the earlier rule is restored there; every
// other set beside its manifest.
TEST_F(PieceLocatorTest, RestoreFolderFollowsWhereTheFirstPieceLies) {
    struct Case {
        const char* what;
        std::vector<std::string> holders;
        const char* folder;
    };
    const Case cases[] = {
        {"beside the manifest", {"manifest"}, "manifest"},
        {"beside the manifest and in the earlier folder", {"manifest", "earlier"}, "manifest"},
        {"only in the earlier folder", {"earlier"}, "earlier"},
        {"nowhere yet (on a disk to come)", {}, "manifest"},
        {"only in a named folder", {"disk1"}, "manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, folder] : Folders()) SystemPlatform().RemoveFile((folder + kPiece).c_str());
        for (const std::string& holder : c.holders) Place(holder);
        PieceLocator locator(SystemPlatform(), manifest.c_str(), {disk1.Root()}, nullptr);
        EXPECT_EQ(ToUtf8(Folders()[c.folder]), ToUtf8(locator.RestoreFolder(kPiece)));
    }
}

}  // namespace
