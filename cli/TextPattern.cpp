// Text patterns: formatted texts matched against their formats, and formats
// filled again with the values found.
#include "cli/TextPattern.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/Codepage.h"

namespace {

// One conversion of a printf format, from its '%' on.
struct Conversion {
    size_t length = 0;   // characters of the format it takes, '%' included
    char kind = 0;       // 's', 'n' for a number, '%' for a literal percent sign
    char letter = 0;     // the conversion letter (u, d, x, ...)
    std::string flags;   // flags, width and precision, as written
};

Conversion ParseConversion(const char* at) {
    Conversion c;
    size_t i = 1;
    if (at[i] == '%') {
        c.length = 2;
        c.kind = '%';
        return c;
    }
    while (at[i] && std::strchr("-+ #0", at[i])) c.flags += at[i++];
    while (std::isdigit(static_cast<unsigned char>(at[i]))) c.flags += at[i++];
    if (at[i] == '.') {
        c.flags += at[i++];
        while (std::isdigit(static_cast<unsigned char>(at[i]))) c.flags += at[i++];
    }
    while (at[i] && std::strchr("hlLqjzt", at[i])) ++i;
    c.letter = at[i];
    if (at[i]) ++i;
    c.length = i;
    c.kind = c.letter == 's' ? 's' : std::strchr("udixXo", c.letter) && c.letter ? 'n' : 0;
    return c;
}

// Bytes of the code page 932 character at `text`: two after a lead byte.
size_t CharLength(const char* text) {
    unsigned char c = static_cast<unsigned char>(*text);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && text[1] ? 2 : 1;
}

bool IsDigitOf(char letter, char c) {
    if (letter == 'x' || letter == 'X') return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    if (letter == 'o') return c >= '0' && c <= '7';
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool Match(const char* format, const char* text, std::vector<std::string>* values) {
    while (*format && *format != '%') {
        if (*format != *text) return false;
        ++format;
        ++text;
    }
    if (!*format) return *text == '\0';
    Conversion c = ParseConversion(format);
    const char* rest = format + c.length;
    if (c.kind == '%') return *text == '%' && Match(rest, text + 1, values);
    if (c.kind == 's') {
        // The shortest run first: the literal that follows ends it.
        for (const char* end = text;; end += CharLength(end)) {
            values->push_back(std::string(text, end));
            if (Match(rest, end, values)) return true;
            values->pop_back();
            if (!*end) return false;
        }
    }
    if (c.kind == 'n') {
        const char* start = text;
        while (*start == ' ') ++start;  // the padding of a width
        const char* digits = start;
        if (*digits == '-' && (c.letter == 'd' || c.letter == 'i')) ++digits;
        const char* end = digits;
        while (IsDigitOf(c.letter, *end)) ++end;
        // The longest run of digits first, as printf wrote them.
        for (; end > digits; --end) {
            values->push_back(std::string(start, end));
            if (Match(rest, end, values)) return true;
            values->pop_back();
        }
        return false;
    }
    return false;  // a conversion this matcher does not know never matches
}

std::string NumberText(const Conversion& c, const std::string& value) {
    // The conversion again, widened to long long: the value was read as text.
    char conversion[32];
    std::snprintf(conversion, sizeof conversion, "%%%sll%c", c.flags.c_str(), c.letter);
    char out[64];
    if (c.letter == 'd' || c.letter == 'i') {
        std::snprintf(out, sizeof out, conversion, std::strtoll(value.c_str(), nullptr, 10));
    } else {
        int base = (c.letter == 'x' || c.letter == 'X') ? 16 : c.letter == 'o' ? 8 : 10;
        std::snprintf(out, sizeof out, conversion, std::strtoull(value.c_str(), nullptr, base));
    }
    return out;
}

}  // namespace

bool MatchFormat(const char* format, const char* text, std::vector<std::string>* values) {
    values->clear();
    return format && text && Match(format, text, values);
}

std::string ConversionKinds(const char* format) {
    std::string kinds;
    for (const char* at = format; *at;) {
        if (*at != '%') {
            ++at;
            continue;
        }
        Conversion c = ParseConversion(at);
        if (c.kind == 's' || c.kind == 'n') kinds += c.kind;
        if (c.kind == 0) kinds += '?';
        at += c.length;
    }
    return kinds;
}

std::string FillFormat(const char* format, const std::vector<std::string>& values,
                       const std::function<std::string(const std::string& cp932)>& showText) {
    std::string out;
    std::string literal;
    size_t next = 0;
    auto flush = [&] {
        out += Utf8ForDisplay(literal.c_str());
        literal.clear();
    };
    for (const char* at = format; *at;) {
        if (*at != '%') {
            size_t length = CharLength(at);
            literal.append(at, length);
            at += length;
            continue;
        }
        Conversion c = ParseConversion(at);
        at += c.length;
        if (c.kind == '%') {
            literal += '%';
            continue;
        }
        flush();
        if (next >= values.size()) continue;
        const std::string& value = values[next++];
        if (c.kind == 's') out += showText(value);
        if (c.kind == 'n') out += NumberText(c, value);
    }
    flush();
    return out;
}
