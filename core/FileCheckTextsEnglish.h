// English twins of the texts of core/FileCheckTexts.h, for the command-line
// front end (see split/SplitTextsEnglish.h for the rules).
#pragma once

#include "core/FileCheckTexts.h"
#include "platform/TextTwin.h"

inline constexpr TextTwin kFileCheckTextsEnglish[] = {
    {kIsFolder, "A folder was given...\nit is not a regular file"},
    {kIsPipe, "A pipe was given...\nit is not a regular file"},
    {kIsDevice, "A device was given...\nit is not a regular file"},
    {kNotAFile, "Not a regular file..."},
    {kCannotCheck, "Cannot check the file..."},
    {kCannotCreateWorkFolder, "Cannot create the work folder..."},
    {kWorkFilesKeptFormat, "The work files were left in %s"},
};
