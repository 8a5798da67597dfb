// Set check: whether the pieces a manifest names lie complete in a directory,
// with the lengths the manifest's field 2 asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manifest/ManifestFile.h"
#include "platform/Platform.h"

enum class PieceState {
    Present,     // there, readable, and its length fits the set
    Missing,     // no file of that name
    Outside,     // the name leaves the directory, or a link leads out of it: never read
    Unreadable,  // there, but no regular file, or it cannot be opened or measured (counted as 0 bytes)
    Short,       // there, but shorter than the set needs (see CheckSet)
    Long,        // longer than the set allows (see CheckSet)
};

struct PieceCheck {
    std::string path;  // where the piece was found, or else where it was first looked for
    PieceState state;
    int64_t length;  // bytes; 0 unless the piece was measured
    PathKind kind = PathKind::Missing;  // what stands at `path` (Unknown: its check failed)
};

struct SetCheck {
    std::vector<PieceCheck> pieces;  // one per piece line, in line order
    uint64_t total;                  // the sum of the lengths measured
    bool allFound;                   // no piece is Missing or Outside
    bool lengthsMatch;               // total == the manifest's field 2
    int firstProblem;                // the first piece whose state is not Present; -1 when none
};

// Looks up every piece of `contents` in `directory` (a drive path ending with
// a backslash, or empty) and measures it. Every piece but the last has the
// set's piece size: the length most pieces before the last share (the longer
// of a tie). A piece is Short when it is empty, when it lies before the last
// and is shorter than the piece size, or, when no piece is out of shape, when
// it is the last one and the total falls short of field 2; a piece is Long
// when it lies before the last and is longer than the piece size, when it is
// the last one and longer than the piece size, or, likewise, the total
// exceeds field 2.
//
// The set restores byte for byte only when firstProblem is -1.
SetCheck CheckSet(const ManifestContents& contents, const char* directory, Platform& platform);

// The same, with each piece looked for in `directories` in order (as a
// restore that looks in several folders does): it is measured in the first
// one that holds it, and Missing when none does. An empty list finds nothing.
SetCheck CheckSet(const ManifestContents& contents, const std::vector<std::string>& directories, Platform& platform);
