// Job options of quenlo split and quenlo restore.
#include "cli/JobOptions.h"

#include <CLI/CLI.hpp>

#include <map>

#include "cli/CliTexts.h"
#include "cli/ConsoleText.h"
#include "cli/HostDrives.h"
#include "core/JobSettings.h"

namespace {

// --load names, in the order of LoadLevel; "none" takes no pause.
const std::map<std::string, int> kLoadChoices = {
    {"lowest", 0}, {"low", 1}, {"normal", 2}, {"high", 3}, {"highest", 4}, {"none", -1},
};

}  // namespace

void AddLoadOption(CLI::App* command, std::string* load) {
    // The option writes through `load`, so the string must outlive the parsing. The names accepted
    // here must all be keys of kLoadChoices, because LoadPause and LoadPauses look them up with
    // at(), which throws on an unknown one.
    command->add_option("--load", *load, ConsoleText(kHelpLoad))
        ->check(CLI::IsMember({"lowest", "low", "normal", "high", "highest", "none"}));
}

int32_t LoadPause(const std::string& load) {
    int index = kLoadChoices.at(load);
    // "none" is -1 and must be caught before it indexes LoadLevel.
    return index < 0 ? 0 : static_cast<int32_t>(LoadLevel[index].pauseMilliseconds);
}

bool LoadPauses(const std::string& load) {
    return kLoadChoices.at(load) >= 0;
}

bool ManifestHasExtension(const std::string& manifest) {
    // Without a '/', npos + 1 wraps to 0 and the whole string is the name. For "sets.d/NAME" only
    // "NAME" is searched, so a dot in a directory does not count.
    std::string name = manifest.substr(manifest.find_last_of('/') + 1);
    if (name.find('.') != std::string::npos) return true;
    PrintError(ConsoleFormat(kNeedsExtensionFormat, manifest.c_str()));
    return false;
}

bool BindJobPath(char letter, const std::string& hostPath, char* windowsPath, const char* tooLongText) {
    switch (BindHostPath(letter, hostPath, windowsPath)) {
    case HostBinding::Bound: return true;
    case HostBinding::TooLong: PrintError(ConsoleText(tooLongText)); return false;
    case HostBinding::NoCp932Name: PrintError(ConsoleFormat(kNoCp932NameFormat, hostPath.c_str())); return false;
    }
    // Each enumerator returns above; this satisfies the compiler.
    return false;
}
