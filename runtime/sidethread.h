#pragma once

#include <functional>

#include <pthread.h>

namespace rt {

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

} // namespace rt
