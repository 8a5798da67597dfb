// Texts in tests, Win32 build.
#include "tests/support/TestText.h"

#include <windows.h>

// Converts by way of UTF-16, calling each function first without a buffer to learn the size; an
// empty text gets size 0 and comes back empty.
std::string ToUtf8(const std::string& cp932) {
    int wide = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring w(wide, L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &w[0], wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, &out[0], bytes, nullptr, nullptr);
    return out;
}
