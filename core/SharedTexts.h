// Texts that several engines show alike, typed once so that they cannot drift
// apart (code page 932 at run time). Each engine's table takes them in by
// name; a text that only reads the same but means another thing stays in its
// engine's table.
#pragma once

namespace SharedText {

constexpr char kNoMemory[] = "作業用のﾒﾓﾘｰを確保できません...";      // cannot allocate working memory
constexpr char kReadFailed[] = "ファイルの読込みに失敗しました...";   // reading the file failed
constexpr char kCannotWrite[] = "ﾌｧｲﾙが書込めません...";              // cannot write the file
constexpr char kPathTooLong[] = "ﾊﾟｽ名が長すぎます...(255文字まで)";  // the path is too long (up to 255 characters)

// Captions.
constexpr char kCaptionFileOpenError[] = "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ";  // file open error
constexpr char kCaptionError[] = "ｴﾗｰ";                    // error
constexpr char kCaptionWarning[] = "警告";                 // warning

}  // namespace SharedText
