// PE import reader: the header fields and the import table of a 32-bit
// Windows program, read from the file's bytes alone (no loader involved), so
// a test sees exactly what the Windows loader of the user's machine will ask for.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PeImports {
    std::string error;  // empty when the whole file was read
    uint16_t machine = 0;
    uint16_t optionalMagic = 0;  // 0x10b for PE32
    uint16_t subsystem = 0;
    uint16_t osVersion[2] = {0, 0};         // MajorOperatingSystemVersion, Minor...
    uint16_t subsystemVersion[2] = {0, 0};  // MajorSubsystemVersion, Minor...
    // Function names per DLL, the DLL names as the file spells them. A
    // function imported by ordinal is listed as "#N".
    std::map<std::string, std::vector<std::string>> functions;
    uint32_t delayImportDirectorySize = 0;  // delay-loaded DLLs escape the table above
};

PeImports ReadPeImports(const std::string& bytes);
