// Host drives of the command-line front end: the host paths given on the
// command line become short Windows paths on drives bound to their
// directories, so a '.' in a host directory never reaches the path rules.
#pragma once

#include <string>

#include "core/JobSettings.h"

constexpr char kSourceDrive = 'S';    // the directory of the file to split
constexpr char kManifestDrive = 'T';  // the directory of the manifest and the pieces
// The temporary directory is W:, bound by the platform to TMPDIR (else /tmp).

enum class HostBinding {
    Bound,
    NoCp932Name,  // the file name has no code page 932 form
    TooLong,      // the drive path does not fit into 255 characters
};

// Binds the directory of `hostPath` to `letter` and writes "X:\NAME" into
// `windowsPath` (kTextSize bytes) when it fits.
HostBinding BindHostPath(char letter, const std::string& hostPath, char* windowsPath);

// True when the host directory that holds `hostPath` exists.
bool HostDirectoryExists(const std::string& hostPath);
