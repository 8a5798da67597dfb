// The split engine's texts as the user sees them, typed again here: the
// suites compare with these, never with the engine's own table, so a slip in
// that table shows as a failure.
#pragma once

namespace Expected {

// Status and information lines.
constexpr char kStatusCompressing[] = "ﾌｧｲﾙ圧縮中です";
constexpr char kInfoCompressing[] = "圧縮中...";
constexpr char kInfoAbnormalEnd[] = "異常終了しました...";
constexpr char kStatusDeleting[] = "作成されていたﾃﾞｰﾀを全て削除しています...";

// Messages.
constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";
constexpr char kCompressionResultFormat[] = "元のﾌｧｲﾙｻｲｽﾞ %lu 圧縮後のｻｲｽﾞ %lu 圧縮率 %lu%%";
constexpr char kReadFailed[] = "ファイルの読込みに失敗しました...";
constexpr char kCuttingFileFailed[] = "カッティング用のファイル作成に失敗しました...";
constexpr char kCannotWrite[] = "ﾌｧｲﾙが書込めません...";
constexpr char kOverwriteSet[] = "保存先に同名のﾌｧｲﾙ構成情報ﾌｧｲﾙが存在します...\n上書きしますか?";
constexpr char kExchangeDisk[] = "ディスクの容量が足りません。\nDISKを交換して下さい";
constexpr char kTransferFailed[] = "ファイル転送に失敗しました...";
constexpr char kPieceTransferFailed[] = "ファイルの転送に失敗しました...";
constexpr char kSuccess[] =
    "正常に終了しました                   \nﾌｧｲﾙは元のﾌｧｲﾙ名+DATとﾌｧｲﾙ構成情報(指\n定したﾌｧｲﾙ名.MKD)保存しておいて下さい\n";
constexpr char kAbnormalEnd[] = "異常終了しました...";
constexpr char kAbortDuringCut[] =
    "処理放棄が押されました...\n元に復元します...\nこの場合処理中だったﾌｧｲﾙは全て削除されます。\n";
constexpr char kSourceTooLarge[] = "ﾌｧｲﾙが大きすぎます...\n分割できるのは4294967295Byteまでのﾌｧｲﾙです";
constexpr char kPathTooLong[] = "ﾊﾟｽ名が長すぎます...(255文字まで)";
constexpr char kNameNotRecordable[] =
    "ﾌｧｲﾙ名をﾌｧｲﾙ構成情報ﾌｧｲﾙに記録できません...\nﾌｧｲﾙ名が長すぎるか\"を含んでいます";

// Captions.
constexpr char kCaptionFileOpenError[] = "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ";
constexpr char kCaptionWarning[] = "警告";
constexpr char kCaptionCompressed[] = "ﾌｧｲﾙ圧縮終了";
constexpr char kCaptionError[] = "ｴﾗｰ";
constexpr char kCaptionDiskError[] = "ﾃﾞｨｽｸｴﾗｰ";
constexpr char kCaptionDiskFull[] = "ディスクが一杯です";
constexpr char kCaptionFileError[] = "ﾌｧｲﾙｴﾗｰ";
constexpr char kCaptionEnd[] = "終了";
constexpr char kCaptionAbnormalEnd[] = "異常終了";

}  // namespace Expected
