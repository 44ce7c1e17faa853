// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/accessbus.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMetaObject>
#include <QVersionNumber>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstring>

namespace toolkit {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const char* const kAddressVariable = "AT_SPI_BUS_ADDRESS";
// A D-Bus address that connects to nothing, at once.
const char* const kNowhere = "disabled:";

// The bridge this knows is the one of the Qt the program was built with.
bool knownBridge() { return std::strcmp(qVersion(), QT_VERSION_STR) == 0; }

// Qt 6.4's bridge asks the session bus once, when it is made, and keeps to
// the answer. From Qt 6.8 on (measured on 6.8.2 and 6.11.2) it watches the
// desktop's status and comes on or goes off as it changes, a screen reader
// started after the game among them; handed an answer, it would no longer.
// There it asks for itself, as in any other program, and nothing is handed.
bool bridgeFollowsTheDesktop() { return QLibraryInfo::version() >= QVersionNumber(6, 8); }

} // namespace

QString bridgeConnectionName() { return QStringLiteral("a11y"); }

AccessibilityBus askForAccessibilityBus()
{
    // An address named by hand is the bridge's to use.
    if (!knownBridge() || bridgeFollowsTheDesktop() || !qEnvironmentVariableIsEmpty(kAddressVariable))
        return {};
    QDBusConnection session = QDBusConnection::sessionBus();
    QDBusConnectionInterface* names = session.isConnected() ? session.interface() : nullptr;
    if (!names || !names->isServiceRegistered(kService).value())
        return {};
    auto status = [&session](const char* property) {
        QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property);
        const QDBusReply<QDBusVariant> reply = session.call(get);
        return reply.isValid() && reply.value().variant().toBool();
    };
    // On as the bridge has it: by the variable that keeps it on, or by the
    // desktop's status, a screen reader's or accessibility as a whole.
    const bool on = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") || status("ScreenReaderEnabled")
                    || status("IsEnabled");
    if (!on)
        return {AccessibilityBus::State::Off, {}};
    const QDBusReply<QString> address =
        session.call(QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetAddress")));
    if (!address.isValid() || address.value().isEmpty())
        return {};
    if (!QDBusConnection::connectToBus(address.value(), bridgeConnectionName()).isConnected()) {
        QDBusConnection::disconnectFromBus(bridgeConnectionName());
        return {};
    }
    return {AccessibilityBus::State::On, address.value()};
}

void handBridgeAccessibilityBus(const QGuiApplication&, const AccessibilityBus& bus)
{
    if (bus.state == AccessibilityBus::State::Unknown)
        return;
    // Given an address when it is made, the bridge connects to it by its
    // connection's name and asks the session bus nothing. With accessibility
    // on, it finds its connection open. With accessibility off, the address
    // leads nowhere, and the bridge stays off as it would have by itself;
    // it no longer watches for the accessibility bus to be started again,
    // a bus that is already there. The address is for the bridge alone.
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    const bool on = bus.state == AccessibilityBus::State::On;
    qputenv(kAddressVariable, on ? bus.address.toLocal8Bit() : QByteArray(kNowhere));
    QPlatformAccessibility* accessibility = platform ? platform->accessibility() : nullptr;
    qunsetenv(kAddressVariable);
    if (!on)
        return;
    // Given an address, this bridge takes accessibility as on but does not
    // switch itself on. It is switched on as when the address comes back
    // from the session bus: from the event loop.
    auto* bridge = dynamic_cast<QObject*>(accessibility);
    if (!bridge || bridge->metaObject()->indexOfSlot("enabledChanged(bool)") < 0) {
        QDBusConnection::disconnectFromBus(bridgeConnectionName());
        return;
    }
    QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection, Q_ARG(bool, true));
}

} // namespace toolkit
