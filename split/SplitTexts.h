// Texts of the split engine: status and information lines, message boxes,
// captions and the names of its files (code page 932 at run time).
#pragma once

#include "core/SharedTexts.h"

// The texts this engine shows as the others do (kNoMemory, kReadFailed,
// kCannotWrite, kPathTooLong and three captions).
using namespace SharedText;

// Work files in the temporary directory and the pieces at the destination.
constexpr char kCompressedWorkFormat[] = "%sCOMPRESS.$$$";      // temporary directory
constexpr char kManifestWorkFormat[] = "%s-QUENLO.TMP";         // temporary directory
constexpr char kChecksumWorkFormat[] = "%s-QUENLO_SFV.TMP";     // temporary directory: the checksum file
constexpr char kPieceWorkFormat[] = "%s-QUENLO_TMP.%03u";       // temporary directory, piece number
constexpr char kPieceFormat[] = "%s%s-%03u.DAT";                // destination directory, source name, number

// Status line 1025 and information line 1026.
constexpr char kStatusCompressing[] = "ﾌｧｲﾙ圧縮中です";                 // compressing the file
constexpr char kInfoCompressing[] = "圧縮中...";                        // compressing
constexpr char kStatusAllocating[] = "ﾒﾓﾘｰ領域確保中...";               // allocating memory
constexpr char kInfoStandby[] = "ｽﾀﾝﾊﾞｲ";                               // standby
constexpr char kInfoReading[] = "ﾒﾓﾘｰにﾃﾞｰﾀ読込中...";                  // reading data into memory
constexpr char kStatusPieceFormat[] = "残りﾌｧｲﾙ %u / %u...";            // file i+1 of N
constexpr char kInfoWritingFormat[] = "%s書込み処理中です...";          // writing the piece work file
constexpr char kStatusMoving[] = "一時ﾌｧｲﾙを保存先へ移動中です...";     // moving the work files to the destination
constexpr char kInfoMovingFormat[] = "%s  →  %s移動中...";              // moving A to B
constexpr char kInfoSuccess[] = "正常に終了しました...";                // ended normally
constexpr char kInfoAbnormalEnd[] = "異常終了しました...";              // ended abnormally
constexpr char kStatusDeleting[] = "作成されていたﾃﾞｰﾀを全て削除しています...";  // deleting what was created

// Labels 1030 (compressed size) and 1031 (saving).
constexpr char kPackedSizeFormat[] = "%luByte";
constexpr char kRatioFormat[] = "%lu%%";

// Message boxes.
constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";                 // cannot open the file
constexpr char kAbortDuringCompression[] = "処理放棄が押されました...\n元に復元します...\n";
constexpr char kCompressionResultFormat[] = "元のﾌｧｲﾙｻｲｽﾞ %lu 圧縮後のｻｲｽﾞ %lu 圧縮率 %lu%%";
constexpr char kCuttingFileFailed[] = "カッティング用のファイル作成に失敗しました...";  // creating the file for cutting failed
constexpr char kNoRoomRetryFormat[] = "ディスクの容量が足りません。\nリトライしますか?%lu %s";  // free bytes, drive text
constexpr char kExchangeDisk[] = "ディスクの容量が足りません。\nDISKを交換して下さい";
constexpr char kTransferFailed[] = "ファイル転送に失敗しました...";       // file transfer failed (manifest, one-piece set)
constexpr char kPieceTransferFailed[] = "ファイルの転送に失敗しました...";  // the transfer of the file failed (several pieces)
constexpr char kSuccess[] =
    "正常に終了しました                   \nﾌｧｲﾙは元のﾌｧｲﾙ名+DATとﾌｧｲﾙ構成情報(指\n定したﾌｧｲﾙ名.MKD)保存しておいて下さい\n";
constexpr char kAbnormalEnd[] = "異常終了しました...";
constexpr char kAbortDuringCut[] =
    "処理放棄が押されました...\n元に復元します...\nこの場合処理中だったﾌｧｲﾙは全て削除されます。\n";
// A source of 4 GiB or more: the manifest holds the length in 32 bits.
constexpr char kSourceTooLarge[] =
    "ﾌｧｲﾙが大きすぎます...\n分割できるのは4294967295Byteまでのﾌｧｲﾙです";
// A name that the manifest's lines could not give back: too long for their
// 256-byte reader, or holding a double quote.
constexpr char kNameNotRecordable[] =
    "ﾌｧｲﾙ名をﾌｧｲﾙ構成情報ﾌｧｲﾙに記録できません...\nﾌｧｲﾙ名が長すぎるか\"を含んでいます";

// A manifest of the same name at the destination: the files of that older
// set are replaced one by one.
constexpr char kOverwriteSet[] = "保存先に同名のﾌｧｲﾙ構成情報ﾌｧｲﾙが存在します...\n上書きしますか?";  // overwrite?
// The manifest or a piece would replace the file being split.
constexpr char kSameAsSource[] = "分割するﾌｧｲﾙ自身には保存できません...";  // cannot save over the file being split

// Captions.
constexpr char kCaptionCompressed[] = "ﾌｧｲﾙ圧縮終了";        // compression finished
constexpr char kCaptionDiskError[] = "ﾃﾞｨｽｸｴﾗｰ";             // disk error
constexpr char kCaptionDiskFull[] = "ディスクが一杯です";    // the disk is full
constexpr char kCaptionFileError[] = "ﾌｧｲﾙｴﾗｰ";              // file error
constexpr char kCaptionEnd[] = "終了";                       // end
constexpr char kCaptionAbnormalEnd[] = "異常終了";           // ended abnormally
