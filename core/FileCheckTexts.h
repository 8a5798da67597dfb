// Texts of the checks a job makes on a path before it uses it, and of its
// work folder (code page 932 at run time). Shared by the split and the
// restore jobs.
#pragma once

// A path that names no regular file.
constexpr char kIsFolder[] = "ﾌｫﾙﾀﾞが指定されています...\n通常のﾌｧｲﾙではありません";   // a folder, not a file
constexpr char kIsPipe[] = "ﾊﾟｲﾌﾟが指定されています...\n通常のﾌｧｲﾙではありません";     // a pipe, not a file
constexpr char kIsDevice[] = "ﾃﾞﾊﾞｲｽが指定されています...\n通常のﾌｧｲﾙではありません";  // a device, not a file
constexpr char kNotAFile[] = "通常のﾌｧｲﾙではありません...";                              // not a regular file
// The check itself failed (no permission, an I/O error): nothing is known.
constexpr char kCannotCheck[] = "ﾌｧｲﾙの状態を確認できません...";                     // cannot check the file
// The job's own folder in the temporary directory.
constexpr char kCannotCreateWorkFolder[] = "作業用のﾌｫﾙﾀﾞを作成できません...";        // cannot create the work folder
constexpr char kWorkFilesKeptFormat[] = "作業ﾌｧｲﾙを%sに残しました";                    // the work files were left in %s
