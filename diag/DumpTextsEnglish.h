// English twins of the dump texts that the console shows (the dump files
// themselves keep the program's texts). To add an entry: {kYourText,
// "Its English"}, naming the constant of diag/DumpTexts.h.
#pragma once

#include "platform/TextTwin.h"
#include "diag/DumpTexts.h"

inline constexpr TextTwin kDumpTextsEnglish[] = {
    {kDumpBanner, "Quenlo dump output module Version 1.00"},
};
