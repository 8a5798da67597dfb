// Restore engine texts: the status and information lines, the messages and
// their captions.
#pragma once

#include "core/SharedTexts.h"

namespace RestoreText {

// The texts this engine shows as the others do (kNoMemory, kReadFailed,
// kCannotWrite, kPathTooLong and three captions).
using namespace SharedText;

// Status line 1012 and information line 1013.
constexpr char kFormatRestoring[] = "ﾌｧｲﾙ復元中...%u / %u";   // restoring file j of n
constexpr char kFormatJoining[] = "結合ﾌｧｲﾙ%s%s";              // joining file (directory, piece name)
constexpr char kReadingIntoMemory[] = "ﾒﾓﾘｰにﾃﾞｰﾀ読込中...";   // reading data into memory
constexpr char kRestored[] = "正常に復元されました";             // restored successfully
constexpr char kRestoreFinished[] = "復元終了.";                 // restore finished

// Messages.
constexpr char kManifestCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";  // cannot open the file (the manifest)
constexpr char kManifestDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";  // the file information file is broken
constexpr char kNoRoom[] = "ﾃﾞｨｽｸ容量が足りません...";           // not enough disk capacity
constexpr char kOverwrite[] = "復元先に同名のﾌｧｲﾙが存在します...\n上書きしますか?";  // same name exists; overwrite?
constexpr char kCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません...";        // cannot open the file (joined file, destination)
constexpr char kAborted[] =
    "処理放棄が押されました...\n元に復元します...\nこの場合処理中だったﾌｧｲﾙは全て削除されます。\n";  // abort pressed
constexpr char kPieceMissing[] = "ﾌｧｲﾙが存在しないかﾌｧｲﾙがｵｰﾌﾟﾝできません...";  // missing or cannot be opened
constexpr char kJoinWriteFailed[] = "カッティング用のファイル作成に失敗しました...";  // writing the joined file failed
constexpr char kSuccess[] =
    "正常に終了しました               \n"
    "復元されたﾌｧｲﾙはﾌｧｲﾙ構成情報ﾌｧｲﾙ \n"
    "に作成されます。                 \n";  // finished normally; the file is created beside the manifest

// Messages for the checks this engine adds: a restored file that could not be
// put in place, an expansion that failed (a path that does not fit and a
// failed write are shared texts).
constexpr char kMoveFailed[] = "ﾌｧｲﾙを復元先へ移動できません...";   // cannot move the file to the restore destination
constexpr char kStreamBroken[] = "圧縮ﾃﾞｰﾀが壊れています...";        // the compressed data is broken
constexpr char kExpandFailed[] = "ﾌｧｲﾙの展開に失敗しました...";      // expanding the file failed

// Messages of the checksum file (.SFV) beside the manifest. A piece, or the
// restored file, that does not match it ends the job before the destination
// is touched; %s is the piece's path, or the destination's.
constexpr char kPieceDamagedFormat[] = "ﾌｧｲﾙが壊れています...\n%s";        // the file is damaged
constexpr char kRestoredDamagedFormat[] = "復元したﾌｧｲﾙが壊れています...\n%s";  // the restored file is damaged
// A checksum file that is not this set's or cannot be read; %s is its path.
// The program asks whether to restore without it; the command line warns
// and goes on, or with --strict ends the job.
constexpr char kChecksumsOtherSetFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙがこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...\n%s";
constexpr char kChecksumsUnreadableFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙが読めません...\n%s";
constexpr char kChecksumsOtherSetAskFormat[] =
    "ﾁｪｯｸｻﾑﾌｧｲﾙがこのﾌｧｲﾙ構成情報ﾌｧｲﾙのものではありません...\n%s\nﾁｪｯｸｻﾑなしで復元しますか?";
constexpr char kChecksumsUnreadableAskFormat[] = "ﾁｪｯｸｻﾑﾌｧｲﾙが読めません...\n%s\nﾁｪｯｸｻﾑなしで復元しますか?";
// The destination or a piece leads out of the manifest's directory (through a link).
constexpr char kOutsideFolder[] = "ﾌｧｲﾙ構成情報ﾌｧｲﾙのﾌｫﾙﾀﾞの外を指しています...";  // points outside the manifest's folder

// Captions.
constexpr char kCaptionFinished[] = "終了";                // finished

// The work file of an expansion: the destination path followed by this. It
// replaces the destination only once the expansion is complete. When a file
// of that name is already there, a number goes before the suffix
// ("<destination>.1.$$$") so that nothing of the user's is overwritten.
constexpr char kExpandWorkSuffix[] = ".$$$";
// The joined file in the temporary directory.
constexpr char kJoinedFileName[] = "EXPAND.$$$";

}  // namespace RestoreText
