// Runs the built quenlo binary.
#include "tests/support/CliRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/support/HostFile.h"

namespace {

// Runs the binary in a forked child and hands back its exit status and output. The plain runs put
// its standard streams on files named by StreamFiles, wait for the child, and then read those
// files whole. The terminal run instead reads a pseudo-terminal while the child lives, because
// what it types depends on what has been shown. In each run the child sets its environment just
// before execv, so the test process keeps its own.
std::vector<char*> Argv(const std::string& binary, std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    return argv;
}

// Blocks until the child ends, so output files read afterwards are complete. An exit code of 3
// gives 3, while death by a signal gives -1.
int ExitStatus(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the child: the temporary directory and the messages locale of the run.
void SetEnvironment(const std::string& tempDir, const std::string& locale) {
    setenv("TMPDIR", tempDir.c_str(), 1);
    // LC_ALL outranks both of these, and with them gone no inherited value can serve as a
    // fallback.
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    setenv("LC_ALL", locale.c_str(), 1);
}

// Forks quenlo with its standard streams on these files.
pid_t Start(std::vector<std::string> args, const std::string& tempDir, const std::string& in, const std::string& out,
            const std::string& err, const std::string& locale) {
    // The vector points into binary and the by-value args, so both have to stay alive and
    // unchanged until execv in the child.
    const std::string binary = QuenloBinary();
    std::vector<char*> argv = Argv(binary, args);
    pid_t child = fork();
    if (child == 0) {
        int fdIn = open(in.c_str(), O_RDONLY);
        int fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Descriptors 0, 1 and 2 stay open across execv, which is how the program gets these files
        // as its standard streams.
        dup2(fdIn, 0);
        dup2(fdOut, 1);
        dup2(fdErr, 2);
        SetEnvironment(tempDir, locale);
        execv(binary.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
    return child;
}

// The process id keeps test processes that share a parent directory apart: directory /tmp/w and id
// 42 give /tmp/w/../.quenlo-stdin-42. Two objects for the same directory in one process would
// share their names, so runs follow one another.
struct StreamFiles {
    explicit StreamFiles(const std::string& dir)
        : in(dir + "/../.quenlo-stdin-" + std::to_string(getpid())),
          out(dir + "/../.quenlo-stdout-" + std::to_string(getpid())),
          err(dir + "/../.quenlo-stderr-" + std::to_string(getpid())) {}
    // Runs after the caller's result has been built from the files. A name that was never created
    // just makes remove fail, which is ignored.
    ~StreamFiles() {
        std::remove(in.c_str());
        std::remove(out.c_str());
        std::remove(err.c_str());
    }
    std::string in, out, err;
};

}  // namespace

std::string QuenloBinary() {
    // Constructing a string from a null pointer is undefined, hence the test.
    const char* path = std::getenv("QUENLO");
    return path ? path : "";
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& tempDir, const std::string& input,
                 const std::string& locale) {
    // The stream files lie beside the temporary directory, never in it.
    StreamFiles files(tempDir);
    WriteHostFile(files.in, input);
    pid_t child = Start(args, tempDir, files.in, files.out, files.err, locale);
    int status = ExitStatus(child);
    return {status, ReadHostFile(files.out), ReadHostFile(files.err)};
}

CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& tempDir,
                           const std::string& stdoutPath, const std::string& locale) {
    StreamFiles files(tempDir);
    WriteHostFile(files.in, "");
    pid_t child = Start(args, tempDir, files.in, stdoutPath, files.err, locale);
    int status = ExitStatus(child);
    return {status, "", ReadHostFile(files.err)};
}

CliResult RunAndInterrupt(const std::vector<std::string>& args, const std::string& tempDir, const std::string& when,
                          const std::string& locale) {
    StreamFiles files(tempDir);
    WriteHostFile(files.in, "");
    pid_t child = Start(args, tempDir, files.in, files.out, files.err, locale);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // The whole output is read again every 20 ms, so text that arrives in two writes is still
        // found. If it does not show up within 60 seconds, no signal is sent and the run waits for
        // the child to end by itself.
        if (ReadHostFile(files.out).find(when) != std::string::npos) {
            kill(child, SIGINT);
            break;
        }
        usleep(20000);
    }
    int status = ExitStatus(child);
    return {status, ReadHostFile(files.out), ReadHostFile(files.err)};
}

CliResult RunOnTerminal(const std::vector<std::string>& args, const std::string& tempDir,
                        const std::function<std::string(const std::string& shown)>& onOutput, int seconds,
                        const std::string& locale) {
    const std::string binary = QuenloBinary();
    std::vector<std::string> copy = args;
    std::vector<char*> argv = Argv(binary, copy);
    int master = -1;
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = 100;
    // The child gets the terminal as all three standard streams, so error output lands in shown
    // too. The fixed size of 24 by 100 makes the layout independent of the tester's own terminal.
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        SetEnvironment(tempDir, locale);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    std::string shown;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p = {master, POLLIN, 0};
        // Waiting at most 200 ms lets the loop check the deadline even when the child stays
        // silent.
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[4096];
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // EIO once the child has closed the terminal
        shown.append(buffer, got);
        // The callback gets the full text again after each read, so it has to remember which
        // prompts it has already answered.
        std::string typed = onOutput(shown);
        if (!typed.empty()) (void)!write(master, typed.data(), typed.size());
    }
    close(master);
    // The terminal reads EIO as soon as the child's files are closed, which is
    // a moment before the child has finished exiting: give it until the deadline.
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (reaped == 0) {
        // SIGKILL cannot be caught, so the blocking wait that follows ends and leaves no zombie.
        kill(child, SIGKILL);  // still running at the deadline
        waitpid(child, &status, 0);
        return {-1, shown, "killed at the deadline"};
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown, ""};
}
