// Dump message formatter: a format text with its own small set of conversions
// turned into a byte buffer that may hold zero bytes ("%ms" copies memory).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Each converted item is formed in a buffer of this size: at most 255
// characters and a zero.
constexpr int kDumpItemSize = 256;

// The width of a "%0N" conversion: 2 to 9 for the characters '2' to '9',
// 1 for any other character ('1' included).
int WidthDigit(char c);

// Writes `value` into `out` (kDumpItemSize bytes) zero-padded to `width`
// digits: kind 1 signed decimal, 2 unsigned decimal, 3 lower-case hex.
// Returns 1; a width outside 1 to 9 or an unknown kind writes nothing and
// returns 0.
int FormatPadded(char* out, int32_t value, int width, int kind);

// Builds the message of `format`, taking one argument per conversion in order:
//   %c %d %u %x %s %ld %lu   (letters in either case; %x is always lower case)
//   %0Nd %0Nu %0Nx %0Nld %0Nlu   zero-padded to N = 1..9 digits
//   %ms   address and byte count: exactly that many bytes, zero bytes included
// Numbers are 32-bit (int or unsigned), %s and the address of %ms pointers.
// A malformed conversion never ends the formatting: '%' before a character
// that starts no conversion becomes one blank; "%0N" before one vanishes and
// N is copied; "%l" and "%m" without their second letter vanish (the 'm' has
// taken its address argument) and the letters are copied. A "%0" at the very
// end yields nothing. A text longer than 255 characters given to %s is cut to
// 255; a null %s or %ms address adds nothing. The format is only read, never
// beyond its terminating zero. Throws std::bad_alloc when memory runs out.
std::string FormatDumpMessage(const char* format, va_list args);

// FormatDumpMessage into `message`; false when memory ran out, so that the
// dump outputs never let std::bad_alloc leave them.
bool TryFormatDumpMessage(std::string* message, const char* format, va_list args);
