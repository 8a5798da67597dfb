// Set paths: the name a new set takes from its source, and the folders in
// which a set's pieces and restored file lie.
//
// A new set is named by its source's file name, and its pieces lie beside
// the manifest. Sets written by earlier versions were named by the part of
// the source's path after the last backslash before its first '.' (SplitPath),
// and their pieces went into the folder that the same rule gives for the
// manifest's path; a restore still looks there for such sets. The two rules
// differ only when a folder of the path holds a '.'.
#pragma once

#include <string>

// The part of `path` after its last backslash (the whole path when it has
// none). Code page 932 is walked by characters, so the second byte of a
// double-byte character never counts as a backslash.
std::string FileNameOf(const char* path);

// The part of `path` up to and including its last backslash; empty when the
// path has none.
std::string FolderOf(const char* path);

// The folder earlier versions derived from a manifest's path: up to and
// including the last backslash before its first '.'. Empty when the path has
// no '.'.
std::string EarlierRuleFolder(const char* path);
