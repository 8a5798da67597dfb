// Piece lookup of the restore job.
#include "restore/PieceLocator.h"

#include <algorithm>

#include "core/SetPaths.h"
#include "core/FileCheckTexts.h"
#include "core/JobFolder.h"
#include "platform/Platform.h"
#include "restore/RestoreTexts.h"

namespace {

// The last byte may be the second byte of a double-byte character (0x5C):
// only a folder whose file-name part is empty ends with a backslash.
std::string WithBackslash(std::string folder) {
    if (!folder.empty() && !FileNameOf(folder.c_str()).empty()) folder += '\\';
    return folder;
}

}  // namespace

PieceLocator::PieceLocator(Platform& platform, const char* manifestPath, const std::vector<std::string>& pieceFolders,
                           PieceQuestion* question)
    : platform_(platform), question_(question) {
    folders_.push_back(FolderOf(manifestPath));
    std::string earlier = EarlierRuleFolder(manifestPath);
    if (!earlier.empty() && earlier != folders_.front()) {
        earlierFolder_ = earlier;
        folders_.push_back(earlier);
    }
    for (const std::string& folder : pieceFolders) AddFolder(folder);
}

void PieceLocator::AddFolder(std::string folder) {
    folder = WithBackslash(std::move(folder));
    if (folder.empty() || std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) return;
    folders_.push_back(folder);
}

bool PieceLocator::WrittenTheEarlierWay(const char* firstPiece) const {
    if (earlierFolder_.empty()) return false;
    return !platform_.FileExists((ManifestFolder() + firstPiece).c_str()) &&
           platform_.FileExists((earlierFolder_ + firstPiece).c_str());
}

std::string PieceLocator::RestoreFolder(const char* firstPiece) const {
    return WrittenTheEarlierWay(firstPiece) ? earlierFolder_ : ManifestFolder();
}

FILE* PieceLocator::Open(const char* pieceName, std::string* folder) {
    refusal_ = nullptr;
    for (;;) {
        for (const std::string& place : folders_) {
            *folder = place;
            if (FILE* piece = OpenIn(place, pieceName)) return piece;
        }
        *folder = ManifestFolder();
        if (!AsksForMissingPieces()) {
            TellMissing(pieceName);
            return nullptr;
        }
        std::string named;
        if (!question_->AskForPiece(pieceName, &named)) return nullptr;
        if (!named.empty()) AddFolder(named);
    }
}

// Only a regular file inside its folder, links followed, is opened: a FIFO
// never makes the job wait, and no name leads it out of the folder.
FILE* PieceLocator::OpenIn(const std::string& folder, const char* pieceName) {
    std::string path = folder + pieceName;
    PathKind kind = platform_.ExaminePath(path.c_str());
    if (kind == PathKind::Missing) return nullptr;
    if (const char* problem = KindProblemText(kind)) {
        refusal_ = problem;
        return nullptr;
    }
    switch (platform_.PlaceOf(path.c_str(), folder.c_str())) {
    case PathPlace::Inside: break;
    case PathPlace::Outside: refusal_ = RestoreText::kOutsideFolder; return nullptr;
    case PathPlace::Unknown: refusal_ = kCannotCheck; return nullptr;
    }
    return platform_.OpenStream(path.c_str(), "rb");
}
