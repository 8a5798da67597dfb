// Name check of a manifest's names: a name read from a manifest must name a
// file inside the manifest's directory.
#pragma once

// True when `name` (code page 932) names a file inside the directory it is
// appended to: no drive (':' anywhere), no leading '\' or '/', and no ".."
// component. A relative directory part ("A.B\FILE.TXT", which the split side
// writes for a source whose directory holds a '.') is allowed. The second
// byte of a double-byte character is never taken for a separator.
bool StaysInsideDirectory(const char* name);
