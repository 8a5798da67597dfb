// Printing the program's code page 932 texts on a UTF-8 terminal, in the
// user's language, with host paths in place of the drives the command line
// bound.
#pragma once

#include <cstdio>
#include <string>

// The text as the console shows it, in UTF-8: the English twin when the
// console speaks English and the text (or the format it was made from) has
// one; every value of a format that is a path on a bound drive
// ("T:\NAME-000.DAT") as its host path. Other texts are only converted.
std::string ConsoleText(const char* cp932);

// One of the front end's own formats (cli/CliTexts.h) in the user's language,
// filled with `...` as printf does; %s values are UTF-8 (host paths).
std::string ConsoleFormat(const char* cp932Format, ...);

// Whether two texts were made from the same text or format of the tables
// (or both from none): the later one only brings the earlier up to date.
bool SameTextKind(const char* a, const char* b);

// A name (a file name, a manifest field) in UTF-8, never translated.
std::string ConsoleName(const char* cp932);

// Writes ConsoleText(cp932) to `out`; PrintLine adds a newline.
void PrintText(FILE* out, const char* cp932);
void PrintLine(FILE* out, const char* cp932);
// Writes a name as it is (ConsoleName) and a newline.
void PrintNameLine(FILE* out, const char* cp932);

// An error or a warning on stderr, with the program's name in front:
// "quenlo: TEXT". `utf8` is already in the user's language.
void PrintError(const std::string& utf8);

// Host path (UTF-8) of a command-line argument to code page 932, for texts.
std::string HostToCp932(const std::string& utf8);
