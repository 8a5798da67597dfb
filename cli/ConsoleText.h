// Printing the program's code page 932 texts on a UTF-8 terminal.
#pragma once

#include <cstdio>
#include <string>

// Writes `cp932` to `out` in UTF-8.
void PrintText(FILE* out, const char* cp932);
void PrintLine(FILE* out, const char* cp932);

// Host path (UTF-8) of a command-line argument to code page 932, for texts.
std::string HostToCp932(const std::string& utf8);
