#pragma once

#include <QString>

namespace rt {

// Accessibility over AT-SPI starts with questions to the session bus: is the
// accessibility bus there, does the desktop have accessibility on, where is
// the bus. Qt's bridge asks them when it is made, at the first property a
// control sets, so before the window is mapped, and waits for each answer.
// The start asks them instead on the thread that connects the session bus,
// beside the application object's start, and hands the bridge the answer:
// the bus's address, with the connection to it already open. The bridge then
// asks nothing, and is switched on once the event loop runs, as it would
// switch itself on when the bus's address came back.
//
// Whatever the answers, accessibility is on or off as the bridge alone
// would have it. When the accessibility bus is not there, or accessibility
// is off, the bridge is left to ask for itself, and so to watch for the bus
// to come. Nothing is handed to a Qt other than the one the program was
// built with, whose bridge this knows.

// The bridge's name for its connection to the accessibility bus.
QString bridgeConnectionName();

// On the session bus's thread. When the desktop has accessibility on, opens
// the connection to the accessibility bus under the bridge's name and
// returns the bus's address; otherwise returns an empty string.
QString openAccessibilityBus();

// On the main thread, after the application object is made and before any
// control is: makes the bridge with the bus of openAccessibilityBus(), and
// has it switched on in the event loop. Does nothing for an empty address.
void handBridgeAccessibilityBus(const QString& address);

} // namespace rt
