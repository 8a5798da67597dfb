// The set check: each piece of a manifest looked up and measured in a
// directory, the shape of the set (all pieces but the last of one length),
// the total against field 2, and the first piece that breaks the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manifest/SetCheck.h"
#include "tests/support/ScratchDrive.h"
#include "tests/support/ScriptedPlatform.h"

namespace {

constexpr int kNoFile = -1;       // the piece is not written
constexpr int kRefusedOpen = -2;  // the piece is written, but opening it fails

using S = PieceState;

struct Case {
    const char* what;
    std::vector<int> lengths;  // one piece a length, P-000.DAT onwards
    uint64_t stored;           // field 2
    std::vector<PieceState> states;
    int firstProblem;
    bool allFound;
    bool lengthsMatch;
};

std::string PieceName(size_t i) {
    return "P-00" + std::to_string(i) + ".DAT";
}

}  // namespace

TEST(CheckSet, StatesTotalsAndFirstProblem) {
    const Case cases[] = {
        {"complete", {100, 100, 30}, 230, {S::Present, S::Present, S::Present}, -1, true, true},
        {"one full piece", {100}, 100, {S::Present}, -1, true, true},
        {"last as long as the others", {100, 100}, 200, {S::Present, S::Present}, -1, true, true},
        {"missing piece", {100, kNoFile, 30}, 230, {S::Present, S::Missing, S::Present}, 1, false, false},
        {"cut-short piece before the last", {100, 60, 30}, 230, {S::Present, S::Short, S::Present}, 1, true, false},
        {"cut-short first piece", {60, 100, 30}, 230, {S::Short, S::Present, S::Present}, 0, true, false},
        // The pieces add up, but the set is out of shape: the restore would
        // give back the right length of the wrong bytes.
        {"pieces that add up out of shape", {100, 70, 60}, 230, {S::Present, S::Short, S::Present}, 1, true, true},
        {"last piece cut short", {100, 100, 20}, 230, {S::Present, S::Present, S::Short}, 2, true, false},
        {"last piece too long for field 2", {100, 100, 40}, 230, {S::Present, S::Present, S::Long}, 2, true, false},
        {"last piece longer than a piece", {100, 100, 130}, 330, {S::Present, S::Present, S::Long}, 2, true, true},
        {"single piece cut short", {20}, 30, {S::Short}, 0, true, false},
        {"empty piece", {0}, 0, {S::Short}, 0, true, true},
        // Nothing before the last was measured: the last is not called long.
        {"only the last piece there", {kNoFile, 30}, 130, {S::Missing, S::Present}, 0, false, false},
        {"piece that cannot be opened", {100, kRefusedOpen, 30}, 230, {S::Present, S::Unreadable, S::Present}, 1,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDrive scratch;
        ScriptedPlatform platform;
        std::string refused;
        ManifestContents contents = {"P", c.stored, 0, {}};
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            contents.pieceNames.push_back(PieceName(i));
            if (c.lengths[i] == kNoFile) continue;
            scratch.Write(PieceName(i), std::string(c.lengths[i] > 0 ? c.lengths[i] : 0, 'x'));
            if (c.lengths[i] == kRefusedOpen) refused = scratch.Path(PieceName(i));
        }
        platform.allowOpen = [&](const char* path, const char*) { return refused != path; };

        SetCheck check = CheckSet(contents, scratch.Root().c_str(), platform);
        ASSERT_EQ(c.states.size(), check.pieces.size());
        uint64_t total = 0;
        for (size_t i = 0; i < c.states.size(); ++i) {
            SCOPED_TRACE(PieceName(i));
            EXPECT_EQ(static_cast<int>(c.states[i]), static_cast<int>(check.pieces[i].state));
            EXPECT_EQ(scratch.Path(PieceName(i)), check.pieces[i].path);
            int64_t want = c.lengths[i] > 0 ? c.lengths[i] : 0;
            EXPECT_EQ(want, check.pieces[i].length);
            total += static_cast<uint64_t>(want);
        }
        EXPECT_EQ(total, check.total);
        EXPECT_EQ(c.firstProblem, check.firstProblem);
        EXPECT_EQ(c.allFound, check.allFound);
        EXPECT_EQ(c.lengthsMatch, check.lengthsMatch);
    }
}

// A name that leaves the directory is never looked up, not even when a file
// of that name lies where it points.
TEST(CheckSet, NamesOutsideTheDirectoryAreNotLookedUp) {
    ScratchDrive scratch;
    scratch.Write("P-000.DAT", std::string(10, 'x'));
    ScriptedPlatform platform;
    std::vector<std::string> opened;
    platform.allowOpen = [&](const char* path, const char*) {
        opened.push_back(path);
        return true;
    };
    const std::string absolute = scratch.Path("P-000.DAT");
    ManifestContents contents = {"P", 20, 0, {"..\\P-000.DAT", absolute, "P-000.DAT"}};
    SetCheck check = CheckSet(contents, scratch.Root().c_str(), platform);
    ASSERT_EQ(3u, check.pieces.size());
    EXPECT_EQ(static_cast<int>(S::Outside), static_cast<int>(check.pieces[0].state));
    EXPECT_EQ(static_cast<int>(S::Outside), static_cast<int>(check.pieces[1].state));
    EXPECT_EQ(static_cast<int>(S::Present), static_cast<int>(check.pieces[2].state));
    EXPECT_EQ(std::vector<std::string>{absolute}, opened);
    EXPECT_EQ(0, check.firstProblem);
    EXPECT_FALSE(check.allFound);
    EXPECT_EQ(10u, check.total);
}

// Each piece is measured in the first directory that holds it, as a restore
// that looks in several folders joins it from there.
TEST(CheckSet, SeveralDirectoriesInOrder) {
    ScratchDrive first('Q'), second('R');
    first.Write("P-000.DAT", std::string(100, 'x'));
    second.Write("P-000.DAT", std::string(7, 'y'));  // never reached: the first directory holds it
    second.Write("P-001.DAT", std::string(100, 'x'));
    ScriptedPlatform platform;
    ManifestContents contents = {"P", 230, 0, {"P-000.DAT", "P-001.DAT", "P-002.DAT"}};
    SetCheck check = CheckSet(contents, {first.Root(), second.Root()}, platform);
    ASSERT_EQ(3u, check.pieces.size());
    EXPECT_EQ(first.Path("P-000.DAT"), check.pieces[0].path);
    EXPECT_EQ(100, check.pieces[0].length);
    EXPECT_EQ(second.Path("P-001.DAT"), check.pieces[1].path);
    EXPECT_EQ(100, check.pieces[1].length);
    // A piece held by none is reported where it was looked for first.
    EXPECT_EQ(static_cast<int>(S::Missing), static_cast<int>(check.pieces[2].state));
    EXPECT_EQ(first.Path("P-002.DAT"), check.pieces[2].path);
    EXPECT_EQ(2, check.firstProblem);
    EXPECT_EQ(200u, check.total);
    EXPECT_FALSE(check.allFound);
}
