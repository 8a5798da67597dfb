// Fuzz target: reading arbitrary bytes as a checksum file (.SFV) always ends
// without reading past them, and a file that reads as a set's writes back to
// bytes that read as the same set.
#include <cstdint>
#include <cstdlib>

#include "checksum/ChecksumFile.h"

namespace {

bool SameSet(const ChecksumSet& a, const ChecksumSet& b) {
    if (a.sourceName != b.sourceName || a.storedLength != b.storedLength || a.compressedFlag != b.compressedFlag ||
        a.sourceLength != b.sourceLength || a.sourceCrc != b.sourceCrc || a.pieces.size() != b.pieces.size())
        return false;
    for (size_t k = 0; k < a.pieces.size(); ++k) {
        if (a.pieces[k].name != b.pieces[k].name || a.pieces[k].crc != b.pieces[k].crc) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChecksumSet set;
    if (ParseChecksumFile(reinterpret_cast<const char*>(data), size, &set) != ChecksumParse::Complete) return 0;
    std::string written = FormatChecksumFile(set);
    ChecksumSet again;
    if (ParseChecksumFile(written.data(), written.size(), &again) != ChecksumParse::Complete) abort();
    if (!SameSet(set, again)) abort();
    return 0;
}
