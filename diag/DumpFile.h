// Dump files: the header and the message's rows, written to a file in the
// current directory.
#pragma once

#include <cstdio>

// Writes the header of a dump file: the banner and an empty line, the column
// header, the separator, and row 1 with a blank hex part and no text, every
// line ended by CR LF. Returns false when a write failed.
bool WriteDumpHeader(FILE* file);
