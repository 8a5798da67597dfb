// The dump shown in the job's dump dialog.
#include "diag/DumpOutputs.h"

#include <cstdarg>
#include <new>
#include <string>

#include "core/JobDialog.h"
#include "diag/DumpFormat.h"
#include "diag/HexDump.h"

void DumpToDialog(JobDialog* owner, const char* templateName, const char* format, ...) {
    if (!owner) return;
    std::string message;
    va_list args;
    va_start(args, format);
    bool formatted = TryFormatDumpMessage(&message, format, args);
    va_end(args);
    if (!formatted) return;  // without memory there is nothing to show
    try {
        std::string dumpText = BuildHexDump(message.data(), message.size());
        owner->ShowDump(templateName, dumpText.c_str());
    } catch (const std::bad_alloc&) {
    }
}
