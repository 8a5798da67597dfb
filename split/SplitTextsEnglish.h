// English twins of the split engine's texts, for the command-line front end.
//
// To add an entry: put {kYourText, "Its English"} below, naming the constant
// of split/SplitTexts.h (never retyping the Japanese). A format keeps its
// conversions (%s, %u, %lu, %3u%%, ...) in the same order in both texts: the
// console matches the formatted Japanese text against the format and prints
// the English one with the values it found. A %s that holds a drive path is
// shown as the host path. A new table file is listed in cli/TextTables.cpp.
#pragma once

#include "platform/TextTwin.h"
#include "split/SplitTexts.h"

inline constexpr TextTwin kSplitTextsEnglish[] = {
    {kOverwriteSet, "A manifest of the same name exists at the destination...\nOverwrite it?"},
    {kSameAsSource, "Cannot save over the file being split..."},
    {kStatusCompressing, "Compressing the file"},
    {kInfoCompressing, "Compressing..."},
    {kStatusAllocating, "Allocating memory..."},
    {kInfoStandby, "Standby"},
    {kInfoReading, "Reading data into memory..."},
    {kStatusPieceFormat, "File %u of %u..."},
    {kInfoWritingFormat, "Writing %s..."},
    {kStatusMoving, "Moving the work files to the destination..."},
    {kInfoMovingFormat, "Moving %s -> %s..."},
    {kInfoSuccess, "Finished successfully..."},
    {kInfoAbnormalEnd, "Ended abnormally..."},
    {kStatusDeleting, "Deleting everything that was created..."},
    {kCannotOpen, "Cannot open the file"},
    {kAbortDuringCompression, "Abort was pressed...\nPutting things back as they were...\n"},
    {kCompressionResultFormat, "Original size %lu, compressed size %lu, saving %lu%%"},
    {kNoMemory, "Cannot allocate working memory..."},
    {kReadFailed, "Reading the file failed..."},
    {kCuttingFileFailed, "Creating the file for cutting failed..."},
    {kNoRoomRetryFormat, "Not enough room on the disk.\nRetry? (%lu bytes free on %s)"},
    {kCannotWrite, "Cannot write the file..."},
    {kExchangeDisk, "Not enough room on the disk.\nPlease insert another disk"},
    {kTransferFailed, "File transfer failed..."},
    {kPieceTransferFailed, "The transfer of the file failed..."},
    {kSuccess,
     "Finished successfully\nKeep the pieces (the original file name + DAT) and the\nmanifest (the .MKD file you named)\n"},
    {kAbnormalEnd, "Ended abnormally..."},
    {kAbortDuringCut,
     "Abort was pressed...\nPutting things back as they were...\nEvery file being made is deleted.\n"},
    {kSourceTooLarge, "The file is too large...\nFiles up to 4294967295 bytes can be split"},
    {kPathTooLong, "The path is too long... (up to 255 characters)"},
    {kNameNotRecordable,
     "The file name cannot be recorded in the manifest...\nThe name is too long or holds a \""},
    {kCaptionFileOpenError, "File open error"},
    {kCaptionWarning, "Warning"},
    {kCaptionCompressed, "Compression finished"},
    {kCaptionError, "Error"},
    {kCaptionDiskError, "Disk error"},
    {kCaptionDiskFull, "The disk is full"},
    {kCaptionFileError, "File error"},
    {kCaptionEnd, "Finished"},
    {kCaptionAbnormalEnd, "Abnormal end"},
};
