// Name check of a manifest's names: a name read from a manifest must name a
// file inside the manifest's directory.
#pragma once

// True when `name` (code page 932) names a file inside the directory it is
// appended to: no drive (':' anywhere), no leading '\' or '/', and no ".."
// component. A relative directory part ("A.B\FILE.TXT", which the split side
// writes for a source whose directory holds a '.') is allowed. The second
// byte of a double-byte character is never taken for a separator.
bool StaysInsideDirectory(const char* name);

struct ManifestContents;
// True when every name of a manifest fits the restore's rules: the source
// name and each piece name stay inside their directory, and no piece name is
// empty (it would name the folder itself). A restore and quenlo info make
// this one check.
bool NamesStayInside(const ManifestContents& contents);
