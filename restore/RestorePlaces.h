// Restore places: where a restore looks for pieces and where it writes, as a
// front end chooses them (quenlo restore --output, --pieces and the
// terminal's question). The Windows program chooses none: its restores look
// beside the manifest and write there, as they always did.
#pragma once

#include <string>
#include <vector>

class PieceQuestion;

struct RestorePlaces {
    // The folder to restore into (a Windows path); empty: as the set says,
    // beside its manifest. The manifest's folder is then only read.
    std::string outputFolder;
    // Looked in for each piece after the manifest's folders, in this order.
    std::vector<std::string> pieceFolders;
    // Asked for a piece that is in none of the folders; null: it is missing.
    PieceQuestion* question = nullptr;
};

// What the restore worker hands its engine; a front end fills it before it
// launches the job.
extern RestorePlaces gRestorePlaces;
