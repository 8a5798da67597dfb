// Diagnostic dumps: a message, with memory blocks copied in by "%ms", shown as
// a hexadecimal dump in the dump dialog or written to a dump file.
#pragma once

class JobDialog;

// Formats the message, builds its hex dump and shows it in the modal dialog
// `templateName` owned by `owner` (nothing is shown when `owner` is null).
void DumpToDialog(JobDialog* owner, const char* templateName, const char* format, ...);

// Writes a dump file (created, or emptied when it exists): the header, then
// the message's rows. A file that cannot be opened is skipped silently.
void DumpToFile(const char* fileName, const char* format, ...);
