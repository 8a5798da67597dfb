// Piece lookup of the restore job: the folders a restore looks in for each
// piece, in order, and the question a front end may answer when a piece is
// in none of them.
//
// The folders are: the manifest's own folder; for sets written by earlier
// versions, the folder their rule gave for the manifest's path (when it
// differs); the folders the front end names (quenlo restore --pieces); and
// the folders a user names at the question, in the order they were named.
//
// Every piece of a restore is found and opened here, and nowhere else:
// - a check that a piece stays inside its folder (a regular file, no link
//   leading out) belongs in OpenIn, the one place a piece file is opened;
// - a check of a piece against the set's checksums takes the piece from
//   Open, which gives its stream and the folder it was found in, and a check
//   of the whole set before anything is written runs Open over every piece.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class Platform;

// Asked when a piece is found in none of the folders: the disk exchange of
// the split, in reverse.
class PieceQuestion {
public:
    virtual ~PieceQuestion() = default;
    // False when nobody can answer (no terminal): a piece found nowhere is
    // then missing at once, and TellMissing names it.
    virtual bool CanAsk() const { return true; }
    // `pieceName` (code page 932) is in none of the folders. Returns false to
    // give up; true to look again in the same folders (the user exchanged the
    // disk), after adding `*folder` when the answer set it (a Windows path;
    // a backslash is added when it has none at its end).
    virtual bool AskForPiece(const char* pieceName, std::string* folder) = 0;
    // `pieceName` is missing and is not asked for; the restore ends.
    virtual void TellMissing(const char* pieceName) { (void)pieceName; }
};

class PieceLocator {
public:
    // `manifestPath` is a Windows path; `pieceFolders` come after the
    // manifest's folders. `question` may be null: a missing piece is then
    // missing at once.
    PieceLocator(Platform& platform, const char* manifestPath, const std::vector<std::string>& pieceFolders,
                 PieceQuestion* question);

    // Adds a folder after the others (with a backslash at its end); one
    // already listed is not listed twice.
    void AddFolder(std::string folder);
    const std::vector<std::string>& Folders() const { return folders_; }

    // The manifest's own folder: where the pieces of a new set lie, and
    // where its file is restored.
    const std::string& ManifestFolder() const { return folders_.front(); }

    // True for a set written by an earlier version into a folder other than
    // the manifest's: its first piece is not beside the manifest but in the
    // folder the earlier rule gives. Such a set is restored into that folder,
    // as it always was. Asks nothing.
    bool WrittenTheEarlierWay(const char* firstPiece) const;
    // The folder a set is restored into when no other is chosen.
    std::string RestoreFolder(const char* firstPiece) const;

    // True when a piece found nowhere is asked for: its absence need not end
    // the restore before its turn comes.
    bool AsksForMissingPieces() const { return question_ && question_->CanAsk(); }
    // Tells the front end that `pieceName` is missing and not asked for.
    void TellMissing(const char* pieceName) const {
        if (question_) question_->TellMissing(pieceName);
    }

    // Opens `pieceName` for binary reading from the first folder where it
    // opens, and sets `*folder` to that folder. When it opens nowhere the
    // question is asked, and the folders are looked through again, until the
    // piece opens or the answer gives up; with nobody to ask, TellMissing. Returns null when the piece is
    // missing; `*folder` is then the manifest's folder.
    FILE* Open(const char* pieceName, std::string* folder);
    // After Open found no piece: the text (core/FileCheckTexts.h,
    // RestoreTexts.h) of a name that held something but was refused (a
    // folder, a pipe, a device, a link out of its folder, a failed check);
    // null when the name was simply missing everywhere.
    const char* Refusal() const { return refusal_; }

private:
    FILE* OpenIn(const std::string& folder, const char* pieceName);

    Platform& platform_;
    PieceQuestion* question_;
    std::vector<std::string> folders_;
    std::string earlierFolder_;  // empty when it is the manifest's folder or none
    const char* refusal_ = nullptr;
};
