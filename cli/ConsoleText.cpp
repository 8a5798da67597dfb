// Printing the program's code page 932 texts on a UTF-8 terminal.
#include "cli/ConsoleText.h"

#include "platform/posix/Codepage.h"

void PrintText(FILE* out, const char* cp932) {
    std::string utf8 = Utf8ForDisplay(cp932);
    std::fputs(utf8.c_str(), out);
}

void PrintLine(FILE* out, const char* cp932) {
    PrintText(out, cp932);
    std::fputc('\n', out);
}

std::string HostToCp932(const std::string& utf8) {
    std::string cp932;
    return Utf8ToCp932(utf8, &cp932) ? cp932 : utf8;
}
