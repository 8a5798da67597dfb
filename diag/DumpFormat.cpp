// Dump message formatter.
#include "diag/DumpFormat.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/PathHelpers.h"

namespace {

// Turns a format text and its arguments into a byte string with its own scanner, using the C
// library only to print numbers. FormatDumpMessage copies plain text up to the next '%', reads a
// zero-padded width if there is one, and picks the conversion by its letter. AppendNumber and
// AppendText form numbers and strings; characters and memory blocks are appended directly.
// Arguments come off one va_list in format order, so a conversion that took one too many or too
// few would shift those after it.
enum PaddedKind { kSigned = 1, kUnsigned = 2, kHex = 3 };

// Appends one converted item: the padded form when a width was given, else
// the plain printf form.
void AppendNumber(std::string* message, int32_t value, int width, int kind) {
    char item[kDumpItemSize];
    // Width 0 means that no "%0N" was given. At width 5, -42 becomes "-0042", as the sign counts
    // towards the width; a longer number is not cut.
    if (width > 0) {
        FormatPadded(item, value, width, kind);
    } else if (kind == kSigned) {
        std::snprintf(item, sizeof item, "%d", value);
    } else if (kind == kUnsigned) {
        std::snprintf(item, sizeof item, "%u", static_cast<uint32_t>(value));
    } else {
        std::snprintf(item, sizeof item, "%x", static_cast<uint32_t>(value));
    }
    message->append(item);
}

// At most 255 characters of `text`, as the conversion buffer holds; a
// double-byte character that would be cut in half is left out whole.
void AppendText(std::string* message, const char* text) {
    if (!text) return;
    size_t length = 0;
    while (text[length] != '\0' && length < kDumpItemSize - 1) {
        // A lead byte right before the terminating zero counts as one byte, so the scan cannot
        // step over the end.
        bool lead = IsLeadByte932(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0';
        // A pair starting at index 253 still fits (253 + 2 = 255); one starting at 254 would need
        // 256, so the text ends at 254 bytes.
        if (lead && length + 2 > kDumpItemSize - 1) break;
        length += lead ? 2 : 1;
    }
    message->append(text, length);
}

}  // namespace

int WidthDigit(char c) {
    return (c >= '2' && c <= '9') ? c - '0' : 1;
}

int FormatPadded(char* out, int32_t value, int width, int kind) {
    if (width < 1 || width > 9) return 0;
    switch (kind) {
    case kSigned: std::snprintf(out, kDumpItemSize, "%0*d", width, value); return 1;
    case kUnsigned: std::snprintf(out, kDumpItemSize, "%0*u", width, static_cast<uint32_t>(value)); return 1;
    case kHex: std::snprintf(out, kDumpItemSize, "%0*x", width, static_cast<uint32_t>(value)); return 1;
    }
    return 0;
}

std::string FormatDumpMessage(const char* format, va_list args) {
    std::string message;
    if (!format) return message;
    const char* scan = format;
    for (;;) {
        const char* percent = std::strchr(scan, '%');
        if (!percent) {
            message.append(scan);
            return message;
        }
        message.append(scan, percent - scan);

        const char* at = percent + 1;  // the conversion letter, after any width
        int width = 0;
        if (*at == '0') {
            if (at[1] == '\0') return message;  // "%0" ends the format: nothing more to read
            width = WidthDigit(at[1]);
            at += 2;
        }

        switch (*at) {
        case 'c':
        case 'C': {
            char c = static_cast<char>(va_arg(args, int) & 0xFF);
            if (c != '\0') message += c;
            scan = at + 1;
            break;
        }
        case 'd':
        case 'D':
            AppendNumber(&message, va_arg(args, int32_t), width, kSigned);
            scan = at + 1;
            break;
        case 'u':
        case 'U':
            // The cast only carries the bits: 4294967295 travels as -1, and AppendNumber casts it
            // back before printing.
            AppendNumber(&message, static_cast<int32_t>(va_arg(args, uint32_t)), width, kUnsigned);
            scan = at + 1;
            break;
        case 'x':
        case 'X':
            AppendNumber(&message, static_cast<int32_t>(va_arg(args, uint32_t)), width, kHex);
            scan = at + 1;
            break;
        case 's':
        case 'S':
            AppendText(&message, va_arg(args, const char*));
            scan = at + 1;
            break;
        case 'l':
        case 'L':
            if (at[1] == 'd' || at[1] == 'D') {
                AppendNumber(&message, va_arg(args, int32_t), width, kSigned);
                scan = at + 2;
            } else if (at[1] == 'u' || at[1] == 'U') {
                AppendNumber(&message, static_cast<int32_t>(va_arg(args, uint32_t)), width, kUnsigned);
                scan = at + 2;
            } else {
                scan = at;  // no argument taken; the 'l' is copied as text
            }
            break;
        case 'm':
        case 'M': {
            const char* block = va_arg(args, const char*);
            if (at[1] == 's') {
                // The count is taken even when the address is null, so that later conversions
                // still get their own arguments.
                uint32_t count = va_arg(args, uint32_t);
                if (block) message.append(block, count);
                scan = at + 2;
            } else {
                scan = at;  // the address is spent; the 'm' is copied as text
            }
            break;
        }
        // A '%' at the very end also lands here: it adds a blank and leaves scan on the
        // terminating zero, which ends the next pass. In "%%d" the first '%' gives a blank and the
        // second starts a conversion.
        default:
            if (width > 0) {
                scan = percent + 2;  // the width digit is copied as text
            } else {
                message += ' ';
                scan = percent + 1;
            }
            break;
        }
    }
}

bool TryFormatDumpMessage(std::string* message, const char* format, va_list args) {
    // The assignment happens only after formatting has succeeded, so on false the message keeps
    // its former content.
    try {
        *message = FormatDumpMessage(format, args);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
