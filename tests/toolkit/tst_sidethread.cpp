// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The threads that do part of the start beside it: the work is done on a
// thread of its own, which may run on every processor the program may use
// once it runs, and is over when the thread is joined, once.

#include "toolkit/sidethread.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

namespace {

bool sameProcessors(const cpu_set_t& a, const cpu_set_t& b) { return CPU_EQUAL(&a, &b); }

// The threads pthread_join was called for since the test began, in order.
std::mutex joinsLock;
std::vector<pthread_t> joins;

void forgetJoins()
{
    const std::lock_guard lock(joinsLock);
    joins.clear();
}

// How many times pthread_join was called for the thread.
int joinsOf(pthread_t thread)
{
    const std::lock_guard lock(joinsLock);
    return int(std::count_if(joins.begin(), joins.end(), [&](pthread_t t) { return pthread_equal(t, thread) != 0; }));
}

} // namespace

// Every pthread_join of this program comes here, the side thread's among
// them: a definition in the program itself takes the place of the C
// library's. The call is recorded and passed on to the library, but for a
// thread this test has already joined: joining one again is undefined (its
// id may belong to a new thread by then), so that call is only recorded.
extern "C" int pthread_join(pthread_t thread, void** result)
{
    {
        const std::lock_guard lock(joinsLock);
        const bool again =
            std::any_of(joins.begin(), joins.end(), [&](pthread_t t) { return pthread_equal(t, thread) != 0; });
        joins.push_back(thread);
        if (again)
            return ESRCH;
    }
    using Join = int (*)(pthread_t, void**);
    static const auto next = reinterpret_cast<Join>(dlsym(RTLD_NEXT, "pthread_join"));
    return next(thread, result);
}

class TestSideThread : public QObject
{
    Q_OBJECT

    cpu_set_t m_all{};

private Q_SLOTS:
    void initTestCase() { QCOMPARE(sched_getaffinity(0, sizeof m_all, &m_all), 0); }
    // A thread id may come again once its thread is joined: what an earlier
    // test joined says nothing of this one's.
    void init() { forgetJoins(); }
    void cleanup() { sched_setaffinity(0, sizeof m_all, &m_all); }

    void work_data()
    {
        QTest::addColumn<bool>("oneProcessor");
        QTest::newRow("every processor") << false;
        QTest::newRow("one processor") << true;
    }
    void work()
    {
        QFETCH(bool, oneProcessor);
        cpu_set_t allowed = m_all;
        if (oneProcessor) {
            CPU_ZERO(&allowed);
            CPU_SET(sched_getcpu(), &allowed);
            QCOMPARE(sched_setaffinity(0, sizeof allowed, &allowed), 0);
        }
        const std::thread::id maker = std::this_thread::get_id();
        std::thread::id worker;
        pthread_t handle{};
        cpu_set_t running{};
        std::atomic<bool> over{false};
        {
            toolkit::SideThread thread([&] {
                worker = std::this_thread::get_id();
                handle = pthread_self();
                pthread_getaffinity_np(pthread_self(), sizeof running, &running);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                over = true;
            });
            thread.join();
            QVERIFY(over);
            QVERIFY(worker != std::thread::id());
            QVERIFY(worker != maker);
            QVERIFY(sameProcessors(running, allowed));
            QCOMPARE(joinsOf(handle), 1);
            // A second join does nothing: the thread is not joined again.
            thread.join();
            QCOMPARE(joinsOf(handle), 1);
        }
        // Nor by the destructor.
        QCOMPARE(joinsOf(handle), 1);
    }

    void destructorWaits()
    {
        std::atomic<bool> over{false};
        pthread_t handle{};
        {
            toolkit::SideThread thread([&] {
                handle = pthread_self();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                over = true;
            });
        }
        QVERIFY(over);
        QCOMPARE(joinsOf(handle), 1);
    }
};

QTEST_APPLESS_MAIN(TestSideThread)
#include "tst_sidethread.moc"
