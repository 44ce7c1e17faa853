// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <functional>

class QAccessibleInterface;
class QString;
class QWidget;

namespace window {

class Form1Window;

// What assistive tools are told of the window, and in which order. Every
// report of the window's own goes out from here; the toolkit's own events
// (a control taking the focus, a button's name) go out as Qt sends them.
//
// A screen reader speaks what has the focus, and a change of the name of
// what has it. So the order of the reports is the order in which a player
// hears the game, and each function below does its steps in that order.
class Announcements
{
public:
    explicit Announcements(Form1Window& window) : m_window(window) {}

    // Runs a drop's procedure on a slot. A new colour that it gives the slot
    // is told as soon as the drop is over, so that a screen reader with the
    // slot in focus says it before anything else.
    void drop(int slot, const std::function<void()>& procedure);

    // A tile dropped with the mouse on a slot: the drop runs as above, and
    // a slot that is not the accessible focus, whose name change no screen
    // reader speaks, has its new name told as a notification of the
    // window's. Heard as a colour key is, on any slot.
    void mouseDrop(int slot, const std::function<void()>& procedure);

    // A slot's Tag has changed, and its name with it. The new name is told
    // at the end of a drop; outside one (a check clearing a matched slot, a
    // new row emptied or kept), with the next row, after the row just
    // checked has been read with its score; after a win the game ends with
    // it untold.
    void slotChanged(int slot);

    // The game has prepared a row. The board's description now scores the
    // row before; with the cursor's keys in use, the row just checked takes
    // the focus (checkedRowFocus, given the row, says whether it does); then
    // the slots' new names are told.
    // A message box that opens before the game takes the next event (at a
    // loss, the last one) is read after the row just checked, as assistive
    // tools have it: a screen reader reads the box at once, and the row
    // would go unheard.
    void rowPrepared(int row, const std::function<void(int row)>& checkedRowFocus);

    // A colour key on the cursor's slot: paint runs the slot's drop, and
    // moveOn moves the cursor to the next slot, which takes the focus. The
    // slot just painted is heard with its colour before the next one. A
    // slot in focus tells its new name, or, painted again in its own
    // colour, the same name once more; one that was not in focus (the
    // first of a row, or after Tab) takes the focus itself, and is then
    // reported to have lost it, after the next slot took it, so that a
    // screen reader does not pass over it.
    void colourKey(int slot, bool slotHadFocus, const std::function<void()>& paint,
                   const std::function<void()>& moveOn);

    // Focus reports: a slot or a checked row of the board takes the
    // accessible focus (false when the board has no item for the row); a
    // control lost the keyboard focus to the cursor.
    void slotFocused(int slot);
    bool rowFocused(int row);
    void focusLost(QWidget* control);

    // The window has become the active one. The first time, the window's
    // description, the keys of the game, is announced: Orca 48 and later do
    // not read the description of a window that opens, Orca 43 does (and
    // hears no announcement).
    void windowActivated();
    // The window is no longer the active one (a message box opened, or the
    // player went to another window). The keys of the game have been heard:
    // the window no longer describes itself with them, so that a screen
    // reader coming back to it says where the focus is, and not them again.
    void windowDeactivated();

    // The secret code's boxes are shown: the code, as colours, is told as a
    // notification, once, when the procedure that shows them is over.
    void codeShown();

    // Enter found the button it presses unable to act: why, in a few words,
    // as a notification.
    void enterRefused(const QString& why);

private:
    QAccessibleInterface* slotFace(int slot) const;
    void announce(const QString& message);
    void tellSlotNames();

    Form1Window& m_window;
    bool m_windowAnnounced = false;
    bool m_codeToTell = false;
    std::bitset<6> m_namesToTell; // slots whose new names are still to be told
};

} // namespace window
