// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/sidethread.h"

#include <memory>

#include <sched.h>

namespace toolkit {

namespace {

struct Start
{
    std::function<void()> work;
    cpu_set_t allowed{};
    bool elsewhere = false; // started away from the maker's processor
};

void* run(void* data)
{
    const std::unique_ptr<Start> start(static_cast<Start*>(data));
    // Off the maker's processor now; free to go anywhere from here on.
    if (start->elsewhere)
        pthread_setaffinity_np(pthread_self(), sizeof start->allowed, &start->allowed);
    start->work();
    return nullptr;
}

} // namespace

SideThread::SideThread(std::function<void()> work)
{
    auto start = std::make_unique<Start>();
    start->work = std::move(work);
    const int here = sched_getcpu();
    pthread_attr_t attributes;
    if (here >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof start->allowed, &start->allowed) == 0
        && CPU_ISSET(here, &start->allowed) && CPU_COUNT(&start->allowed) > 1 && pthread_attr_init(&attributes) == 0) {
        cpu_set_t others = start->allowed;
        CPU_CLR(here, &others);
        start->elsewhere = true;
        const bool started = pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0
                             && pthread_create(&m_thread, &attributes, run, start.get()) == 0;
        pthread_attr_destroy(&attributes);
        // The thread owns the start from here on.
        if (started) {
            start.release();
            m_running = true;
            return;
        }
        start->elsewhere = false;
    }
    // Where the processors cannot be chosen, the thread starts where the
    // system puts it.
    if (pthread_create(&m_thread, nullptr, run, start.get()) == 0) {
        start.release();
        m_running = true;
        return;
    }
    start->work();
}

SideThread::~SideThread() { join(); }

void SideThread::join()
{
    if (m_running)
        pthread_join(m_thread, nullptr);
    m_running = false;
}

} // namespace toolkit
