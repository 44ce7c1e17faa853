// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include <pthread.h>

namespace toolkit {

// A thread that does part of the program's start beside it.
//
// A new thread is often placed on the processor of the thread that makes
// it, and then runs there first: the start would stand still for as long as
// the new thread keeps that processor, some milliseconds. This one starts
// on another of the processors the program may use, when there is one, and
// from then on may run on any of them.
class SideThread
{
public:
    // Starts the work; when no thread can be started, does it here.
    explicit SideThread(std::function<void()> work);
    // Waits for the work to end.
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // Waits for the work to end; does nothing the second time.
    void join();

private:
    pthread_t m_thread{};
    bool m_running = false;
};

// Work done on a side thread that gives a result, which is there once the
// thread has been joined, and only then.
template <typename T>
class SideWork
{
public:
    explicit SideWork(std::function<T()> work) : m_thread([this, work = std::move(work)] { m_result = work(); }) {}

    // Waits for the work to end.
    T& result()
    {
        m_thread.join();
        return m_result;
    }

private:
    T m_result{};
    // Made after the result, and joined before it goes.
    SideThread m_thread;
};

} // namespace toolkit
