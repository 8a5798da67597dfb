// Split dialog texts: its help text and its messages.
#pragma once

// These texts go to the ANSI forms of the Windows calls, such as MessageBoxA, which read bytes in
// the system's code page. The literals must therefore be compiled in a matching Japanese encoding.
// The help text's line width depends on it as well: ﾌｧｲﾙ takes four bytes in Shift-JIS but twelve
// in UTF-8.
constexpr char kSplitPleaseChoose[] = "ﾌｧｲﾙを指定して下さい...";       // please specify a file
// Shown when either path is empty, without saying which one.
constexpr char kSplitNoFileName[] = "ﾌｧｲﾙ名が指定されてません...";     // no file name has been specified
// Used for the source alone, since a target may be a new file.
constexpr char kSplitFileMissing[] = "ファイルが見つかりません...";    // the file cannot be found
// Asked once both paths are set; any answer but OK returns to the dialog with the choices intact.
constexpr char kSplitConfirm[] = "ﾌｧｲﾙを本当に分割しますか?";          // really split the file?
// Also the caption when a picked path is refused as too long.
constexpr char kSplitCaptionError[] = "ｴﾗｰ";                           // error
constexpr char kSplitCaptionConfirm[] = "確認";                         // confirmation
constexpr char kSplitCaptionHelp[] = "ﾍﾙﾌﾟ";                           // help
// Written without a period, as the Windows file dialogs expect of a default extension. They append
// it to a name typed without one, so "backup" becomes "backup.MKD". Both pickers receive it,
// although the source picker lists other types first.
constexpr char kSplitDefaultExtension[] = "MKD";

// The open picker's filters, {description, pattern}, the first shown first.
constexpr const char* kSplitSourceFilters[][2] = {
    {"LHA圧縮ｱｰｶｲﾌﾞﾌｧｲﾙ(*.LZH)", "*.LZH"},
    {"ZIP圧縮ｱｰｶｲﾌﾞﾌｧｲﾙ(*.ZIP)", "*.ZIP"},
    {"実行ﾌｧｲﾙ(*.EXE)", "*.EXE"},
    {"DLLﾗｲﾌﾞﾗﾘﾌｧｲﾙ(*.DLL)", "*.DLL"},
    {"ﾃﾞｰﾀﾌｧｲﾙ(*.dat)", "*.dat"},
    {"ﾋﾞｯﾄﾏｯﾌﾟﾃﾞｰﾀﾌｧｲﾙ(*.BMP)", "*.BMP"},
    {"GIFﾃﾞｰﾀﾌｧｲﾙ(*.GIF)", "*.GIF"},
    {"JPGﾃﾞｰﾀﾌｧｲﾙ(*.JPG)", "*.JPG"},
    {"MPGｱﾆﾒｰｼｮﾝﾃﾞｰﾀﾌｧｲﾙ(*.MPG)", "*.MPG"},
    {"ｸｲｯｸﾀｲﾑﾑｰﾋﾞｰﾌｧｲﾙ(*.MOV)", "*.MOV"},
    {"ｳｪｰﾌﾞﾃﾞｰﾀﾌｧｲﾙ(*.WAV)", "*.WAV"},
    {"ﾄﾞｷｭﾒﾝﾄﾌｧｲﾙ(*.DOC)", "*.DOC"},
    {"ｴｸｾﾙﾃﾞｰﾀﾌｧｲﾙ(*.XLS)", "*.XLS"},
    {"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)", "*.TXT"},
    {"ﾌｧｲﾙ構成情報ﾌｧｲﾙ(*.MKD)", "*.MKD"},
    {"全てのﾌｧｲﾙ(*.*)", "*.*"},
};
// The save picker's filters.
constexpr const char* kSplitTargetFilters[][2] = {
    {"ﾌｧｲﾙ構成情報ﾌｧｲﾙ(*.MKD)", "*.MKD"},
    {"全てのﾌｧｲﾙ(*.*)", "*.*"},
};

// The help text: lines of 49 bytes, blank-padded.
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
