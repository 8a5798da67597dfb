// Host files read, written and listed whole, for tests that check what the
// program left on disk from outside the platform layer.
#pragma once

#include <string>
#include <vector>

// The bytes of the file at host path `path` into `bytes`; false when it cannot
// be opened.
bool ReadHostFile(const std::string& path, std::string* bytes);
// The bytes of the file, or an empty text when it cannot be opened.
std::string ReadHostFile(const std::string& path);

// Creates or truncates `path` with `bytes`; false when the file cannot be
// created or not every byte reached it.
bool WriteHostFile(const std::string& path, const std::string& bytes);

// Names in a host directory ("." and ".." left out), sorted; none when it
// cannot be opened.
std::vector<std::string> ListHostDirectory(const std::string& dir);
