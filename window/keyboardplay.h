// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

class QKeyEvent;
class QObject;
class QPainter;

namespace window {

class Form1Window;

// Play without a mouse: a cursor on the five slots of the current row.
//
// Left and Right move it, wrapping from 5 to 1 and back; 1, 2, 3 and 4, on
// the main row and the keypad, paint its slot red, green, blue or yellow by
// running the slot's drop procedure with that tile as the source, exactly as
// a drop of the tile does, and move it on to the next slot. The keys act
// wherever the focus is, but in a text box, where they type, and on the
// scroll bar, where the arrows scroll. Each row starts with the cursor on
// slot 1.
//
// The cursor shows as a dotted frame around its slot once the player has
// used one of its keys in this game, so a game played with the mouse looks
// as it always did. A key of the cursor takes the keyboard focus from any
// control. While no control has it, the cursor's slot is the accessible
// focus, but at the start of a row, when the board's item of the row just
// checked is, so that a screen reader reads the new row and its score.
class KeyboardPlay
{
public:
    explicit KeyboardPlay(Form1Window& window);

    int slot() const { return m_slot; }
    bool shown() const { return m_shown; }
    // Whether a colour key is painting a slot now, through its drop.
    bool painting() const { return m_painting; }

    // Handles a key that reached a control of the window; true when it was
    // the cursor's.
    bool handleKey(QObject* receiver, QKeyEvent* event);
    // The game has prepared a new row: the cursor goes back to slot 1.
    void rowPrepared();
    // With the keys in use, the board's item of the row before takes the
    // accessible focus.
    void focusCheckedRow(int row);
    // Draws the cursor on the form's surface, when it shows.
    void paint(QPainter& painter) const;
    // Whether the slot is the accessible focus.
    bool hasAccessibleFocus(int slot) const;
    // The checked row whose board item is the accessible focus, or 0.
    int focusedRow() const;

private:
    QRect frame() const;
    // Whether a control of the window has the keyboard focus.
    bool controlFocused() const;
    void takeFocus();
    void moveTo(int slot);
    void paintSlot(int colour, bool slotHadFocus);
    void focusSlot();

    Form1Window& m_window;
    int m_slot = 1;
    bool m_shown = false;
    int m_focusedRow = 0;
    bool m_painting = false;
};

} // namespace window
