// Subcommands of the command-line front end. Each command file registers
// itself with a static CommandRegistration; main() parses and runs the one chosen.
#pragma once

#include <functional>

namespace CLI {
class App;
}

// Exit statuses of the front end.
constexpr int kExitSuccess = 0;  // the job ended with its success message
constexpr int kExitFailure = 1;  // any other ending
constexpr int kExitUsage = 2;    // the command line was wrong

// Adds one subcommand to `app`; the returned function runs it once parsed.
using CommandSetup = std::function<std::function<int()>(CLI::App& app)>;

struct CommandRegistration {
    CommandRegistration(int order, CommandSetup setup);
};
