// Texts of the command-line front end itself (code page 932 at run time, as
// every text of the program; the console prints them in UTF-8, in English
// unless the locale says Japanese: cli/CliTextsEnglish.h holds their twins).
#pragma once

#include "core/SharedTexts.h"

// Message box buttons as the console offers them.
constexpr char kAskOkCancel[] = "OK(O) / キャンセル(C) > ";
constexpr char kAskRetryCancel[] = "再試行(R) / キャンセル(C) > ";
constexpr char kAnswerOk[] = "OK";
constexpr char kAnswerRetry[] = "再試行";
constexpr char kAnswerCancel[] = "キャンセル";
// Shown in front of the answer the console gave without a terminal.
constexpr char kAnsweredWithoutTerminal[] = "(端末なし) ";

// Ctrl-C, the console's abort button.
constexpr char kAbortRequested[] = "処理放棄が押されました(Ctrl-C)...";      // abort requested
constexpr char kCannotAbortNow[] = "この処理は中断できません...";           // this phase cannot be aborted

// Checks of the command line before a job starts; %s is the host path given.
constexpr char kNeedsExtensionFormat[] = "%s: ﾌｧｲﾙ構成情報ﾌｧｲﾙ名には拡張子(.MKDなど)が必要です";
constexpr char kNoCp932NameFormat[] = "%s: このﾌｧｲﾙ名はｺｰﾄﾞﾍﾟｰｼﾞ932で表せません";
constexpr char kNoSuchDirectoryFormat[] = "%s: ﾌｫﾙﾀﾞが存在しません";
// The results could not be written (stdout full or closed).
constexpr char kStdoutWriteFailed[] = "標準出力に書込めません...";
// A usage error: %s is the command-line parser's own description (English).
constexpr char kUsageErrorFormat[] = "ｺﾏﾝﾄﾞﾗｲﾝが正しくありません...(%s)";
// After a usage error.
constexpr char kUsageHint[] = "使い方は --help で表示されます";

// quenlo info.
constexpr char kInfoCannotOpenFormat[] = "%s: ﾌｧｲﾙがｵｰﾌﾟﾝできません";  // cannot open the manifest
constexpr char kInfoDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";  // the manifest is broken

// quenlo info's report, one text per line. The labels end at one column on a
// terminal (a half-width katakana takes one column, a kanji two).
constexpr char kInfoSourceFormat[] = "元のﾌｧｲﾙ名: %s";     // the source's name (field 1)
constexpr char kInfoLengthFormat[] = "ﾃﾞｰﾀｻｲｽﾞ:   %llu";  // the stored length (field 2)
constexpr char kInfoCompressedYes[] = "圧縮:       あり";
constexpr char kInfoCompressedNo[] = "圧縮:       なし";
constexpr char kInfoPiecesFormat[] = "分割ﾌｧｲﾙ数: %u";
constexpr char kInfoChecksumsFitFormat[] = "ﾁｪｯｸｻﾑ:     あり、%s (各分割ﾌｧｲﾙと復元後のﾌｧｲﾙのCRC-32)";
constexpr char kInfoChecksumsNone[] = "ﾁｪｯｸｻﾑ:     なし";
constexpr char kInfoChecksumsOtherSetFormat[] =
    "ﾁｪｯｸｻﾑ:     %s はこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません: 使用しません";
constexpr char kInfoChecksumsUnreadableFormat[] = "ﾁｪｯｸｻﾑ:     %s が読めません: 使用しません";
constexpr char kInfoRestoresOutside[] = "復元先:     ﾌｧｲﾙ構成情報ﾌｧｲﾙのﾌｫﾙﾀﾞの外です";
// One line per piece: its name, then what was found.
constexpr char kInfoPieceLengthFormat[] = "  %s  %lld Byte";
constexpr char kInfoPieceMissingFormat[] = "  %s  見つかりません";
constexpr char kInfoPieceOutsideFormat[] = "  %s  ﾌｧｲﾙ構成情報ﾌｧｲﾙのﾌｫﾙﾀﾞの外です";
constexpr char kInfoPieceUnreadableFormat[] = "  %s  通常のﾌｧｲﾙではないか読めません";
// The pieces' total against the stored length.
constexpr char kInfoTotalCompleteFormat[] = "合計:       %llu Byte (ﾃﾞｰﾀｻｲｽﾞと一致): 揃っています";
constexpr char kInfoTotalStreamDamagedFormat[] =
    "合計:       %llu Byte (ﾃﾞｰﾀｻｲｽﾞと一致)、ただし圧縮ﾃﾞｰﾀが壊れています";
constexpr char kInfoTotalLengthsDifferFormat[] = "合計:       %llu / %llu Byte: 分割ﾌｧｲﾙの長さが一致しません";
constexpr char kInfoTotalUnreadableFormat[] = "合計:       %llu / %llu Byte: 読めない分割ﾌｧｲﾙがあります";

