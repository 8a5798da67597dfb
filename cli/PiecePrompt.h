// The restore's question for a piece found in none of its folders, asked at
// the terminal: insert the disk that holds it (or type a folder) and press
// Enter, or q to cancel.
#pragma once

#include <string>

#include "restore/PieceLocator.h"

class ConsoleJobDialog;

class TerminalPieceQuestion : public PieceQuestion {
public:
    explicit TerminalPieceQuestion(ConsoleJobDialog& dialog) : dialog_(dialog) {}
    // Enter: look again; q (or the end of the input, or Ctrl-C before the
    // answer): give up; anything else names a folder, which is added when it
    // exists, and the question is asked again when it does not.
    bool AskForPiece(const char* pieceName, std::string* folder) override;

private:
    ConsoleJobDialog& dialog_;
};
