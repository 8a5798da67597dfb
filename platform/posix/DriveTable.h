// Drive table of the POSIX back end: each drive letter stands for a host
// directory, so the engines keep seeing Windows paths such as "A:\MOVIE.MKD".
#pragma once

#include <string>

// Binds a drive letter (A to Z, either case) to an absolute host directory.
bool BindDrive(char letter, const std::string& hostDirectory);
void UnbindDrive(char letter);
void UnbindAllDrives();
// The host directory of a bound drive, or an empty text.
std::string DriveDirectory(char letter);

// The drive that TempDirectory reports. Without one, the temporary directory
// (TMPDIR, else /tmp) is bound to W: on first use.
void SetTempDrive(char letter);
// The letter of the temporary drive, binding the default one on first use.
char TempDriveLetter();

// Windows path (code page 932) to host path (UTF-8): "X:\DIR\NAME" becomes the
// directory of X: followed by /DIR/NAME; a path without a drive stays relative.
// False for an unbound drive or a name that has no UTF-8 form.
bool HostPathOf(const char* windowsPath, std::string* hostPath);

// Host path (UTF-8) to Windows path on a bound drive: binds the path's
// directory to `letter` and returns "X:\NAME" in code page 932. False when the
// name has no code page 932 form.
bool BindHostFile(char letter, const std::string& hostPath, std::string* windowsPath);