// quenlo verify. Each piece's line ends with one of the verdicts; the line
// of the joined data or of the expanded stream with the first or the last.
constexpr char kVerdictOk[] = "正常";
constexpr char kVerdictMissing[] = "見つかりません";
constexpr char kVerdictOutside[] = "ﾌｫﾙﾀﾞの外です";
constexpr char kVerdictUnreadable[] = "読めません";
constexpr char kVerdictShort[] = "短すぎます";
constexpr char kVerdictLong[] = "長すぎます";
constexpr char kVerdictDamaged[] = "壊れています";
constexpr char kVerifyPiecesFormat[] = "分割ﾌｧｲﾙ %u / %u 個が正常です";  // %u of %u pieces intact
constexpr char kVerifyChecksumFileFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙ %s で確認しました";
constexpr char kVerifyNoChecksums[] =
    "ﾁｪｯｸｻﾑﾌｧｲﾙがありません: 分割ﾌｧｲﾙの長さだけを確認しました(内容は確認できません)";
constexpr char kVerifyNoChecksumsCompressed[] =
    "ﾁｪｯｸｻﾑﾌｧｲﾙがありません: 分割ﾌｧｲﾙの長さと圧縮ﾃﾞｰﾀの終了ﾏｰｸを確認しました"
    "(分割ﾌｧｲﾙの内容と復元後のｻｲｽﾞ、CRCは確認できません)";
constexpr char kVerifyChecksumsOtherSetFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙ %s はこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...";
constexpr char kVerifyChecksumsUnreadableFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙ %s が読めません...";
constexpr char kVerifyStreamNotDecoded[] = "分割ﾌｧｲﾙが揃っていないため圧縮ﾃﾞｰﾀを展開できません";
constexpr char kVerifyStreamBroken[] = "圧縮ﾃﾞｰﾀが壊れています...";
constexpr char kVerifyExpandedFormat[] = "圧縮ﾃﾞｰﾀは終了ﾏｰｸまで展開できます: %llu Byte, CRC %08X";
constexpr char kVerifyJoinedFormat[] = "結合したﾃﾞｰﾀ: %llu Byte, CRC %08X";
constexpr char kVerifyIntact[] = "ｾｯﾄは正常です";
constexpr char kVerifyNotIntact[] = "ｾｯﾄに異常があります...";

// quenlo compress and quenlo expand.
constexpr char kCompressCannotOpenFormat[] = "%s: ﾌｧｲﾙがｵｰﾌﾟﾝできません...";  // cannot open INPUT or OUTPUT
constexpr char kCompressSameFile[] = "入力と出力が同じﾌｧｲﾙです...";        // input and output are one file
constexpr const char* kCompressReadFailed = SharedText::kReadFailed;    // as the engines show it
constexpr const char* kCompressWriteFailed = SharedText::kCannotWrite;  // as the engines show it
constexpr char kCompressCutShort[] = "圧縮ﾃﾞｰﾀが途中で終わっています...";  // the stream ends before its end marker
constexpr char kCompressBroken[] = "圧縮ﾃﾞｰﾀが壊れています...";            // bytes follow the end marker
constexpr const char* kCompressNoMemory = SharedText::kNoMemory;        // as the engines show it
constexpr char kCompressAborted[] = "処理放棄が押されました...";           // abort was pressed
constexpr char kCompressFailed[] = "異常終了しました...";                   // ended abnormally

// --help: the program, its commands and their arguments.
constexpr char kHelpProgram[] = "quenlo - ﾌｧｲﾙをﾒﾃﾞｨｱ用に分割し、元のﾌｧｲﾙに復元します";
constexpr char kHelpHelp[] = "このﾍﾙﾌﾟを表示して終了します";
constexpr char kHelpAll[] = "全てのｺﾏﾝﾄﾞのﾍﾙﾌﾟを表示します";
constexpr char kHelpVersion[] = "ﾊﾞｰｼﾞｮﾝを表示して終了します";
constexpr char kHelpSplit[] = "ﾌｧｲﾙをﾒﾃﾞｨｱ用に分割し、ﾌｧｲﾙ構成情報ﾌｧｲﾙ(.MKD)を作成します";
constexpr char kHelpSplitSource[] = "分割するﾌｧｲﾙ";
constexpr char kHelpSplitManifest[] = "作成するﾌｧｲﾙ構成情報ﾌｧｲﾙ(分割ﾌｧｲﾙはその横に作成されます)";
constexpr char kHelpMedia[] = "分割ｻｲｽﾞ: 720k|1.2m|1.44m|5m|10m (省略時は 1.2m)";
constexpr char kHelpSize[] =
    "分割ｻｲｽﾞをﾊﾞｲﾄ数で指定します: N, Nk, Nm, Ng (1000単位) または NKiB, NMiB, NGiB (1024単位)、"
    "1から4294967295まで (--media とは同時に使えません)";
constexpr char kHelpNoCompress[] = "圧縮せずにそのまま分割します";
constexpr char kHelpNoChecksums[] = "ﾁｪｯｸｻﾑﾌｧｲﾙ(.SFV)を作成しません(以前と同じﾌｧｲﾙだけを作成します)";
constexpr char kHelpFast[] = "--load と共に: 圧縮中の短い休止を省きます";
constexpr char kHelpLoad[] =
    "処理の合間に負荷に応じて休止します: lowest|low|normal|high|highest (省略時は none: 休止なし)";
