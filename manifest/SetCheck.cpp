// Set check: the pieces of a manifest, present and measured.
#include "manifest/SetCheck.h"

#include <algorithm>
#include <map>
#include <memory>

#include "manifest/NameCheck.h"
#include "platform/FileHandle.h"

namespace {

PieceCheck LookUp(const std::string& name, const std::vector<std::string>& directories, Platform& platform) {
    PieceCheck piece = {directories.empty() ? name : directories.front() + name, PieceState::Present, 0};
    if (!StaysInsideDirectory(name.c_str())) {
        piece.state = PieceState::Outside;
        return piece;
    }
    // The first folder where the name holds anything. What it holds must be a
    // regular file inside that folder, links followed, as a restore requires:
    // a FIFO is never opened, a link out of the folder never followed.
    auto holding = std::find_if(directories.begin(), directories.end(), [&](const std::string& directory) {
        return platform.ExaminePath((directory + name).c_str()) != PathKind::Missing;
    });
    if (holding == directories.end()) {
        piece.state = PieceState::Missing;
        return piece;
    }
    piece.path = *holding + name;
    piece.kind = platform.ExaminePath(piece.path.c_str());
    if (piece.kind != PathKind::File) {
        piece.state = PieceState::Unreadable;
        return piece;
    }
    PathPlace place = platform.PlaceOf(piece.path.c_str(), holding->c_str());
    if (place != PathPlace::Inside) {
        piece.state = place == PathPlace::Outside ? PieceState::Outside : PieceState::Unreadable;
        return piece;
    }
    FilePtr file(platform.OpenStream(piece.path.c_str(), "rb"));
    int64_t length = file ? StreamLength(file.get()) : -1;
    if (length < 0) {
        piece.state = PieceState::Unreadable;
        return piece;
    }
    piece.length = length;
    if (length == 0) piece.state = PieceState::Short;  // an empty piece cannot be read as a block
    return piece;
}

// Marks the pieces whose length breaks the set's shape: all but the last
// piece have one length, the longest of them, and the last is no longer.
void CheckShape(std::vector<PieceCheck>& pieces) {
    if (pieces.size() < 2) return;
    // The set's piece size is the length most pieces before the last share
    // (the longer one of a tie), so that one piece grown or cut short is the
    // one named, not its intact neighbours.
    std::map<int64_t, size_t> counts;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].state == PieceState::Present) ++counts[pieces[i].length];
    }
    int64_t pieceSize = 0;
    size_t most = 0;
    for (const auto& [length, count] : counts) {
        if (count >= most) {
            pieceSize = length;
            most = count;
        }
    }
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].state != PieceState::Present) continue;
        if (pieces[i].length < pieceSize) pieces[i].state = PieceState::Short;
        if (pieces[i].length > pieceSize) pieces[i].state = PieceState::Long;
    }
    // Without a measured piece before it the last one has nothing to be measured against.
    PieceCheck& last = pieces.back();
    if (pieceSize > 0 && last.state == PieceState::Present && last.length > pieceSize) last.state = PieceState::Long;
}

}  // namespace

SetCheck CheckSet(const ManifestContents& contents, const char* directory, Platform& platform) {
    return CheckSet(contents, std::vector<std::string>{directory}, platform);
}

SetCheck CheckSet(const ManifestContents& contents, const std::vector<std::string>& directories, Platform& platform) {
    SetCheck check = {{}, 0, true, false, -1};
    for (const std::string& name : contents.pieceNames) {
        check.pieces.push_back(LookUp(name, directories, platform));
        const PieceCheck& piece = check.pieces.back();
        if (piece.state == PieceState::Missing || piece.state == PieceState::Outside) check.allFound = false;
        check.total += static_cast<uint64_t>(piece.length);
    }
    check.lengthsMatch = check.total == contents.storedLength;
    CheckShape(check.pieces);

    for (size_t i = 0; i < check.pieces.size() && check.firstProblem < 0; ++i) {
        if (check.pieces[i].state != PieceState::Present) check.firstProblem = static_cast<int>(i);
    }
    // Every piece in shape but the total wrong: the end of the set is where it differs.
    if (check.firstProblem < 0 && !check.lengthsMatch && !check.pieces.empty()) {
        check.pieces.back().state = check.total < contents.storedLength ? PieceState::Short : PieceState::Long;
        check.firstProblem = static_cast<int>(check.pieces.size() - 1);
    }
    return check;
}
