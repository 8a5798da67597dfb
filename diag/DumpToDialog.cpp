// The dump shown in the job's dump dialog.
#include "diag/DumpOutputs.h"

#include <cstdarg>
#include <new>
#include <string>

#include "core/JobDialog.h"
#include "diag/DumpFormat.h"
#include "diag/HexDump.h"

namespace {

// Formats a message and turns it into hex dump text in one shared va_list routine, which the two
// variadic entry points call between their own va_start and va_end; one hands the text back, the
// other shows it through the owner.
bool BuildDumpTextV(std::string* dumpText, const char* format, va_list args) {
    std::string message;
    if (!TryFormatDumpMessage(&message, format, args)) return false;  // without memory there is nothing to show
    try {
        *dumpText = BuildHexDump(message.data(), message.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

bool BuildDumpText(std::string* dumpText, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool built = BuildDumpTextV(dumpText, format, args);
    va_end(args);
    return built;
}

void DumpToDialog(JobDialog* owner, const char* templateName, const char* format, ...) {
    if (!owner) return;
    std::string dumpText;
    va_list args;
    va_start(args, format);
    bool built = BuildDumpTextV(&dumpText, format, args);
    va_end(args);
    if (built) owner->ShowDump(templateName, dumpText.c_str());
}