constexpr char kHelpSplitYes[] = "端末がない時、確認にOKで答えます";
constexpr char kHelpQuiet[] = "ｴﾗｰ以外は表示しません";
constexpr char kHelpRestore[] = "分割ﾌｧｲﾙを結合し、ﾌｧｲﾙ構成情報ﾌｧｲﾙの横に復元します";
constexpr char kHelpRestoreManifest[] = "ｾｯﾄのﾌｧｲﾙ構成情報ﾌｧｲﾙ(.MKD)";
constexpr char kHelpOutput[] = "復元先のﾌｫﾙﾀﾞ (省略時はﾌｧｲﾙ構成情報ﾌｧｲﾙの横)";
constexpr char kHelpPieces[] =
    "分割ﾌｧｲﾙを探すﾌｫﾙﾀﾞ: ﾌｧｲﾙ構成情報ﾌｧｲﾙのﾌｫﾙﾀﾞの後に指定した順に探します (何度でも指定できます)";
constexpr char kHelpStrict[] = "ﾁｪｯｸｻﾑﾌｧｲﾙがｾｯﾄと一致しないか読めない時、復元せずにｴﾗｰで終了します";
constexpr char kHelpRestoreYes[] = "端末がない時、上書きの確認にOKで答えます";
constexpr char kHelpInfo[] = "ｾｯﾄの内容と分割ﾌｧｲﾙが揃っているかを表示します(揃っている時だけ終了ｽﾃｰﾀｽ 0)";
constexpr char kHelpVerify[] =
    "ｾｯﾄを何も書込まずに検査します: 分割ﾌｧｲﾙの有無、長さ、CRC、圧縮ﾃﾞｰﾀ(正常な時だけ終了ｽﾃｰﾀｽ 0)";
constexpr char kHelpInfoManifest[] = "ｾｯﾄのﾌｧｲﾙ構成情報ﾌｧｲﾙ";
constexpr char kHelpCompress[] = "ﾌｧｲﾙを圧縮ﾃﾞｰﾀに圧縮します";
constexpr char kHelpCompressInput[] = "圧縮するﾌｧｲﾙ";
constexpr char kHelpCompressOutput[] = "作成する圧縮ﾃﾞｰﾀ";
constexpr char kHelpExpand[] = "圧縮ﾃﾞｰﾀを元のﾌｧｲﾙに展開します";
constexpr char kHelpExpandInput[] = "展開する圧縮ﾃﾞｰﾀ";
constexpr char kHelpExpandOutput[] = "作成するﾌｧｲﾙ";
constexpr char kHelpProgress[] = "処理状況を表示します(標準ｴﾗｰ出力へ)";

// --help: the labels of the help layout.
constexpr char kHelpLabelUsage[] = "使い方";
constexpr char kHelpLabelOptions[] = "ｵﾌﾟｼｮﾝ";  // in the usage line
constexpr char kHelpLabelOptionList[] = "ｵﾌﾟｼｮﾝ一覧";  // the heading of the options
constexpr char kHelpLabelCommand[] = "ｺﾏﾝﾄﾞ";
constexpr char kHelpLabelPositionals[] = "引数";
constexpr char kHelpLabelCommands[] = "ｺﾏﾝﾄﾞ一覧";
constexpr char kHelpLabelRequired[] = "必須";
constexpr char kHelpLabelExcludes[] = "併用不可";  // options that cannot be given together

// quenlo restore --output DIR: after the success message, which says the
// file is made beside the manifest, where it was made instead.
constexpr char kRestoredIntoFormat[] = "復元されたﾌｧｲﾙは %s に作成されました";

// quenlo split --size: a size that is no piece size.
constexpr char kBadSizeFormat[] = "%s: 分割ｻｲｽﾞは1から4294967295ﾊﾞｲﾄまでです (N, Nk, Nm, Ng, NKiB, NMiB, NGiB)";

// quenlo restore: the question for a piece found in none of the folders (the
// split's disk exchange in reverse), and what a typed folder may meet.
constexpr char kCaptionAskForPiece[] = "ﾃﾞｨｽｸ交換";  // disk exchange
constexpr char kAskForPieceFormat[] =
    "%sが見つかりません...\n"
    "ﾌｧｲﾙの入ったDISKを挿入するかﾌｫﾙﾀﾞ名を入力して\n"
    "Enterを押して下さい(qで中止します)";  // PIECE not found; insert its disk or type a folder, Enter (q cancels)
constexpr char kPieceNotFoundFormat[] = "%sが見つかりません...";  // PIECE was not found (without a terminal)
constexpr char kFolderNotFound[] = "ﾌｫﾙﾀﾞが見つかりません...";        // the folder cannot be found
constexpr char kNoDriveForFolder[] = "これ以上ﾌｫﾙﾀﾞを追加できません...";  // no more folders can be added
constexpr char kCaptionFolderError[] = "ｴﾗｰ";                           // error
