// Dump files: the header and the message's rows, written to a file in the
// current directory.
//
// Layout, every line ended by CR LF:
//   banner
//   (empty line)
//   column header
//   separator
//   000000001| <48 blanks>| 
//   the message's rows as in the hex dump, numbered from 000000001
// An empty message leaves the header alone.
#pragma once

#include <cstdio>

// Writes the header of a dump file: the banner and an empty line, the column
// header, the separator, and row 1 with a blank hex part and no text, every
// line ended by CR LF. Returns false when a write failed.
bool WriteDumpHeader(FILE* file);
