// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QGuiApplication;

namespace toolkit {

// Accessibility over AT-SPI starts with questions to the session bus: is the
// accessibility bus there, does the desktop have accessibility on, where is
// the bus. Qt's bridge asks them when it is made, at the first property a
// control sets, so before the window is mapped, and waits for each answer.
// The start asks them instead on the thread that connects the session bus,
// beside the application object's start, and hands the bridge the answer.
// With accessibility on, that is the bus's address, with the connection to
// it already open; the bridge asks nothing, and is switched on once the
// event loop runs, as it would switch itself on when the bus's address came
// back. With accessibility off, the bridge is made off and asks nothing
// either.
//
// Whatever the answers, accessibility is on or off as the bridge alone
// would have it. When the accessibility bus is not there, the bridge is left
// to ask for itself, and so to watch for the bus to come. Nothing is handed
// to a Qt other than the one the program was built with, whose bridge this
// knows: the bridge of Qt 6.4 (its connection's name, the address it reads
// from AT_SPI_BUS_ADDRESS when it is made, its slot that switches it on).
// From Qt 6.8 on the bridge follows the desktop's status as it changes, which
// an answer handed to it would stop: there nothing is asked or handed, and
// the bridge asks for itself (accessbus.cpp).

// The bridge's name for its connection to the accessibility bus.
QString bridgeConnectionName();

// What the session bus says of accessibility.
struct AccessibilityBus
{
    enum class State {
        Unknown, // not asked, or no accessibility bus: the bridge asks itself
        On,      // address names the bus, its connection open
        Off,     // the desktop has accessibility off
    };
    State state = State::Unknown;
    QString address;
};

// On the session bus's thread: asks, and with accessibility on opens the
// connection to the accessibility bus under the bridge's name.
AccessibilityBus askForAccessibilityBus();

// On the main thread, once the application object is made and before any
// control is: makes the bridge with the answer, and with accessibility on
// has it switched on in the event loop. Does nothing for Unknown.
void handBridgeAccessibilityBus(const QGuiApplication& app, const AccessibilityBus& bus);

} // namespace toolkit
