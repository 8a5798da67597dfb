// Host drives of the command-line front end: the host paths given on the
// command line become short Windows paths on drives bound to their
// directories, so a '.' in a host directory never reaches the path rules.
#pragma once

#include <string>

#include "core/JobSettings.h"

constexpr char kSourceDrive = 'S';    // the directory of the file to split
constexpr char kManifestDrive = 'T';  // the directory of the manifest and the pieces
constexpr char kOutputDrive = 'O';    // quenlo restore --output
// The temporary directory is W:, bound by the platform to TMPDIR (else /tmp).

enum class HostBinding {
    Bound,
    NoCp932Name,  // the file name has no code page 932 form
    TooLong,      // the drive path does not fit into 255 characters
};

// Binds the directory of `hostPath` to `letter` and writes "X:\NAME" into
// `windowsPath` (kTextSize bytes) when it fits.
HostBinding BindHostPath(char letter, const std::string& hostPath, char* windowsPath);

// Binds the host directory `hostFolder`, which must exist, to `letter` and
// returns its Windows path "X:\" in `*windowsPath`. False when it is no
// directory.
bool BindHostFolder(char letter, const std::string& hostFolder, std::string* windowsPath);

// True when the host directory that holds `hostPath` exists.
bool HostDirectoryExists(const std::string& hostPath);

enum class FolderBinding {
    Bound,
    NotAFolder,   // nothing, or no directory, at that path
    NoDriveLeft,  // every drive letter for folders is taken
};

// Binds a folder a restore looks in for pieces (--pieces, or typed at the
// question for a missing piece) to the next free drive letter; "X:\\" in
// `*windowsPath`.
FolderBinding BindPieceFolder(const std::string& hostFolder, std::string* windowsPath);
