// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small helpers shared by the end-to-end driver: failures, bounded polls and
// child processes.

#include <sys/types.h>

#include <csignal>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace e2e {

// A check that did not hold. The message says what was expected and what
// was seen.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);
inline void expect(bool condition, const std::string& message)
{
    if (!condition)
        fail(message);
}

// Generous bound for anything the game has to do in answer to an input: the
// machines running the tests are shared and can be very slow at times.
inline constexpr double kPatience = 30.0;

double secondsSince(std::chrono::steady_clock::time_point start);

// Calls probe until it yields something true (a bool, or an optional or
// pointer that holds a value) and returns that. After timeout seconds the
// wait fails, naming what it waited for and, when given, what was seen last.
template <typename Probe>
auto waitFor(const std::string& what, Probe probe, double timeout = kPatience,
             const std::function<std::string()>& lastSeen = {})
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        auto result = probe();
        if (result)
            return result;
        if (secondsSince(start) > timeout)
            fail("waited " + std::to_string(static_cast<int>(timeout)) + " s in vain for " + what +
                 (lastSeen ? "; last seen: " + lastSeen() : std::string()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A child process. It is killed when the driver dies, even by SIGKILL, so a
// test that is stopped from outside leaves nothing behind.
class Child
{
public:
    // Starts argv[0] (a path) with the current environment plus the given
    // NAME=value entries; entries "NAME=" with nothing after the sign remove
    // NAME. Output goes to the given file, or stays on ours when empty. The
    // child gets deathSignal when the driver dies.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::string& outputFile = {}, int deathSignal = SIGKILL);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }

    // The wait status once the process has ended; nothing while it runs.
    std::optional<int> status();
    bool running() { return !status().has_value(); }

    // Waits for the end, at most timeout seconds; fails if it does not come.
    int waitEnd(const std::string& what, double timeout = kPatience);

    // Ends the process at once (SIGKILL) and reaps it.
    void kill();
    // Asks the process to end (SIGTERM), then kills it if it does not.
    void terminate();

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// "exit status 0", "killed by signal 11 (Segmentation fault)".
std::string describeStatus(int status);

// Runs a program to its end and returns what it wrote on standard output.
// Fails if it cannot start or does not end with status 0.
std::string runAndRead(const std::vector<std::string>& argv);

} // namespace e2e
