// Names read from a manifest: which stay inside the manifest's directory.
#include <gtest/gtest.h>

#include "manifest/NameCheck.h"

namespace {

TEST(StaysInsideDirectory, RefusesDrivesRootsAndParents) {
    struct Case {
        const char* name;
        bool inside;
    };
    const Case cases[] = {
        {"MOVIE.MPG-000.DAT", true},
        {"A.B\\FILE.TXT", true},   // the split side writes this for a source in a directory holding a '.'
        {"A.B\\FILE.TXT-000.DAT", true},
        {"", true},                // a source without '.' gives an empty name
        {"..MOVIE", true},         // dots inside a name are no parent
        {"DIR\\...\\X", true},
        {"DIR\\.\\X", true},
        {"..", false},
        {"..\\MOVIE.MPG", false},
        {"../MOVIE.MPG", false},
        {"DIR\\..\\..\\MOVIE.MPG", false},
        {"DIR/..", false},
        {"\\MOVIE.MPG", false},
        {"/etc/passwd", false},
        {"C:MOVIE.MPG", false},
        {"C:\\MOVIE.MPG", false},
        {"MOVIE.MPG:stream", false},  // an alternate data stream names a drive-like suffix
        {"\\\\server\\share\\X", false},
        // "ソ" is 0x83 0x5C: its second byte is no separator, so "ソ.." is one name.
        {"\x83\x5C..", true},
        {"\x83\x5C\\..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inside, StaysInsideDirectory(c.name));
    }
}

}  // namespace
