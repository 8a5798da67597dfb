// Job options: what quenlo split and quenlo restore check and bind the same
// way before they start their job.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

// Adds --load LEVEL (lowest|low|normal|high|highest|none, default none) to `command`.
void AddLoadOption(CLI::App* command, std::string* load);

// The pause of a --load name: "lowest" to "highest" in the order of
// LoadLevel; "none" takes no pause.
int32_t LoadPause(const std::string& load);
// False for "none": the job runs at full speed, without any pause.
bool LoadPauses(const std::string& load);

// The restore side finds the pieces in the directory before the first '.' of
// the manifest's path, so the manifest's name needs one. Says so on stderr
// and returns false when it has none.
bool ManifestHasExtension(const std::string& manifest);

// Binds `hostPath` to `letter` (BindHostPath), or says why it cannot be used,
// `tooLongText` for a path too long, and returns false.
bool BindJobPath(char letter, const std::string& hostPath, char* windowsPath, const char* tooLongText);
