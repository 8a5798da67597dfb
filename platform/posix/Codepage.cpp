// Code page 932 <-> UTF-8 through iconv.
#include "platform/posix/Codepage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

bool Convert(const char* to, const char* from, const std::string& in, std::string* out, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Four output bytes per input byte are ample both ways: a half-width katakana, one byte in
    // CP932, takes three in UTF-8.
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    bool ok = true;
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) continue;
        // iconv stops with src at the offending sequence. Strict callers give up there; a lenient
        // one skips a single byte, writes '?' and resumes, so one bad character can yield several
        // marks.
        if (!lenient || (errno != EILSEQ && errno != EINVAL) || dstLeft == 0) {
            ok = false;
            break;
        }
        *dst++ = '?';
        --dstLeft;
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    if (!ok) return false;
    out->assign(buffer.data(), dst - buffer.data());
    return true;
}

}  // namespace

bool Cp932ToUtf8(const std::string& cp932, std::string* utf8) {
    return Convert("UTF-8", "CP932", cp932, utf8, false);
}

bool Utf8ToCp932(const std::string& utf8, std::string* cp932) {
    return Convert("CP932", "UTF-8", utf8, cp932, false);
}

std::string Utf8ForDisplay(const char* cp932) {
    std::string out;
    // Null gives an empty text; if the converter cannot be opened, the input bytes come back
    // unconverted.
    if (!cp932 || !Convert("UTF-8", "CP932", cp932, &out, true)) return cp932 ? cp932 : "";
    return out;
}
