// The restore's question for a missing piece, at the terminal.
#include "cli/PiecePrompt.h"

#include <cstdio>
#include <cstdlib>

#include "cli/CliTexts.h"
#include "cli/ConsoleJobDialog.h"
#include "cli/HostDrives.h"
#include "core/CancelSignal.h"
#include "core/DialogConstants.h"

namespace {

// Strips blanks and tabs from both ends only, so a folder such as "my disk" keeps its inner space.
// A line of nothing but blanks comes back empty and then counts as a plain Enter.
std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// A folder typed at the prompt meets no shell: "~/" is the home folder.
std::string WithHome(const std::string& folder) {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the text stays as typed. So do "~" alone and "~name/x", since only
    // the two characters "~/" at the start are matched.
    if (!home || !*home || folder.compare(0, 2, "~/") != 0) return folder;
    // substr(1) drops the "~" but keeps its slash: with HOME as /home/me, "~/disk" becomes
    // /home/me/disk.
    return std::string(home) + folder.substr(1);
}

}  // namespace

bool ConsolePieceQuestion::AskForPiece(const char* pieceName, std::string* folder) {
    char text[512];
    std::snprintf(text, sizeof text, kAskForPieceFormat, pieceName);
    for (;;) {
        std::string line;
        if (!dialog_.AskLine(text, kCaptionAskForPiece, &line)) return false;
        // Ctrl-C pressed the abort button while the question waited.
        if (!IsJobRunning()) return false;
        line = Trim(line);
        // `*folder` is left untouched here, so the caller sees true without a new folder.
        if (line.empty()) return true;
        // Tested before the folder binding, so a folder really called q has to be typed as "./q".
        if (line == "q" || line == "Q") return false;
        switch (BindPieceFolder(WithHome(line), folder)) {
        case FolderBinding::Bound: return true;
        case FolderBinding::NotAFolder: dialog_.Message(kFolderNotFound, kCaptionFolderError, kMbIconError); break;
        case FolderBinding::NoDriveLeft: dialog_.Message(kNoDriveForFolder, kCaptionFolderError, kMbIconError); break;
        }
    }
}

void ConsolePieceQuestion::TellMissing(const char* pieceName) {
    char text[512];
    std::snprintf(text, sizeof text, kPieceNotFoundFormat, pieceName);
    dialog_.Message(text, kCaptionFolderError, kMbIconError);
}
