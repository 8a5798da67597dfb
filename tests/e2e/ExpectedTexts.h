// The texts of the job dialogs and the restore engine as the user sees them,
// typed again here: the end-to-end suites compare with these, never with the
// program's own tables, so a slip in a table shows as a failure.
#pragma once

// The split engine's texts, as its own suites expect them.
#include "tests/split/SplitExpectedTexts.h"

namespace Expected {

// The split and restore dialogs.
constexpr char kSplitPleaseChoose[] = "ﾌｧｲﾙを指定して下さい...";
// Spelled with full-width katakana, unlike the half-width ﾌｧｲﾙ in the message above. The two
// widths are different characters, so a comparison fails if one is typed for the other.
constexpr char kSplitFileMissing[] = "ファイルが見つかりません...";
constexpr char kSplitConfirm[] = "ﾌｧｲﾙを本当に分割しますか?";
constexpr char kSplitCaptionError[] = "ｴﾗｰ";
constexpr char kSplitCaptionConfirm[] = "確認";
// The first filter of each picker, the one shown first.
constexpr char kSplitSourceFirstFilter[] = "LHA圧縮ｱｰｶｲﾌﾞﾌｧｲﾙ(*.LZH)";
// The pattern in brackets is part of the label the user sees, so it belongs to the compared text.
constexpr char kSplitTargetFirstFilter[] = "ﾌｧｲﾙ構成情報ﾌｧｲﾙ(*.MKD)";
// The adjacent literals join into one string. The blanks before each \n are part of the text, so
// trimming them breaks the comparison. A row without padding, such as the one on 1.2M and 1.44M,
// takes 49 bytes in code page 932.
constexpr char kSplitHelpText[] =
    "●ﾒﾃﾞｨｱの選択                                    \n"
    "  ｶｯﾄする大きさを選択します。                    \n"
    "  1.2Mのﾌﾛｯﾋﾟｰ用と1.44Mのﾌﾛｯﾋﾟｰ用が選択可能です。\n"
    "●負荷の設定                                     \n"
    "  ﾜｰｶｰｽﾚｯﾄﾞの負荷を設定します。                  \n"
    "  負荷は高くなればなるほどﾘﾝｸさせるｽﾋﾟｰﾄﾞは高くな\n"
    "  りますが他のｱﾌﾟﾘｹｰｼｮﾝの応答が鈍くなります。    \n"
    "●分割対象ﾌｧｲﾙ選択                               \n"
    "  切断するﾌｧｲﾙを選択します。                     \n"
    "  このﾌｧｲﾙを分割します。                         \n"
    "●ﾌｧｲﾙ構成情報/保存先選択                        \n"
    "  ここでは分割した情報と分割したﾌｧｲﾙを保存する場 \n"
    "  所を選択します。                               \n"
    "  ﾌｧｲﾙ構成情報ﾌｧｲﾙが作成される位置に分割されﾃﾞｰﾀ \n"
    "  は保存されるので注意して下さい。               \n"
    "  また分割されたﾃﾞｰﾀは元のﾌｧｲﾙ名+分割番号+ .DATと\n"
    "  いう風に作成されます。                         \n"
    "  これらをﾌﾛｯﾋﾟｰ等に各々ｺﾋﾟｰして下さい。         \n"
    "  又、ﾌｧｲﾙ構成情報ﾌｧｲﾙ(拡張子に.MKDとついたﾌｧｲﾙ) \n"
    "  も一緒に保管して下さい。                       \n"
    "  このﾌｧｲﾙは復元する為の情報が入ってますので絶対 \n"
    "  にｴﾃﾞｨｯﾀｰ等で変更しないで下さい。              \n"
    "  その場合、動作保証はしません。                 \n"
    "●実行                                           \n"
    "  ﾌｧｲﾙ分割を実行します。                         \n"
    "●取り消し                                       \n"
    "  ﾀﾞｲｱﾛｸﾞをｸﾛｰｽﾞします。                         \n"
    "●処理放棄                                       \n"
    "  分割作業を放棄します。                         \n"
    "  分割中だったﾌｧｲﾙは全て削除されます。           \n"
    "  但しこのﾎﾞﾀﾝは作業終了近くで押してもｷｬﾝｾﾙできま\n"
    "  せん。                                         \n";
// The restore dialog has constants of its own even where the words equal those of the split
// dialog, so that a change to one dialog leaves the expectations of the other alone.
constexpr char kRestorePleaseChoose[] = "ﾌｧｲﾙを指定して下さい...";
constexpr char kRestoreFileMissing[] = "ファイルが見つかりません...";
// Worded differently from Restore::kManifestDamaged below, so the text shows whether the dialog or
// the engine turned the manifest down.
constexpr char kRestoreDamaged[] = "ファイル構成情報ファイルが破損してます...";
constexpr char kRestoreConfirm[] = "ﾌｧｲﾙを本当に復元しますか?";
constexpr char kRestoreCaptionError[] = "ｴﾗｰ";
constexpr char kRestoreCaptionConfirm[] = "確認";
constexpr char kRestoreCaptionHelp[] = "ﾍﾙﾌﾟ";
// Narrower than the split help: a full row such as the third takes 45 bytes in code page 932.
// Sentences break in the middle of a word where a row is full, so rows cannot be reworded one at a
// time.
constexpr char kRestoreHelpText[] =
    "●ﾘﾝｸ負荷の設定                              \n"
    "  ﾜｰｶｰｽﾚｯﾄﾞの負荷を設定します。              \n"
    "  負荷は高くなればなるほどﾘﾝｸさせるｽﾋﾟｰﾄﾞは高\n"
    "  くなりますが他のｱﾌﾟﾘｹｰｼｮﾝの応答が鈍くなりま\n"
    "  す。                                       \n"
    "●ﾌｧｲﾙ構成情報選択                           \n"
    "  切断時に作成保存された情報ﾌｧｲﾙを元に復元す \n"
    "  る為その設定情報ﾌｧｲﾙをﾌｧｲﾙ指定で選択して下 \n"
    "  さい。                                     \n"
    "●復元ﾌｧｲﾙ                                   \n"
    "  ここには復元する元のﾌｧｲﾙ名が表示されます。 \n"
    "●実行                                       \n"
    "  復元を実行します。                         \n"
    "●取り消し                                   \n"
    "  ﾀﾞｲｱﾛｸﾞをｸﾛｰｽﾞします。                     \n"
    "●処理中断                                   \n"
    "  これはﾘﾝｸを放棄します。                    \n"
    "  復元中だったﾌｧｲﾙは削除されます。           \n"
    "  但しこのﾎﾞﾀﾝは終了近くで押してもｷｬﾝｾﾙできま\n"
    "  せん。                                     \n";

// The restore engine.
namespace Restore {
// Three rows in one string, padded with blanks and ending in a newline, all of which count in a
// comparison.
constexpr char kSuccess[] =
    "正常に終了しました               \n"
    "復元されたﾌｧｲﾙはﾌｧｲﾙ構成情報ﾌｧｲﾙ \n"
    "に作成されます。                 \n";
constexpr char kCaptionFinished[] = "終了";
// A bare name: to look for the file, put its folder in front.
constexpr char kJoinedFileName[] = "EXPAND.$$$";
// A format and not a finished text: fill in two unsigned values before comparing. 1 and 3 give
// "ﾌｧｲﾙ復元中...1 / 3".
constexpr char kFormatRestoring[] = "ﾌｧｲﾙ復元中...%u / %u";
// Unlike kSuccess, its rows carry no padding before the newlines.
constexpr char kAborted[] =
    "処理放棄が押されました...\n元に復元します...\nこの場合処理中だったﾌｧｲﾙは全て削除されます。\n";
constexpr char kCaptionWarning[] = "警告";
constexpr char kManifestDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";
constexpr char kCaptionError[] = "ｴﾗｰ";
// The limit is typed into the text as digits, so it does not follow a change of any constant.
constexpr char kPathTooLong[] = "ﾊﾟｽ名が長すぎます...(255文字まで)";
}  // namespace Restore

}  // namespace Expected
