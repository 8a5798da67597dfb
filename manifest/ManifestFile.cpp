// Manifest file (.MKD): writer and readers.
#include "manifest/ManifestFile.h"

#include <cstdlib>
#include <cstring>

// Writes the text manifest of a set of pieces and reads it back, either as a preview of the first
// line or whole. Both readers build on ReadQuotedField, which returns the position of a field's
// closing quote; the search for the next field starts one past it. ReadWholeManifest gets its
// lines from ReadManifestLine, header first, then one piece name per line until nothing more is
// read.
bool WriteManifestHeader(FILE* manifest, const char* sourceName, uint32_t streamLength, unsigned compressed) {
    return std::fprintf(manifest, kManifestHeaderFormat, sourceName, static_cast<unsigned long>(streamLength),
                        compressed) > 0;
}

bool WriteManifestPiece(FILE* manifest, const char* pieceName) {
    return std::fprintf(manifest, kManifestPieceFormat, pieceName) > 0;
}

bool ReadManifestLine(FILE* manifest, char* line) {
    int used = 0;
    while (used < kTextSize - 1) {
        int c = std::fgetc(manifest);
        if (c == EOF) break;
        if (c == '\r') {
            int next = std::fgetc(manifest);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                // A CR without an LF is kept as an ordinary byte, so the byte read ahead goes back
                // for the next turn.
                std::ungetc(next, manifest);
            }
        }
        line[used++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[used] = '\0';
    return used > 0;
}

int ReadQuotedField(const char* line, char* field, int start) {
    std::memset(field, 0, 4);
    bool inside = false;
    int length = 0;
    for (int pos = start;; ++pos) {
        // Stopping at position 254 also bounds the copy: a field and its terminator always fit in
        // kTextSize bytes.
        if (pos >= kTextSize - 1 || line[pos] == '\0') return -1;
        char c = line[pos];
        if (c == '"') {
            if (inside) {
                field[length] = '\0';
                return pos;
            }
            inside = true;
        } else if (inside) {
            field[length++] = c;
        }
    }
}

PreviewResult ReadManifestPreview(const char* line, ManifestPreview* preview) {
    char field[kTextSize];
    int pos = ReadQuotedField(line, field, 0);
    if (pos < 0) return PreviewResult::NoName;
    std::memcpy(preview->sourceName, field, kTextSize);
    // Starting at pos itself would take the closing quote for an opening one: in x"AB","5" the
    // first call returns 4, and the search from 5 yields 5.
    pos = ReadQuotedField(line, field, pos + 1);
    if (pos < 0) return PreviewResult::NoLengthFlag;
    pos = ReadQuotedField(line, field, pos + 1);
    if (pos < 0) return PreviewResult::NoLengthFlag;
    // The flag goes by its number, so "01" counts as compressed and "2" does not.
    preview->compressed = std::atoi(field) == 1 ? 1 : 0;
    return PreviewResult::Complete;
}

ManifestResult ReadWholeManifest(FILE* manifest, ManifestContents* contents) {
    contents->sourceName.clear();
    contents->storedLength = 0;
    contents->compressedFlag = 0;
    contents->pieceNames.clear();

    char line[kTextSize] = {};
    char field[kTextSize];
    // The result needs no check: an empty file leaves an empty line, which has no first field and
    // ends as Damaged.
    ReadManifestLine(manifest, line);
    int pos = ReadQuotedField(line, field, 0);
    if (pos < 0) return ManifestResult::Damaged;
    contents->sourceName = field;
    pos = ReadQuotedField(line, field, pos + 1);
    if (pos < 0) return ManifestResult::Damaged;
    // strtoull takes "-5" for a huge length; a length is never negative.
    const char* digits = field;
    while (*digits == ' ' || *digits == '\t') ++digits;
    if (*digits == '-') return ManifestResult::Damaged;
    // Text without digits gives 0, and a number too large gives the largest value.
    contents->storedLength = std::strtoull(field, nullptr, 10);
    pos = ReadQuotedField(line, field, pos + 1);
    if (pos < 0) return ManifestResult::Damaged;
    contents->compressedFlag = std::atoi(field);

    while (ReadManifestLine(manifest, line)) {
        if (ReadQuotedField(line, field, 0) < 0) continue;  // a line without a field does not count
        contents->pieceNames.emplace_back(field);
    }
    if (contents->pieceNames.empty()) return ManifestResult::Damaged;
    return ManifestResult::Complete;
}
