// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the toolkit tells assistive tools of a name, on the accessibility
// bridge's own connection where it is open (Qt 6.4's bridge, whose own
// event Orca 43 cannot read), and as Qt's event elsewhere. The bridge's
// connection is opened here to a bus of the test's own (the test runs under
// dbus-run-session), and a second connection hears what goes out on it.

#include "toolkit/accessbus.h"
#include "toolkit/announce.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QTest>
#include <QVersionNumber>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

const QString kEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kMarkPath = QStringLiteral("/cromivo/test");

// Qt's own events of a changed name or description, with the name the
// object had then.
QStringList qtEvents;

void hear(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged)
        qtEvents << QStringLiteral("%1 %2")
                        .arg(event->type() == QAccessible::NameChanged ? "name" : "description")
                        .arg(event->accessibleInterface()->text(QAccessible::Name));
}

// Whether the toolkit sends its own AT-SPI event for a name: Qt 6.4's
// bridge tells of a name with a reference that Orca 43 cannot read; from
// Qt 6.8 on, Qt's own event carries the name.
bool rawEvents() { return QLibraryInfo::version() < QVersionNumber(6, 8); }

} // namespace

class TestAnnounce : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // A property change heard on the bus: what changed, and to what.
    void heard(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (message.path() == kMarkPath) {
            marked = true;
            return;
        }
        if (args.size() < 4)
            return;
        bus << QStringLiteral("%1 %2").arg(args[0].toString(), args[3].value<QDBusVariant>().variant().toString());
    }

private Q_SLOTS:
    void initTestCase();
    void nameChangeIsToldAsOne_data();
    void nameChangeIsToldAsOne();

private:
    // Waits until everything sent on the bridge's connection so far has
    // been heard: a signal of the test's own, sent after, comes after it.
    void heardAll()
    {
        marked = false;
        QDBusConnection(toolkit::bridgeConnectionName())
            .send(QDBusMessage::createSignal(kMarkPath, kEvents, QStringLiteral("PropertyChange")));
        QVERIFY(QTest::qWaitFor([this] { return marked; }));
    }

    QStringList bus;
    bool marked = false;
};

void TestAnnounce::initTestCase()
{
    // As with a screen reader running: Qt's events go to a recorder.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(hear);
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
    QVERIFY(QDBusConnection::sessionBus().connect(QString(), QString(), kEvents, QStringLiteral("PropertyChange"), this,
                                                  SLOT(heard(QDBusMessage))));
}

void TestAnnounce::nameChangeIsToldAsOne_data()
{
    QTest::addColumn<bool>("bridgeConnected");
    QTest::addColumn<bool>("sameName");
    QTest::addColumn<QStringList>("onTheBus");
    QTest::addColumn<QStringList>("fromQt");

    const QString name = QStringLiteral("Casella 2: giallo");
    const bool raw = rawEvents();
    QTest::newRow("a new name, the bridge connected")
        << true << false << (raw ? QStringList{"accessible-name " + name} : QStringList())
        << (raw ? QStringList() : QStringList{"name " + name});
    // The same name again: cleared first, which Orca does not speak, so that
    // Orca speaks the name that follows. Qt's own event can only carry the
    // name the object has, so the clearing is the toolkit's on every Qt.
    QTest::newRow("the same name, the bridge connected")
        << true << true
        << (raw ? QStringList{"accessible-name ", "accessible-name " + name} : QStringList{"accessible-name "})
        << (raw ? QStringList() : QStringList{"name " + name});
    QTest::newRow("a new name, no bridge") << false << false << QStringList() << QStringList{"name " + name};
    QTest::newRow("the same name, no bridge") << false << true << QStringList() << QStringList{"name " + name};
}

void TestAnnounce::nameChangeIsToldAsOne()
{
    QFETCH(bool, bridgeConnected);
    QFETCH(bool, sameName);
    QFETCH(QStringList, onTheBus);
    QFETCH(QStringList, fromQt);

    // A name change is told as a change of the name, never of the
    // description: Orca 43 speaks either, other assistive tools do not.
    QDBusConnection::disconnectFromBus(toolkit::bridgeConnectionName());
    if (bridgeConnected)
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, toolkit::bridgeConnectionName()).isConnected());
    QWidget slot;
    slot.setAccessibleName(QStringLiteral("Casella 2: giallo"));
    slot.setAccessibleDescription(QStringLiteral("Una casella"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&slot);
    QVERIFY(face);
    bus.clear();
    qtEvents.clear();
    if (sameName)
        toolkit::reportSameName(face);
    else
        toolkit::reportNameChange(face);
    if (bridgeConnected)
        heardAll();
    QCOMPARE(bus, onTheBus);
    QCOMPARE(qtEvents, fromQt);
    QDBusConnection::disconnectFromBus(toolkit::bridgeConnectionName());
}

QTEST_MAIN(TestAnnounce)
#include "tst_announce.moc"
