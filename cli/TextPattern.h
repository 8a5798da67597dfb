// Text patterns: a text the engines formatted (sprintf) matched against its
// format, and another format filled with the values found. This is how the
// console shows an engine's formatted text in English, and its paths as host
// paths, without the engine's help.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Matches `text` against the printf `format` (both code page 932): literal
// parts byte for byte, %s as any run of whole characters (the shortest that
// lets the rest match), %u/%lu/%d/%x with their width as the digits printed.
// %% is a literal '%'. Fills `values` with what each conversion took (digits
// without their padding) and returns true when the whole text matches.
bool MatchFormat(const char* format, const char* text, std::vector<std::string>* values);

// The kinds of the conversions of `format` in order: 's' for a text, 'n' for
// a number ("nns" for "%u of %u in %s").
std::string ConversionKinds(const char* format);

// `format` (code page 932) filled with `values` as UTF-8: the literal parts
// converted, each %s as `showText` gives its value, each number printed with
// the conversion's flags and width. Missing values print as nothing.
std::string FillFormat(const char* format, const std::vector<std::string>& values,
                       const std::function<std::string(const std::string& cp932)>& showText);
