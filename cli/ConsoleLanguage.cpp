// The language of the console.
#include "cli/ConsoleLanguage.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// -1: not decided yet; 0 English; 1 Japanese.
std::atomic<int> gJapanese{-1};

bool Set(const char* value) {
    return value && value[0] != '\0';
}

}  // namespace

bool LocaleSaysJapanese(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty variable decides alone: LC_ALL "C" with LANG "ja_JP.UTF-8" gives "C", so
    // English.
    const char* name = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : "";
    return std::strncmp(name, "ja", 2) == 0;
}

bool ConsoleJapanese() {
    int japanese = gJapanese.load();
    // Once 0 or 1 is stored, the environment is not read again, so later changes to it have no
    // effect here.
    if (japanese < 0) {
        japanese = LocaleSaysJapanese(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")) ? 1 : 0;
        gJapanese.store(japanese);
    }
    return japanese == 1;
}

// Replaces an answer already taken from the environment, too.
void SetConsoleJapanese(bool japanese) {
    gJapanese.store(japanese ? 1 : 0);
}
