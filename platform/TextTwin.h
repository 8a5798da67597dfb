// Text twins: a text of the program (code page 932, as the engines hand it
// to their dialog) beside the same text in plain English. A plain record with
// no dependencies, kept in the bottom layer so that every subsystem's table
// (lzss/ included) can use it. The command-line
// front end looks texts up in these tables to speak the user's language; the
// engines and the Windows program never read them.
#pragma once

#include <cstddef>

struct TextTwin {
    const char* japanese;  // the program's own text or format, byte for byte
    const char* english;   // the same in English, with the same conversions in the same order
};

// One subsystem's table.
struct TextTwinTable {
    const TextTwin* twins;
    size_t count;
};

template <size_t N>
constexpr TextTwinTable TableOf(const TextTwin (&twins)[N]) {
    return {twins, N};
}
