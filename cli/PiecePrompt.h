// The restore's question for a piece found in none of its folders, asked at
// the terminal: insert the disk that holds it (or type a folder) and press
// Enter, or q to cancel. Without a terminal nobody is asked; the piece is
// named on stderr, and the restore fails as it always did.
#pragma once

#include <string>

#include "restore/PieceLocator.h"

class ConsoleJobDialog;

class ConsolePieceQuestion : public PieceQuestion {
public:
    ConsolePieceQuestion(ConsoleJobDialog& dialog, bool terminal) : dialog_(dialog), terminal_(terminal) {}
    bool CanAsk() const override { return terminal_; }
    // Enter: look again; q (or the end of the input, or Ctrl-C before the
    // answer): give up; anything else names a folder, which is added when it
    // exists, and the question is asked again when it does not.
    bool AskForPiece(const char* pieceName, std::string* folder) override;
    // On stderr: the engine's message says only that a piece is missing, and
    // --quiet leaves out the line that showed which.
    void TellMissing(const char* pieceName) override;

private:
    ConsoleJobDialog& dialog_;
    const bool terminal_;  // the input is a terminal: someone can answer
};
