// Job options of quenlo split and quenlo restore.
#include "cli/JobOptions.h"

#include <cstdio>
#include <map>

#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "core/JobSettings.h"

namespace {

// --load names, in the order of LoadLevel; "none" takes no pause.
const std::map<std::string, int> kLoadChoices = {
    {"lowest", 0}, {"low", 1}, {"normal", 2}, {"high", 3}, {"highest", 4}, {"none", -1},
};

}  // namespace

int32_t LoadPause(const std::string& load) {
    int index = kLoadChoices.at(load);
    return index < 0 ? 0 : static_cast<int32_t>(LoadLevel[index].pauseMilliseconds);
}

bool ManifestHasExtension(const std::string& manifest) {
    std::string name = manifest.substr(manifest.find_last_of('/') + 1);
    if (name.find('.') != std::string::npos) return true;
    std::fprintf(stderr, "quenlo: %s: the manifest needs an extension, such as .MKD\n", manifest.c_str());
    return false;
}

bool BindJobPath(char letter, const std::string& hostPath, char* windowsPath, const char* tooLongText) {
    switch (BindHostPath(letter, hostPath, windowsPath)) {
    case HostBinding::Bound: return true;
    case HostBinding::TooLong: PrintLine(stderr, tooLongText); return false;
    case HostBinding::NoCp932Name:
        std::fprintf(stderr, "quenlo: %s: the name has no code page 932 form\n", hostPath.c_str());
        return false;
    }
    return false;
}
