// Code page 932 text walked by characters: a lead byte and the byte after it
// are one character, so a trail byte of 0x5C is never taken for a backslash.
#pragma once

// True for a lead byte of a double-byte character in code page 932.
inline bool IsLeadByte932(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Walks `text` by characters up to its end or its first `stop` character (an
// ASCII byte; '\0' walks the whole text). Returns the position of the last
// backslash before that point, or -1 when there is none; `stopAt`, when not
// null, gets the position of the stop character, or -1 when the text has none.
// A lead byte at the very end counts as a character of its own.
int LastBackslash932(const char* text, char stop, int* stopAt);
