// Host-file primitives of the POSIX back end, on host paths (UTF-8): opens
// that take only regular files and never wait, exclusive creation, moves that
// never take a name that exists, the job folder, and the place a path leads.
#pragma once

#include <cstdio>
#include <string>

#include "platform/Platform.h"

// fopen with the back end's rules: 'x' creates exclusively, O_NONBLOCK so that
// a FIFO never makes the open wait, and only a regular file is handed out.
FILE* OpenHostStream(const std::string& path, const char* mode);

PathKind ExamineHostPath(const std::string& path);

Sameness HostSameFile(const std::string& a, const std::string& b);

// `folder` is a host directory; see Platform::PlaceOf.
PathPlace HostPlaceOf(const std::string& path, const std::string& folder);

// Moves `from` to `to` when nothing holds `to`, across file systems by a copy
// into a new file; the name `to` is never taken from anyone.
bool MoveToFreeName(const std::string& from, const std::string& to);

// Moves `from` over `to`, replacing it at once once the content is complete.
// Across file systems the copy goes into a new file beside `to` whose name
// nothing held before (`to` + ".~part", then ".~part1", ...).
bool MoveOverTarget(const std::string& from, const std::string& to);

// mkdtemp of "quenlo-XXXXXX" in `parent` (mode 0700). Returns the new
// folder's name, or an empty text.
std::string MakeJobFolder(const std::string& parent);

// Unlinks every entry of `folder` (no link is followed, no directory is
// descended into) and removes it. False when anything stayed.
bool RemoveHostJobFolder(const std::string& folder);
