// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Times program starts on an X server: from launch until the program's first
// top-level window is mapped, and until its first paint has reached the
// screen whole.
// The programs are run interleaved, and each figure is a median.
//
// Usage: start_bench RUNS NAME=COMMAND [NAME=COMMAND ...] [--mapped NAME=COMMAND ...]
// The first program is the reference of the ratios. Programs after --mapped
// are timed to the map only: some never stop repainting.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program
{
    std::string name;
    std::string command;
    bool mappedOnly = false;
    std::vector<double> mapped;
    std::vector<double> painted;
    std::vector<double> cpu;
    std::vector<double> faults;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double elapsedMs(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Waits for the next event, up to a time limit; false when none came.
bool nextEvent(Display* display, XEvent* event, Clock::time_point deadline)
{
    while (!XPending(display)) {
        if (Clock::now() > deadline)
            return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval tv{0, 20000};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tv);
    }
    XNextEvent(display, event);
    return true;
}

bool runOnce(Display* display, int damageEvent, Program& program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True); // drop anything left from an earlier run

    const char* argv[] = {"/bin/sh", "-c", program.command.c_str(), nullptr};
    const std::string exec = "exec " + program.command;
    argv[2] = exec.c_str();
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;

    // The map itself may already be reported as damage, before the program
    // has drawn anything, so one damage event says little. The window counts
    // as painted at its last damage before a quiet spell: the first paint of
    // a Qt window reaches the screen in one go, and nothing here repaints on
    // its own afterwards.
    const auto deadline = start + std::chrono::seconds(20);
    const auto quiet = std::chrono::milliseconds(400);
    // The damage object goes with the window when the program ends.
    Window window = 0;
    Damage damage = 0;
    double mapped = -1, painted = -1;
    Clock::time_point lastDamage{};
    XEvent event;
    for (;;) {
        const auto wait = painted < 0 ? deadline : std::min(deadline, lastDamage + quiet);
        if (!nextEvent(display, &event, wait))
            break;
        if (event.type == MapNotify && !window && event.xmap.event == root && !event.xmap.override_redirect) {
            mapped = elapsedMs(start);
            window = event.xmap.window;
            if (program.mappedOnly) {
                painted = mapped;
                break;
            }
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (window && event.type == damageEvent + XDamageNotify) {
            lastDamage = Clock::now();
            painted = elapsedMs(start);
            // Empties the damage so that the next drawing is reported too.
            XDamageSubtract(display, damage, None, None);
            XFlush(display);
        }
    }
    // What the start cost the program itself, all its threads together: the
    // processor time and the pages it touched first. These scatter far less
    // than the times on a shared machine.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XSelectInput(display, root, NoEventMask);
    if (painted < 0) {
        std::fprintf(stderr, "%s: no window %s within 20 s\n", program.name.c_str(), window ? "paint" : "mapped");
        return false;
    }
    program.mapped.push_back(mapped);
    program.painted.push_back(painted);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    program.cpu.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
    program.faults.push_back(double(usage.ru_minflt + usage.ru_majflt));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS NAME=COMMAND... [--mapped NAME=COMMAND...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    bool mappedOnly = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mapped") == 0) {
            mappedOnly = true;
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        if (!eq)
            return 2;
        Program p;
        p.name = std::string(argv[i], static_cast<std::size_t>(eq - argv[i]));
        p.command = eq + 1;
        p.mappedOnly = mappedOnly;
        programs.push_back(p);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }

    // A warm-up run of each, so that the first measured one does not pay for
    // a cold disk cache.
    for (Program& p : programs) {
        Program warm = p;
        if (!runOnce(display, damageEvent, warm))
            return 1;
    }
    // Each round starts with the next program, so that every program follows
    // every other alike: a start just after another program's end meets a
    // server still tidying up after it.
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < programs.size(); ++i)
            if (!runOnce(display, damageEvent, programs[(i + std::size_t(run)) % programs.size()]))
                return 1;

    const Program& ref = programs.front();
    const double refMapped = median(ref.mapped), refPainted = median(ref.painted);
    const double refCpu = median(ref.cpu), refFaults = median(ref.faults);
    for (const Program& p : programs) {
        const double m = median(p.mapped), q = median(p.painted);
        if (p.mappedOnly)
            std::printf("start %-16s mapped %7.1f ms (x%.2f)   median of %d\n", p.name.c_str(), m, m / refMapped, runs);
        else
            std::printf("start %-16s mapped %7.1f ms (x%.2f)   painted %7.1f ms (x%.2f)   median of %d\n",
                        p.name.c_str(), m, m / refMapped, q, q / refPainted, runs);
    }
    // Processor time and faults of the whole start, up to the first paint.
    for (const Program& p : programs) {
        if (p.mappedOnly)
            continue;
        const double c = median(p.cpu), f = median(p.faults);
        std::printf("start %-16s cpu    %7.1f ms (x%.2f)   page faults %5.0f (x%.2f)\n", p.name.c_str(), c,
                    c / refCpu, f, f / refFaults);
    }
    XCloseDisplay(display);
    return 0;
}
