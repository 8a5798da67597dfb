// Code page 932 <-> UTF-8 for the POSIX build: host file names and terminal output.
#pragma once

#include <string>

// Both return false when a character has no counterpart in the other code page.
bool Cp932ToUtf8(const std::string& cp932, std::string* utf8);
bool Utf8ToCp932(const std::string& utf8, std::string* cp932);

// For printing: converts what it can, replacing anything unconvertible with '?'.
std::string Utf8ForDisplay(const char* cp932);
