// Texts in tests: code page 932 literals shown readably in failure output.
#pragma once

#include <string>

// Code page 932 to UTF-8, for messages; unconvertible bytes become '?'.
std::string ToUtf8(const std::string& cp932);
