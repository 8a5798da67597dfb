// Diagnostic dumps: a message, with memory blocks copied in by "%ms", shown as
// a hexadecimal dump in the dump dialog or written to a dump file.
#pragma once

#include <string>

class JobDialog;
class Platform;

// Formats the message and builds the hex dump text the dump dialog shows.
// Returns false when memory ran out: there is then nothing to show.
bool BuildDumpText(std::string* dumpText, const char* format, ...);

// Formats the message, builds its hex dump and shows it in the modal dialog
// `templateName` owned by `owner` (nothing is shown when `owner` is null).
void DumpToDialog(JobDialog* owner, const char* templateName, const char* format, ...);

// Writes a dump file through `platform` (created, or emptied when it exists):
// the header, then the message's rows. A file that cannot be opened is
// skipped silently.
void DumpToFile(Platform& platform, const char* fileName, const char* format, ...);
