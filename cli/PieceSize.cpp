// Piece sizes of quenlo split --size.
#include "cli/PieceSize.h"

#include <cctype>

namespace {

struct Unit {
    const char* name;  // compared without regard to case
    uint64_t bytes;
};
const Unit kUnits[] = {
    {"", 1},
    {"k", 1000},
    {"m", 1000 * 1000},
    {"g", 1000 * 1000 * 1000},
    {"kib", 1024},
    {"mib", 1024 * 1024},
    {"gib", 1024 * 1024 * 1024},
};

bool SameUnit(const std::string& text, const char* name) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != name[i]) return false;
    }
    return i == text.size();
}

}  // namespace

bool ParsePieceSize(const std::string& text, uint32_t* bytes) {
    size_t digits = 0;
    uint64_t number = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
        number = number * 10 + static_cast<uint64_t>(text[digits] - '0');
        // Past the largest piece already: no unit brings it back.
        if (number > kLargestPieceSize) return false;
        ++digits;
    }
    if (digits == 0) return false;
    const std::string unit = text.substr(digits);
    for (const Unit& u : kUnits) {
        if (!SameUnit(unit, u.name)) continue;
        // number <= 2^32 - 1 and a unit <= 2^30: the product fits 64 bits.
        uint64_t size = number * u.bytes;
        if (size == 0 || size > kLargestPieceSize) return false;
        *bytes = static_cast<uint32_t>(size);
        return true;
    }
    return false;
}
