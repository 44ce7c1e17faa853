// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/announce.h"

#include "toolkit/accessbus.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>

#include <deque>

namespace toolkit {

namespace {

// The paths the bridge gives the objects it exports.
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// An AT-SPI object event about face's object: what changed, a number that
// says more (1 for a state taken, 0 for one lost), a value, and the
// application it comes from.
void sendObjectEvent(const QDBusConnection& bus, QAccessibleInterface* face, const QString& signalName,
                     const QString& kind, int number, const QVariant& value)
{
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(kObjectPathPrefix + QStringLiteral("root"));
    application.endStructure();
    const QString path = kObjectPathPrefix + QString::number(QAccessible::uniqueId(face));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), signalName);
    signal << kind << number << 0 << QVariant::fromValue(QDBusVariant(value)) << QVariant::fromValue(application);
    bus.send(signal);
}

// Qt 6.4's bridge tells of a name change with a reference to the object;
// from Qt 6.8 on (measured on 6.8.2 and 6.11.2) with the name itself, as
// the raw event does.
bool bridgeSendsNames() { return QLibraryInfo::version() >= QVersionNumber(6, 8); }

// A notification of a window's: its message as its name, beneath the
// window, with no place of its own on the screen. The window does not count
// it among its children.
class NoticeFace : public QAccessibleInterface
{
public:
    NoticeFace(QWidget* window, const QString& message) : m_window(window), m_message(message) {}

    bool isValid() const override { return m_window; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_message : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> m_window;
    QString m_message;
};

} // namespace

void notify(QWidget* window, const QString& message)
{
    if (!window || !QAccessible::isActive())
        return;
    // The last few stay, for a screen reader that reads them late.
    static std::deque<QAccessible::Id> notices;
    notices.push_back(QAccessible::registerAccessibleInterface(new NoticeFace(window, message)));
    if (notices.size() > 8) {
        QAccessible::deleteAccessibleInterface(notices.front());
        notices.pop_front();
    }
    QAccessibleEvent shown(QAccessible::accessibleInterface(notices.back()), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void reportNameChange(QAccessibleInterface* face)
{
    if (!face || !QAccessible::isActive())
        return;
    const QDBusConnection bus(bridgeConnectionName());
    if (!bus.isConnected() || bridgeSendsNames()) {
        QAccessibleEvent event(face, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    sendObjectEvent(bus, face, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0,
                    face->text(QAccessible::Name));
}

void reportSameName(QAccessibleInterface* face)
{
    if (!face || !QAccessible::isActive())
        return;
    const QDBusConnection bus(bridgeConnectionName());
    if (bus.isConnected())
        sendObjectEvent(bus, face, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0, QString());
    reportNameChange(face);
}

void reportFocusLost(QAccessibleInterface* face)
{
    if (!face || !QAccessible::isActive())
        return;
    const QDBusConnection bus(bridgeConnectionName());
    if (bus.isConnected())
        sendObjectEvent(bus, face, QStringLiteral("StateChanged"), QStringLiteral("focused"), 0, 0);
}

void announce(QAccessibleInterface* face, const QString& message)
{
    if (!face || !QAccessible::isActive())
        return;
    const QDBusConnection bus(bridgeConnectionName());
    // 1: polite, after what is being said.
    if (bus.isConnected())
        sendObjectEvent(bus, face, QStringLiteral("Announcement"), QString(), 1, message);
}

} // namespace toolkit
