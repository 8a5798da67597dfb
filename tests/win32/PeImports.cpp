// PE import reader: walks the headers, the section table and the import
// descriptors with every offset checked against the file. A read outside the
// file gives zero bytes, which end every walk, and records an error, so a
// damaged or unexpected file never passes as a short list.
#include "tests/win32/PeImports.h"

namespace {

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    uint32_t U8(uint64_t at) {
        if (at >= bytes_.size()) return Fail("offset " + std::to_string(at) + " beyond the end of the file");
        return static_cast<unsigned char>(bytes_[at]);
    }
    uint32_t U16(uint64_t at) { return U8(at) | U8(at + 1) << 8; }
    uint32_t U32(uint64_t at) { return U16(at) | U16(at + 2) << 16; }
    std::string Text(uint64_t at) {
        std::string text;
        while (char c = static_cast<char>(U8(at++))) text += c;
        return text;
    }

    struct Section {
        uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
    };
    std::vector<Section> sections;

    // Where the bytes of a relative virtual address lie in the file.
    uint64_t At(uint32_t rva) {
        for (const Section& s : sections) {
            const uint32_t into = rva - s.virtualAddress;
            if (rva >= s.virtualAddress && into < (s.virtualSize ? s.virtualSize : s.rawSize) && into < s.rawSize)
                return uint64_t(s.rawOffset) + into;
        }
        Fail("address " + std::to_string(rva) + " lies in no section's file data");
        return bytes_.size();
    }

    uint32_t Fail(const std::string& why) {
        if (error.empty()) error = why;
        return 0;
    }
    std::string error;

private:
    const std::string& bytes_;
};

void ReadImports(Reader& file, uint32_t importRva, PeImports& pe) {
    for (uint64_t d = file.At(importRva); file.error.empty(); d += 20) {
        const uint32_t lookupRva = file.U32(d), nameRva = file.U32(d + 12), addressRva = file.U32(d + 16);
        if (!lookupRva && !nameRva && !addressRva) return;
        std::vector<std::string>& names = pe.functions[file.Text(file.At(nameRva))];
        // The lookup table lists the names; a file without one has them in the address table.
        for (uint64_t t = file.At(lookupRva ? lookupRva : addressRva); file.error.empty(); t += 4) {
            const uint32_t entry = file.U32(t);
            if (!entry) break;
            if (entry & 0x80000000u)
                names.push_back("#" + std::to_string(entry & 0xFFFF));
            else
                names.push_back(file.Text(file.At(entry) + 2));  // after the 2-byte hint
        }
    }
}

}  // namespace

PeImports ReadPeImports(const std::string& bytes) {
    PeImports pe;
    Reader file(bytes);
    if (file.U16(0) != 0x5A4D) file.Fail("no MZ signature");
    const uint64_t nt = file.U32(0x3C);
    if (file.error.empty() && file.U32(nt) != 0x00004550) file.Fail("no PE signature");
    const uint64_t coff = nt + 4, opt = coff + 20;
    pe.machine = file.U16(coff);
    const uint32_t sectionCount = file.U16(coff + 2), optionalSize = file.U16(coff + 16);
    pe.optionalMagic = file.U16(opt);
    if (file.error.empty() && pe.optionalMagic != 0x10b) file.Fail("not a PE32 optional header");
    if (!file.error.empty()) {
        pe.error = file.error;
        return pe;
    }
    pe.osVersion[0] = file.U16(opt + 40);
    pe.osVersion[1] = file.U16(opt + 42);
    pe.subsystemVersion[0] = file.U16(opt + 48);
    pe.subsystemVersion[1] = file.U16(opt + 50);
    pe.subsystem = file.U16(opt + 68);
    const uint32_t directoryCount = file.U32(opt + 92);
    auto directory = [&](uint32_t index, uint32_t field) -> uint32_t {
        if (index >= directoryCount || 96 + 8 * index + 8 > optionalSize) return 0;
        return file.U32(opt + 96 + 8 * index + field);
    };
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint64_t s = opt + optionalSize + 40 * uint64_t(i);
        file.sections.push_back({file.U32(s + 12), file.U32(s + 8), file.U32(s + 16), file.U32(s + 20)});
    }
    pe.delayImportDirectorySize = directory(13, 4);
    if (const uint32_t importRva = directory(1, 0)) ReadImports(file, importRva, pe);
    pe.error = file.error;
    return pe;
}
