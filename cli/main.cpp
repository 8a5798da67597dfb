// quenlo: the command-line front end on the split and restore engines.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "core/CancelSignal.h"

namespace {

struct Entry {
    int order;
    CommandSetup setup;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// The help layout's own words in the user's language.
void LabelHelp(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", ConsoleText(kHelpLabelUsage));
    formatter->label("OPTIONS", ConsoleText(kHelpLabelOptions));
    formatter->label("SUBCOMMAND", ConsoleText(kHelpLabelCommand));
    formatter->label("SUBCOMMANDS", ConsoleText(kHelpLabelCommand));
    formatter->label("Positionals", ConsoleText(kHelpLabelPositionals));
    formatter->label("REQUIRED", ConsoleText(kHelpLabelRequired));
    formatter->label("Excludes", ConsoleText(kHelpLabelExcludes));
}

// Options are listed under the heading of the user's language; CLI11 puts
// the help flags of each command under its own English one.
void GroupOptions(CLI::App& app) {
    const std::string heading = ConsoleText(kHelpLabelOptionList);
    std::vector<CLI::App*> apps = app.get_subcommands({});
    apps.push_back(&app);
    for (CLI::App* one : apps) {
        for (CLI::Option* option : one->get_options()) {
            if (!option->get_positional()) option->group(heading);
        }
    }
}

// Results go to stdout: a job whose results could not all be written there
// (a full disk, a closed pipe) has not ended as it should.
int WithStdoutChecked(int status) {
    bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written) return status;
    PrintError(ConsoleText(kStdoutWriteFailed));
    return status == kExitSuccess ? kExitFailure : status;
}

// A usage error: the parser's own description, then where help is found.
int UsageError(const char* description) {
    PrintError(ConsoleFormat(kUsageErrorFormat, description));
    PrintError(ConsoleText(kUsageHint));
    return kExitUsage;
}

}  // namespace

CommandRegistration::CommandRegistration(int order, CommandSetup setup) {
    Registry().push_back({order, std::move(setup)});
}

int main(int argc, char** argv) {
    // Start-up as the program's: the cancel signal exists before any job.
    CreateCancelEvent();

    CLI::App app{ConsoleText(kHelpProgram), "quenlo"};
    LabelHelp(app);
    app.set_help_flag("-h,--help", ConsoleText(kHelpHelp));
    app.set_help_all_flag("--help-all", ConsoleText(kHelpAll));
    app.set_version_flag("--version", std::string("quenlo ") + QUENLO_PROJECT_VERSION, ConsoleText(kHelpVersion));
    // At most one command; none is reported after parsing, so that a word
    // that names no command is reported as such, not as a missing command.
    app.require_subcommand(0, 1);

    std::vector<Entry> entries = Registry();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<std::pair<CLI::App*, std::function<int()>>> commands;
    for (const Entry& e : entries) {
        size_t before = app.get_subcommands({}).size();
        std::function<int()> run = e.setup(app);
        std::vector<CLI::App*> all = app.get_subcommands({});
        for (size_t i = before; i < all.size(); ++i) {
            all[i]->group(ConsoleText(kHelpLabelCommands));
            commands.emplace_back(all[i], run);
        }
    }

    GroupOptions(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return WithStdoutChecked(app.exit(e) == 0 ? kExitSuccess : kExitUsage);
    } catch (const CLI::CallForAllHelp& e) {
        return WithStdoutChecked(app.exit(e) == 0 ? kExitSuccess : kExitUsage);
    } catch (const CLI::CallForVersion& e) {
        return WithStdoutChecked(app.exit(e) == 0 ? kExitSuccess : kExitUsage);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
    for (auto& [command, run] : commands) {
        if (command->parsed()) return WithStdoutChecked(run());
    }
    return UsageError(CLI::RequiredError("A subcommand").what());
}
