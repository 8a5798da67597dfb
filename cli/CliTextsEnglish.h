// English twins of the command-line front end's own texts.
//
// To add an entry: put {kYourText, "Its English"} below, naming the constant
// of cli/CliTexts.h (never retyping the Japanese). A format keeps its
// conversions in the same order in both texts. See split/SplitTextsEnglish.h.
#pragma once

#include "cli/CliTexts.h"
#include "core/TextTwin.h"

inline constexpr TextTwin kCliTextsEnglish[] = {
    {kAskOkCancel, "OK(O) / Cancel(C) > "},
    {kAskRetryCancel, "Retry(R) / Cancel(C) > "},
    {kAnswerOk, "OK"},
    {kAnswerRetry, "Retry"},
    {kAnswerCancel, "Cancel"},
    {kAnsweredWithoutTerminal, "(no terminal) "},
    {kAbortRequested, "abort requested (Ctrl-C)..."},
    {kCannotAbortNow, "this phase cannot be aborted..."},
    {kNeedsExtensionFormat, "%s: the manifest needs an extension, such as .MKD"},
    {kNoCp932NameFormat, "%s: the name has no code page 932 form"},
    {kNoSuchDirectoryFormat, "%s: no such directory"},
    {kStdoutWriteFailed, "cannot write to standard output..."},
    {kUsageErrorFormat, "%s"},
    {kUsageHint, "Run with --help for more information."},
    {kInfoCannotOpen, "Cannot open the file"},
    {kInfoDamaged, "The manifest is damaged..."},
    {kCompressCannotOpen, "Cannot open the file..."},
    {kCompressSameFile, "Input and output are the same file..."},
    {kCompressReadFailed, "Reading the file failed..."},
    {kCompressWriteFailed, "Cannot write the file..."},
    {kCompressCutShort, "The compressed data ends before its end..."},
    {kCompressNoMemory, "Cannot allocate working memory..."},
    {kCompressAborted, "Abort was pressed..."},
    {kCompressFailed, "Ended abnormally..."},
    {kHelpProgram, "quenlo - cuts a file into pieces for removable media and restores it"},
    {kHelpHelp, "Print this help message and exit"},
    {kHelpAll, "Help for every command"},
    {kHelpVersion, "Print the version and exit"},
    {kHelpSplit, "Cut a file into pieces for removable media, with a manifest (.MKD)"},
    {kHelpSplitSource, "The file to cut"},
    {kHelpSplitManifest, "The manifest to create; the pieces go beside it"},
    {kHelpMedia, "Piece size: 720k|1.2m|1.44m|5m|10m (default 1.2m)"},
    {kHelpNoCompress, "Cut the file as it is, without compressing it first"},
    {kHelpFast, "With --load: compress without the encoder's short pauses"},
    {kHelpLoad, "Pause between steps as the dialog's load does: lowest|low|normal|high|highest (default none: "
                "no pauses)"},
    {kHelpSplitYes, "Without a terminal, answer OK to a confirmation"},
    {kHelpQuiet, "Print only errors"},
    {kHelpRestore, "Join the pieces of a set and restore its file beside the manifest"},
    {kHelpRestoreManifest, "The manifest (.MKD) of the set"},
    {kHelpRestoreYes, "Without a terminal, answer OK to the overwrite question"},
    {kHelpInfo, "Show what a set holds and whether its pieces are complete (exit 0 only when they are)"},
    {kHelpInfoManifest, "The manifest of the set"},
    {kHelpCompress, "Compress a file into the program's compressed stream"},
    {kHelpCompressInput, "The file to compress"},
    {kHelpCompressOutput, "The compressed stream to write"},
    {kHelpExpand, "Expand a compressed stream back into its file"},
    {kHelpExpandInput, "The compressed stream"},
    {kHelpExpandOutput, "The file to write"},
    {kHelpProgress, "Show the engine's progress texts (on stderr)"},
    {kHelpLabelUsage, "Usage"},
    {kHelpLabelOptions, "OPTIONS"},
    {kHelpLabelOptionList, "Options"},
    {kHelpLabelCommand, "SUBCOMMAND"},
    {kHelpLabelPositionals, "Positionals"},
    {kHelpLabelCommands, "Subcommands"},
    {kHelpLabelRequired, "REQUIRED"},
};
