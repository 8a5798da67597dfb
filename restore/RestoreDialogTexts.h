// Restore dialog texts: its help text and its messages.
#pragma once

constexpr char kRestorePleaseChoose[] = "ﾌｧｲﾙを指定して下さい...";        // please specify a file
constexpr char kRestoreUnknown[] = "不明";                                 // undetermined
constexpr char kRestoreCompressedYes[] = "有り";                           // yes
constexpr char kRestoreCompressedNo[] = "無し";                            // no
constexpr char kRestoreNoFileName[] = "ﾌｧｲﾙ名が指定されてません...";      // no file name has been specified
constexpr char kRestoreFileMissing[] = "ファイルが見つかりません...";     // the file cannot be found
constexpr char kRestoreCannotOpen[] = "ファイルをオープンできません...";  // the file cannot be opened
constexpr char kRestoreDamaged[] = "ファイル構成情報ファイルが破損してます...";  // the manifest is damaged
constexpr char kRestoreConfirm[] = "ﾌｧｲﾙを本当に復元しますか?";           // really restore the file?
constexpr char kRestoreCaptionError[] = "ｴﾗｰ";                            // error
constexpr char kRestoreCaptionConfirm[] = "確認";                          // confirmation
constexpr char kRestoreCaptionHelp[] = "ﾍﾙﾌﾟ";                            // help
constexpr char kRestoreDefaultExtension[] = "MKD";

// The open picker's filters, {description, pattern}, the first shown first.
constexpr const char* kRestoreFilters[][2] = {
    {"ﾌｧｲﾙ構成情報ﾌｧｲﾙ(*.MKD)", "*.MKD"},
    {"全てのﾌｧｲﾙ(*.*)", "*.*"},
};

// The help text: lines of 45 bytes, blank-padded.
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
