// Checksum file (.SFV): writer, reader and the match against a manifest.
#include "checksum/ChecksumFile.h"

#include <cstring>
#include <memory>

#include "core/PathHelpers.h"

namespace {

// Writes a set's checksum file as text, reads one back, and pairs its lines with a manifest's
// pieces. ReadChecksumFile collects the bytes and ParseChecksumFile cuts them into lines, each of
// which goes to a Parser that fills the caller's ChecksumSet. MatchChecksumSet then compares that
// set with the manifest's values and hands out the CRCs in manifest order. ChecksumPathFor works
// on its own and only derives the file's name.
constexpr char kTitleLine[] = "; Quenlo checksum file (CRC-32)\r\n";
// FormatChecksumFile and the parser both use these keywords, so changing one also makes files
// written earlier read as Unbound.
constexpr char kSetKeyword[] = "set";
constexpr char kSourceKeyword[] = "source";
// A set holds at most 4 GiB in pieces of at least 700,000 bytes: some 6,200
// lines of at most a few hundred bytes. Anything far longer is no such file.
constexpr size_t kLongestFile = 8u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Hex8(uint32_t value) {
    // Eight digits and the terminating NUL. Leading zeros are kept, so 0x1A becomes 0000001A, the
    // full width that ParseHex8 insists on.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// Eight hexadecimal digits of either case, and nothing else.
bool ParseHex8(const std::string& text, uint32_t* value) {
    // With exactly eight digits, the shifts below fill the 32 bits and lose none.
    if (text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return false;
        v = (v << 4) | static_cast<uint32_t>(digit);
    }
    *value = v;
    return true;
}

// Decimal digits only, and a value that fits 64 bits.
bool ParseDecimal(const std::string& text, uint64_t* value) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits. Leading zeros count towards
    // that limit too.
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since the product would wrap around. After
        // 1844674407370955161 a final 5 is still accepted, while a 6 lowers the quotient to ...160
        // and is refused.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

// `"A","B",...` exactly: the fields between the quotes. A double quote is
// never a trail byte of code page 932, so the bytes are scanned as they are.
bool ParseQuotedFields(const std::string& text, size_t count, std::vector<std::string>* fields) {
    fields->clear();
    size_t pos = 0;
    for (size_t n = 0; n < count; ++n) {
        // Each test steps over the character it has checked. A field may be empty, but blanks
        // around the commas or quotes make the text fail.
        if (n > 0 && (pos >= text.size() || text[pos++] != ',')) return false;
        if (pos >= text.size() || text[pos++] != '"') return false;
        size_t close = text.find('"', pos);
        if (close == std::string::npos) return false;
        fields->push_back(text.substr(pos, close - pos));
        pos = close + 1;
    }
    // Text left after the last field fails the parse, so a fourth field in a set comment is
    // refused.
    return pos == text.size();
}

// Holds the state of one pass over a file: which bound comments have been seen, and the set being
// filled. It writes straight into the caller's set, which must outlive it and may be partly filled
// when a line fails.
class Parser {
public:
    explicit Parser(ChecksumSet* set) : set_(set) {}

    bool Line(std::string line) {
        // Trailing blanks and CRs go: no trail byte of code page 932 is one.
        while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.pop_back();
        if (line.empty()) return true;
        // A NUL would end the name early wherever it is used as a C string, so such a line is
        // refused.
        if (line.find('\0') != std::string::npos) return false;
        if (line[0] == ';') return Comment(line.substr(1));
        return PieceLine(line);
    }

    bool Bound() const { return sawSet_ && sawSource_; }

private:
    // Only the exact lower-case keyword counts: "; Set ..." is passed over as free text, while ";
    // set of files" fails because quoted fields must follow.
    bool Comment(const std::string& text) {
        size_t start = 0;
        while (start < text.size() && IsBlank(text[start])) ++start;
        size_t end = start;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        std::string keyword = text.substr(start, end - start);
        while (end < text.size() && IsBlank(text[end])) ++end;
        std::string rest = text.substr(end);
        std::vector<std::string> fields;
        uint64_t number = 0;
        if (keyword == kSetKeyword) {
            // A second set comment is an error, not an override, so the file cannot name two sets.
            if (sawSet_ || !ParseQuotedFields(rest, 3, &fields)) return false;
            set_->sourceName = fields[0];
            if (!ParseDecimal(fields[1], &set_->storedLength)) return false;
            // The value is parsed as 64 bits and checked before it is narrowed, so 4294967296 is
            // refused and does not turn into 0.
            if (!ParseDecimal(fields[2], &number) || number > 0xFFFFFFFFu) return false;
            set_->compressedFlag = static_cast<unsigned>(number);
            sawSet_ = true;
        } else if (keyword == kSourceKeyword) {
            if (sawSource_ || !ParseQuotedFields(rest, 2, &fields)) return false;
            if (!ParseDecimal(fields[0], &set_->sourceLength)) return false;
            if (!ParseHex8(fields[1], &set_->sourceCrc)) return false;
            sawSource_ = true;
        }
        // Any other comment (a tool's banner, a listing of sizes) is passed over.
        return true;
    }

    bool PieceLine(const std::string& line) {
        // Splitting at the last blank lets names contain blanks: "MY FILE.DAT 0F1E2D3C" gives the
        // name "MY FILE.DAT". Further blanks before the CRC are trimmed below, but blanks at the
        // start of the line stay in the name.
        size_t blank = line.find_last_of(" \t");
        if (blank == std::string::npos) return false;
        ChecksumPiece piece;
        if (!ParseHex8(line.substr(blank + 1), &piece.crc)) return false;
        size_t nameEnd = blank;
        while (nameEnd > 0 && IsBlank(line[nameEnd - 1])) --nameEnd;
        if (nameEnd == 0) return false;
        piece.name = line.substr(0, nameEnd);
        set_->pieces.push_back(piece);
        return true;
    }

    ChecksumSet* set_;
    bool sawSet_ = false;
    bool sawSource_ = false;
};

}  // namespace

// The source name goes between the quotes as it is, so it must hold no double quote:
// ParseQuotedFields would end the field there.
std::string FormatChecksumFile(const ChecksumSet& set) {
    std::string out = kTitleLine;
    out += "; " + std::string(kSetKeyword) + " \"" + set.sourceName + "\",\"" + std::to_string(set.storedLength) +
           "\",\"" + std::to_string(set.compressedFlag) + "\"\r\n";
    out += "; " + std::string(kSourceKeyword) + " \"" + std::to_string(set.sourceLength) + "\",\"" +
           Hex8(set.sourceCrc) + "\"\r\n";
    for (const ChecksumPiece& piece : set.pieces) out += piece.name + " " + Hex8(piece.crc) + "\r\n";
    return out;
}

ChecksumParse ParseChecksumFile(const char* bytes, size_t length, ChecksumSet* set) {
    *set = ChecksumSet();
    Parser parser(set);
    size_t start = 0;
    while (start < length) {
        const void* found = std::memchr(bytes + start, '\n', length - start);
        // A last line without LF runs to the end of the bytes and is parsed like the others. Empty
        // input never enters the loop and comes out as Unbound.
        size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : length;
        if (!parser.Line(std::string(bytes + start, end - start))) return ChecksumParse::Malformed;
        start = end + 1;
    }
    return parser.Bound() ? ChecksumParse::Complete : ChecksumParse::Unbound;
}

ChecksumParse ReadChecksumFile(FILE* file, ChecksumSet* set) {
    *set = ChecksumSet();
    std::string bytes;
    char block[16384];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
        // Tested after each block, so an oversized file is given up at most one block past the
        // limit and is not read into memory whole.
        if (bytes.size() > kLongestFile) return ChecksumParse::Malformed;
    }
    // fread returns 0 both at the end and on an error; without this test a file cut off by a read
    // error could pass as complete.
    if (std::ferror(file)) return ChecksumParse::Malformed;
    return ParseChecksumFile(bytes.data(), bytes.size(), set);
}

