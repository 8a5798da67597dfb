// Name check of a manifest's names.
#include "manifest/NameCheck.h"

#include "manifest/ManifestFile.h"

#include <cstddef>

#include "core/CodePage932.h"

// Scans a name byte by byte and judges each component at the separator or terminator that ends it;
// NamesStayInside applies this to all names of a manifest.
bool StaysInsideDirectory(const char* name) {
    if (name[0] == '\\' || name[0] == '/') return false;
    size_t componentStart = 0;
    for (size_t i = 0;; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\0' || c == '\\' || c == '/') {
            // In A\..\B the second separator is at 4 and the component starts at 2, so it is
            // refused; "..." has length 3 and passes.
            bool parent = i - componentStart == 2 && name[componentStart] == '.' && name[componentStart + 1] == '.';
            if (parent) return false;
            if (c == '\0') return true;
            componentStart = i + 1;
        } else if (c == ':') {
            return false;
        } else if (IsLeadByte932(c) && name[i + 1] != '\0') {
            ++i;  // the trail byte may be 0x5C, which is no backslash here
        }
    }
}

bool NamesStayInside(const ManifestContents& contents) {
    if (!StaysInsideDirectory(contents.sourceName.c_str())) return false;
    for (const std::string& piece : contents.pieceNames) {
        if (piece.empty() || !StaysInsideDirectory(piece.c_str())) return false;
    }
    return true;
}
