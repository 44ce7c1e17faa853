// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the start asks the session bus of accessibility, and what it makes of
// the answers, against an accessibility bus service of the test's own on a
// session bus of the test's own (the test runs under dbus-run-session).

#include "toolkit/accessbus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTest>
#include <QVersionNumber>

#include <atomic>
#include <thread>

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kServiceConnection = QStringLiteral("accessibility-bus-service");

// The desktop's accessibility bus service: its status and its address, and
// every question it was asked.
class AccessibilityBusService : public QDBusVirtualObject
{
public:
    bool screenReader = false;
    bool enabled = false;
    QString address;
    QStringList asked;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("Get") && args.size() == 2) {
            const QString property = args[1].toString();
            asked << property;
            const bool on = property == QLatin1String("ScreenReaderEnabled") ? screenReader
                            : property == QLatin1String("IsEnabled")         ? enabled
                                                                             : false;
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(on))));
            return true;
        }
        if (message.member() == QLatin1String("GetAddress")) {
            asked << message.member();
            connection.send(message.createReply(address));
            return true;
        }
        return false;
    }
};

// Qt 6.4's bridge is handed what the session bus says; from Qt 6.8 on the
// bridge asks for itself, and the start asks nothing.
bool startAsks() { return QLibraryInfo::version() < QVersionNumber(6, 8); }

} // namespace

class TestAccessBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answerAsTheBridgeWouldHaveIt_data();
    void answerAsTheBridgeWouldHaveIt();

private:
    AccessibilityBusService m_service;
};

void TestAccessBus::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServiceConnection);
    QVERIFY(service.isConnected());
    QVERIFY(service.registerVirtualObject(kPath, &m_service));
    // The accessibility bus is a bus that is there: this one will do.
    m_service.address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QVERIFY(!m_service.address.isEmpty());
}

void TestAccessBus::answerAsTheBridgeWouldHaveIt_data()
{
    QTest::addColumn<bool>("serviceThere");
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("addressVariable");
    QTest::addColumn<int>("state"); // where the start asks
    QTest::addColumn<bool>("asks");

    using State = toolkit::AccessibilityBus::State;
    QTest::newRow("a screen reader") << true << true << false << QByteArray() << int(State::On) << true;
    QTest::newRow("accessibility on") << true << false << true << QByteArray() << int(State::On) << true;
    QTest::newRow("accessibility off") << true << false << false << QByteArray() << int(State::Off) << true;
    // The bridge watches for the accessibility bus to come.
    QTest::newRow("no accessibility bus") << false << true << false << QByteArray() << int(State::Unknown) << false;
    // An address named by hand is the bridge's to use, whatever the session
    // bus says: the game joins the bus it names, as any Qt program does, and
    // never the session's.
    const QByteArray another = "unix:path=/nonexistent/another-accessibility-bus";
    QTest::newRow("a screen reader, another bus named") << true << true << false << another << int(State::Unknown) << false;
    QTest::newRow("accessibility off, another bus named") << true << false << false << another << int(State::Unknown) << false;
}

void TestAccessBus::answerAsTheBridgeWouldHaveIt()
{
    QFETCH(bool, serviceThere);
    QFETCH(bool, screenReader);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, addressVariable);
    QFETCH(int, state);
    QFETCH(bool, asks);
    using State = toolkit::AccessibilityBus::State;
    if (!startAsks()) {
        state = int(State::Unknown);
        asks = false;
    }

    QDBusConnection service(kServiceConnection);
    if (serviceThere)
        QVERIFY(service.registerService(kService));
    m_service.screenReader = screenReader;
    m_service.enabled = enabled;
    m_service.asked.clear();
    if (addressVariable.isEmpty())
        qunsetenv("AT_SPI_BUS_ADDRESS");
    else
        qputenv("AT_SPI_BUS_ADDRESS", addressVariable);

    // Asked on a thread of its own, as at the start, while this one answers.
    toolkit::AccessibilityBus answer;
    std::atomic<bool> done = false;
    std::thread asking([&] {
        answer = toolkit::askForAccessibilityBus();
        done = true;
    });
    {
        const auto joined = qScopeGuard([&] { asking.join(); });
        QVERIFY(QTest::qWaitFor([&done] { return done.load(); }, 30000));
    }

    QCOMPARE(int(answer.state), state);
    QCOMPARE(answer.address, state == int(State::On) ? m_service.address : QString());
    QCOMPARE(QDBusConnection(toolkit::bridgeConnectionName()).isConnected(), state == int(State::On));
    QCOMPARE(!m_service.asked.isEmpty(), asks);

    QDBusConnection::disconnectFromBus(toolkit::bridgeConnectionName());
    if (serviceThere)
        QVERIFY(service.unregisterService(kService));
    qunsetenv("AT_SPI_BUS_ADDRESS");
}

QTEST_MAIN(TestAccessBus)
#include "tst_accessbus.moc"
