// Texts of the command-line front end itself (code page 932 at run time, as
// every text of the program; the console prints them in UTF-8).
#pragma once

// Message box buttons as the console offers them.
constexpr char kAskOkCancel[] = "OK(O) / キャンセル(C) > ";
constexpr char kAskRetryCancel[] = "再試行(R) / キャンセル(C) > ";
constexpr char kAnswerOk[] = "OK";
constexpr char kAnswerRetry[] = "再試行";
constexpr char kAnswerCancel[] = "キャンセル";
// Shown in front of the answer the console gave without a terminal.
constexpr char kAnsweredWithoutTerminal[] = "(端末なし) ";

// quenlo info.
constexpr char kInfoCannotOpen[] = "ﾌｧｲﾙがｵｰﾌﾟﾝできません";          // cannot open the file
constexpr char kInfoDamaged[] = "ﾌｧｲﾙ情報ﾌｧｲﾙが壊れています...";  // the manifest is broken
