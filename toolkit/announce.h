// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

namespace toolkit {

// Tells assistive tools that an accessible object's name has changed, and
// what it is now, so that a screen reader that has the object in focus
// speaks the new name.
//
// Qt 6.4's AT-SPI bridge (as Debian 12 ships it) reports a name change with
// a reference to the object where the new name belongs, and Orca 43 cannot
// speak that. Where that bridge is connected, the change goes out on its
// connection as AT-SPI defines it, with the name as the event's value;
// elsewhere, and from Qt 6.8 on, whose bridge sends the name itself, it is
// Qt's own name-change event.
void reportNameChange(QAccessibleInterface* face);

// Has a screen reader with the object in focus speak its name again, though
// it has not changed. Orca 43 speaks a name change only when the name
// differs from the last one it was told of; so where the bridge is
// connected, the name is reported cleared, which Orca does not speak, and
// then as it is. Elsewhere it is Qt's own name-change event.
void reportSameName(QAccessibleInterface* face);

// Tells assistive tools, once more, that an object no longer has the focus.
//
// Orca 43 drops a focus event when a newer one for another object follows
// it, so an object that takes the focus just before another is never
// spoken. A report that the first one lost it, sent after the second one's
// focus event, keeps both: the focus report that Orca compares with is then
// a lost one. Nothing is sent where the bridge is not connected.
void reportFocusLost(QAccessibleInterface* face);

// Has a screen reader say a message, as an announcement of the object's
// (AT-SPI's object:announcement, polite): Orca 48 and later speak it, Orca
// 43 does not listen for it. Nothing is sent where the bridge is not
// connected.
void announce(QAccessibleInterface* face, const QString& message);

// Has a screen reader say a message that belongs to no object in focus, as
// a notification of the window's: a notification that shows is spoken by
// Orca 43, 48 and 51 alike (after its role, "notification") and kept among
// the notifications a player can read again. Each message is an object of
// its own, so that one that follows at once changes nothing of the one
// before while a screen reader reads it.
void notify(QWidget* window, const QString& message);

} // namespace toolkit
