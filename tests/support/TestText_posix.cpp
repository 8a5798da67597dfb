// Texts in tests, POSIX build.
#include "tests/support/TestText.h"

#include "platform/posix/Codepage.h"

std::string ToUtf8(const std::string& cp932) {
    return Utf8ForDisplay(cp932.c_str());
}
