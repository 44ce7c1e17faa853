// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The threads that do part of the start beside it: the work is done on a
// thread of its own, which may run on every processor the program may use
// once it runs, and is over when the thread is joined.

#include "toolkit/sidethread.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <sched.h>

namespace {

bool sameProcessors(const cpu_set_t& a, const cpu_set_t& b) { return CPU_EQUAL(&a, &b); }

} // namespace

class TestSideThread : public QObject
{
    Q_OBJECT

    cpu_set_t m_all{};

private Q_SLOTS:
    void initTestCase() { QCOMPARE(sched_getaffinity(0, sizeof m_all, &m_all), 0); }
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
        cpu_set_t running{};
        std::atomic<bool> over{false};
        toolkit::SideThread thread([&] {
            worker = std::this_thread::get_id();
            pthread_getaffinity_np(pthread_self(), sizeof running, &running);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            over = true;
        });
        thread.join();
        QVERIFY(over);
        QVERIFY(worker != std::thread::id());
        QVERIFY(worker != maker);
        QVERIFY(sameProcessors(running, allowed));
        thread.join(); // a second join does nothing
    }

    void destructorWaits()
    {
        std::atomic<bool> over{false};
        {
            toolkit::SideThread thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                over = true;
            });
        }
        QVERIFY(over);
    }
};

QTEST_APPLESS_MAIN(TestSideThread)
#include "tst_sidethread.moc"
