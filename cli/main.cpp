// quenlo: the command-line front end on the split and restore engines.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

#include "cli/Commands.h"
#include "core/CancelSignal.h"
#include "core/JobLaunch.h"
#include "restore/RestoreEngine.h"
#include "split/SplitEngine.h"

namespace {

struct Entry {
    int order;
    CommandSetup setup;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

CommandRegistration::CommandRegistration(int order, CommandSetup setup) {
    Registry().push_back({order, std::move(setup)});
}

int main(int argc, char** argv) {
    // Start-up as the program's: the cancel signal exists before any job, and
    // the launchers know their workers.
    CreateCancelEvent();
    SetJobWorkers(SplitWorker, RestoreWorker);

    CLI::App app{"quenlo - cuts a file into pieces for removable media and restores it"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Help for every command");

    std::vector<Entry> entries = Registry();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<std::pair<CLI::App*, std::function<int()>>> commands;
    for (const Entry& e : entries) {
        size_t before = app.get_subcommands({}).size();
        std::function<int()> run = e.setup(app);
        std::vector<CLI::App*> all = app.get_subcommands({});
        for (size_t i = before; i < all.size(); ++i) commands.emplace_back(all[i], run);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? kExitSuccess : kExitUsage;
    }
    for (auto& [command, run] : commands) {
        if (command->parsed()) return run();
    }
    return kExitUsage;
}