bool MatchChecksumSet(const ChecksumSet& set, const char* sourceName, uint64_t storedLength, int compressedFlag,
                      const std::vector<std::string>& pieceNames, std::vector<uint32_t>* crcs) {
    // A negative flag is refused before the cast, which would turn -1 into 4294967295 and let it
    // equal a stored value.
    if (set.sourceName != sourceName || set.storedLength != storedLength || compressedFlag < 0 ||
        set.compressedFlag != static_cast<unsigned>(compressedFlag))
        return false;
    // Equal counts, together with each line being used only once, mean that when every name finds
    // a line, no line is left over.
    if (set.pieces.size() != pieceNames.size()) return false;
    std::vector<uint32_t> found(pieceNames.size());
    std::vector<bool> used(set.pieces.size(), false);
    for (size_t k = 0; k < pieceNames.size(); ++k) {
        // Lines in the set's order are found at once; any other order still matches.
        size_t hit = set.pieces.size();
        if (!used[k] && set.pieces[k].name == pieceNames[k]) {
            hit = k;
        } else {
            for (size_t n = 0; n < set.pieces.size(); ++n) {
                if (!used[n] && set.pieces[n].name == pieceNames[k]) {
                    hit = n;
                    break;
                }
            }
        }
        if (hit == set.pieces.size()) return false;
        used[hit] = true;
        // Results gather in `found` and reach `crcs` only after the last name, so a failed match
        // leaves the caller's vector as it was.
        found[k] = set.pieces[hit].crc;
    }
    *crcs = found;
    return true;
}

std::string ChecksumPathFor(const char* manifestPath) {
    size_t nameStart = 0;
    size_t lastDot = std::string::npos;
    size_t i = 0;
    for (; manifestPath[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(manifestPath[i]);
        // A lead byte that ends the string has no trail byte to skip, so it is handled as an
        // ordinary character and the walk stays inside the string.
        if (IsLeadByte932(c) && manifestPath[i + 1] != '\0') {
            ++i;  // the trail byte may be 0x5C, which is no backslash here
            continue;
        }
        if (c == '\\') {
            nameStart = i + 1;
            // Dots in directory names are forgotten at each backslash, so C:\A.B\SET becomes
            // C:\A.B\SET.SFV.
            lastDot = std::string::npos;
        } else if (c == '.') {
            lastDot = i;
        }
    }
    // Without a dot in the name, `end` is the full length and the extension is empty. With
    // several, only the last part is replaced: SET.TAR.MKD becomes SET.TAR.SFV.
    size_t end = (lastDot != std::string::npos && lastDot >= nameStart) ? lastDot : i;
    std::string extension(manifestPath + end, i - end);
    // Upper-cases a copy for the comparison only; the part of the path that is returned keeps its
    // case.
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (extension == ".SFV") return std::string();
    return std::string(manifestPath, end) + ".SFV";
}
