// Printing the program's code page 932 texts on a UTF-8 terminal.
#include "cli/ConsoleText.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "cli/ConsoleLanguage.h"
#include "cli/TextPattern.h"
#include "cli/TextTables.h"
#include "platform/posix/Codepage.h"
#include "platform/posix/DriveTable.h"

namespace {

// A value that is a path on a bound drive ("T:\..." or the root "T:\") is
// shown as the host path; anything else as it is.
std::string ShowValue(const std::string& cp932) {
    std::string host;
    if (cp932.size() >= 3 && cp932[1] == ':' && cp932[2] == '\\' && HostPathOf(cp932.c_str(), &host)) return host;
    return Utf8ForDisplay(cp932.c_str());
}

// The twin whose Japanese text, or format, gives `cp932`; null when none.
// A text of its own wins over a format that could also make it
// ("ﾌｫﾙﾀﾞが見つかりません..." is not "%sが見つかりません..." of a folder).
const TextTwin* FindTwin(const char* cp932, std::vector<std::string>* values) {
    for (const TextTwinTable& table : AllTextTwins()) {
        for (size_t i = 0; i < table.count; ++i) {
            if (std::strcmp(table.twins[i].japanese, cp932) == 0 && ConversionKinds(cp932).empty()) {
                return &table.twins[i];
            }
        }
    }
    for (const TextTwinTable& table : AllTextTwins()) {
        for (size_t i = 0; i < table.count; ++i) {
            if (MatchFormat(table.twins[i].japanese, cp932, values)) return &table.twins[i];
        }
    }
    return nullptr;
}

// The twin of one of the front end's own formats, found by its bytes.
const TextTwin* FindFormat(const char* cp932Format) {
    for (const TextTwinTable& table : AllTextTwins()) {
        for (size_t i = 0; i < table.count; ++i) {
            if (std::strcmp(table.twins[i].japanese, cp932Format) == 0) return &table.twins[i];
        }
    }
    return nullptr;
}

}  // namespace

std::string ConsoleText(const char* cp932) {
    if (!cp932) return std::string();
    std::vector<std::string> values;
    const TextTwin* twin = FindTwin(cp932, &values);
    // A text that is only a path (the information line naming a piece).
    if (!twin) return ShowValue(cp932);
    const char* shown = ConsoleJapanese() ? twin->japanese : twin->english;
    return FillFormat(shown, values, ShowValue);
}

std::string ConsoleFormat(const char* cp932Format, ...) {
    const TextTwin* twin = FindFormat(cp932Format);
    const char* chosen = twin && !ConsoleJapanese() ? twin->english : cp932Format;
    std::string format = Utf8ForDisplay(chosen);
    va_list args;
    va_start(args, cp932Format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format.c_str(), args);
    va_end(args);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format.c_str(), again);
        out.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(again);
    return out;
}

bool SameTextKind(const char* a, const char* b) {
    std::vector<std::string> values;
    return FindTwin(a, &values) == FindTwin(b, &values);
}

std::string ConsoleName(const char* cp932) {
    return Utf8ForDisplay(cp932 ? cp932 : "");
}

void PrintText(FILE* out, const char* cp932) {
    std::fputs(ConsoleText(cp932).c_str(), out);
}

void PrintLine(FILE* out, const char* cp932) {
    PrintText(out, cp932);
    std::fputc('\n', out);
}

void PrintNameLine(FILE* out, const char* cp932) {
    std::fputs(ConsoleName(cp932).c_str(), out);
    std::fputc('\n', out);
}

void PrintError(const std::string& utf8) {
    std::fprintf(stderr, "quenlo: %s\n", utf8.c_str());
}

std::string HostToCp932(const std::string& utf8) {
    std::string cp932;
    return Utf8ToCp932(utf8, &cp932) ? cp932 : utf8;
}
