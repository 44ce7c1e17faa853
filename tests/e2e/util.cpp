// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Starts helper programs and follows them to their end. Child runs one in the background and keeps
// its wait status; runAndRead runs one to completion and collects its output. In both, the
// argument arrays are built before the fork, so the child has only system calls to make before it
// execs. The kernel hands out a wait status once, which is why Child stores it in m_status and
// looks there before waiting or signalling.
extern char** environ;

namespace e2e {

void fail(const std::string& message) { throw Failure(message); }

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// Drops every inherited entry that a change names, then appends the changes, so no name appears
// with both an old and a new value. "HOME=/tmp" replaces HOME.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> result;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& change : changes)
            replaced = replaced || nameOf(change) == nameOf(entry);
        if (!replaced)
            result.push_back(entry);
    }
    // An entry "NAME=" has done its work above, where the inherited one was left out.
    for (const auto& change : changes)
        if (change.back() != '=')
            result.push_back(change);
    return result;
}

// The result points into the buffers of the strings themselves, so they must outlive it and stay
// unchanged until the exec. The null at the end is how exec finds the end of the array.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// In the child, before exec: die with the parent, and send output where asked.
void prepareChild(pid_t parent, int outputFd, int deathSignal)
{
    prctl(PR_SET_PDEATHSIG, deathSignal);
    // The parent may have died before prctl took effect, and then no signal would ever come. A
    // changed parent pid shows that.
    if (getppid() != parent)
        _exit(127);
    if (outputFd >= 0) {
        dup2(outputFd, STDOUT_FILENO);
        dup2(outputFd, STDERR_FILENO);
        close(outputFd);
    }
}

} // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::string& outputFile, int deathSignal)
{
    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(environment);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    int outputFd = -1;
    if (!outputFile.empty()) {
        // Close-on-exec keeps this descriptor out of other programs; the copies dup2 makes on the
        // standard streams do not inherit the flag.
        outputFd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        expect(outputFd >= 0, "cannot write " + outputFile + ": " + std::strerror(errno));
    }
    // Taken before the fork, because the child needs the original pid to notice that its parent is
    // gone.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        prepareChild(parent, outputFd, deathSignal);
        execve(argp[0], argp.data(), envp.data());
        // Reached only when execve failed. The message goes to the output file if there is one,
        // and _exit keeps the child from running the driver's exit handlers or flushing its
        // buffers a second time.
        const std::string why = "cannot run " + args[0] + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, why.data(), why.size());
        _exit(127);
    }
    if (outputFd >= 0)
        close(outputFd);
    expect(m_pid > 0, "cannot start " + argv[0] + ": " + std::strerror(errno));
}

// Ends the process with SIGKILL, so one that has to tidy up must get terminate first.
Child::~Child() { kill(); }

std::optional<int> Child::status()
{
    if (!m_status && m_pid > 0) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_status = status;
    }
    return m_status;
}

int Child::waitEnd(const std::string& what, double timeout)
{
    // An optional holding 0 counts as true, so a successful exit ends the wait too. The result is
    // the raw wait status, for describeStatus to put into words.
    return *waitFor(what, [this] { return status(); }, timeout);
}

void Child::kill()
{
    // status() reaps a process that has already ended, so no signal goes to a pid the system may
    // have given to another process.
    if (m_pid <= 0 || status())
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid)
        m_status = status;
}

void Child::terminate()
{
    if (m_pid <= 0 || status())
        return;
    ::kill(m_pid, SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    // Polling reaps the process as soon as it ends; after ten seconds the kill below takes over,
    // and it does nothing if the end has come.
    while (!status() && secondsSince(start) < 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill();
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "wait status " + std::to_string(status);
}

std::string runAndRead(const std::vector<std::string>& argv)
{
    int fds[2];
    expect(pipe2(fds, O_CLOEXEC) == 0, "cannot make a pipe");
    std::vector<std::string> args = argv;
    std::vector<char*> argp = pointers(args);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        execvp(argp[0], argp.data());
        _exit(127);
    }
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        fail("cannot start " + argv[0]);
    }
    std::string output;
    char buffer[65536];
    // Reads to the end before waiting: a program that fills the pipe would block, and waiting for
    // it first would hang both.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const auto& a : argv)
            command += (command.empty() ? "" : " ") + a;
        fail("`" + command + "` ended with " + describeStatus(status));
    }
    return output;
}

} // namespace e2e
