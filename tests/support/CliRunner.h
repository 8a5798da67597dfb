// Runs the built quenlo binary (named by $QUENLO) as a user does: on plain
// files without a terminal, or on a pseudo-terminal that answers prompts.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CliResult {
    int status;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// The binary under test; empty when $QUENLO is not set.
std::string QuenloBinary();

// The locale quenlo runs in (LC_ALL): Japanese unless a test asks for another,
// so that the program's own texts are shown.
const std::string kJapaneseLocale = "ja_JP.UTF-8";
const std::string kEnglishLocale = "C";

// Runs quenlo with `args`, standard input from `input` (no terminal), and
// TMPDIR (the temporary directory, drive W:) set to `tempDir`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& tempDir, const std::string& input = "",
                 const std::string& locale = kJapaneseLocale);

// As RunCli, with standard output written to `stdoutPath` (such as /dev/full);
// `out` of the result is empty.
CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& tempDir,
                           const std::string& stdoutPath, const std::string& locale = kJapaneseLocale);

// Runs quenlo on a pseudo-terminal (standard input and output). `onOutput`
// sees everything shown so far after each read and returns what to type, or
// an empty text. Stops after `seconds`.
CliResult RunOnTerminal(const std::vector<std::string>& args, const std::string& tempDir,
                        const std::function<std::string(const std::string& shown)>& onOutput, int seconds = 120,
                        const std::string& locale = kJapaneseLocale);

// Starts quenlo without a terminal and sends it SIGINT (Ctrl-C) once its
// output holds `when`.
CliResult RunAndInterrupt(const std::vector<std::string>& args, const std::string& tempDir, const std::string& when,
                          const std::string& locale = kJapaneseLocale);
