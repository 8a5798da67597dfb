// The language of the console: Japanese (the program's own texts) when the
// locale's messages category says Japanese, English otherwise.
#pragma once

// POSIX order: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty names the messages locale; Japanese when it starts with "ja". Null or
// empty arguments count as unset.
bool LocaleSaysJapanese(const char* lcAll, const char* lcMessages, const char* lang);

// True when the console speaks Japanese: from the environment on first use,
// unless SetConsoleJapanese chose.
bool ConsoleJapanese();
void SetConsoleJapanese(bool japanese);
