// Dump files.
#include "diag/DumpOutputs.h"
#include "diag/DumpFile.h"

#include <cstdarg>
#include <memory>
#include <new>
#include <string>

#include "diag/DumpFormat.h"
#include "diag/DumpTexts.h"
#include "diag/HexDump.h"
#include "platform/FileHandle.h"
#include "platform/Platform.h"

namespace {

bool WriteText(FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Rows are written a slice at a time: a pool of 2 MiB makes a text of about
// 10 MB, which need not be held at once.
bool WriteRows(FILE* file, const std::string& message) {
    constexpr size_t kSliceRows = 4096;
    constexpr size_t kSliceBytes = kSliceRows * kDumpRowBytes;
    std::string rows;
    for (size_t done = 0; done < message.size(); done += kSliceBytes) {
        size_t count = message.size() - done < kSliceBytes ? message.size() - done : kSliceBytes;
        rows.clear();
        AppendHexRows(&rows, message.data() + done, count, static_cast<uint32_t>(done / kDumpRowBytes + 1));
        if (!WriteText(file, rows)) return false;
    }
    return true;
}

}  // namespace

bool WriteDumpHeader(FILE* file) {
    std::string header;
    header.append(kDumpBanner).append(kDumpLineEnd).append(kDumpLineEnd);
    header.append(kDumpColumnHeader).append(kDumpLineEnd);
    header.append(kDumpSeparator).append(kDumpLineEnd);
    AppendHexRows(&header, nullptr, 0);
    return WriteText(file, header);
}

void DumpToFile(Platform& platform, const char* fileName, const char* format, ...) {
    FilePtr file(platform.OpenStream(fileName, "wb"));
    if (!file) return;  // a dump that cannot be written is skipped silently
    std::string message;
    va_list args;
    va_start(args, format);
    bool formatted = TryFormatDumpMessage(&message, format, args);
    va_end(args);
    // The header already holds the blank row of an empty message.
    if (!WriteDumpHeader(file.get()) || !formatted || message.empty()) return;
    try {
        WriteRows(file.get(), message);
    } catch (const std::bad_alloc&) {
        // A partial dump is still worth keeping.
    }
}
