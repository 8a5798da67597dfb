// English twins of the restore engine's texts, for the command-line front end.
//
// To add an entry: put {T::kYourText, "Its English"} below, naming the
// constant of restore/RestoreTexts.h (never retyping the Japanese). A format
// keeps its conversions in the same order in both texts; a %s that holds a
// drive path is shown as the host path. See split/SplitTextsEnglish.h.
#pragma once

#include "platform/TextTwin.h"
#include "restore/RestoreTexts.h"

inline constexpr TextTwin kRestoreTextsEnglish[] = {
    {RestoreText::kFormatRestoring, "Restoring... %u / %u"},
    {RestoreText::kFormatJoining, "Joining %s%s"},
    {RestoreText::kReadingIntoMemory, "Reading data into memory..."},
    {RestoreText::kRestored, "Restored successfully"},
    {RestoreText::kRestoreFinished, "Restore finished."},
    {RestoreText::kManifestCannotOpen, "Cannot open the file"},
    {RestoreText::kManifestDamaged, "The manifest is damaged..."},
    {RestoreText::kNoRoom, "Not enough disk space..."},
    {RestoreText::kOverwrite, "A file of the same name exists at the destination...\nOverwrite it?"},
    {RestoreText::kCannotOpen, "Cannot open the file..."},
    {RestoreText::kAborted,
     "Abort was pressed...\nPutting things back as they were...\nEvery file being made is deleted.\n"},
    {RestoreText::kPieceMissing, "A file does not exist or cannot be opened..."},
    {RestoreText::kNoMemory, "Cannot allocate working memory..."},
    {RestoreText::kReadFailed, "Reading the file failed..."},
    {RestoreText::kJoinWriteFailed, "Creating the file for cutting failed..."},
    {RestoreText::kSuccess, "Finished successfully\nThe restored file is made beside\nthe manifest.\n"},
    {RestoreText::kPathTooLong, "The path is too long... (up to 255 characters)"},
    {RestoreText::kMoveFailed, "Cannot move the file to the destination..."},
    {RestoreText::kCannotWrite, "Cannot write the file..."},
    {RestoreText::kOutsideFolder, "Points outside the manifest's folder..."},
    {RestoreText::kStreamBroken, "The compressed data is damaged..."},
    {RestoreText::kExpandFailed, "Expanding the file failed..."},
    {RestoreText::kPieceDamagedFormat, "The file is damaged...\n%s"},
    {RestoreText::kRestoredDamagedFormat, "The restored file is damaged...\n%s"},
    {RestoreText::kChecksumsOtherSetFormat, "The checksum file does not belong to this manifest...\n%s"},
    {RestoreText::kChecksumsUnreadableFormat, "Cannot read the checksum file...\n%s"},
    {RestoreText::kChecksumsOtherSetAskFormat,
     "The checksum file does not belong to this manifest...\n%s\nRestore without checksums?"},
    {RestoreText::kChecksumsUnreadableAskFormat, "Cannot read the checksum file...\n%s\nRestore without checksums?"},
    {RestoreText::kCaptionFileOpenError, "File open error"},
    {RestoreText::kCaptionError, "Error"},
    {RestoreText::kCaptionWarning, "Warning"},
    {RestoreText::kCaptionFinished, "Finished"},
};
