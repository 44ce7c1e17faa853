// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keyboardplay.h"

#include "window/announcements.h"
#include "window/form1window.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

namespace window {

KeyboardPlay::KeyboardPlay(Form1Window& window) : m_window(window) {}

bool KeyboardPlay::handleKey(QObject* receiver, QKeyEvent* event)
{
    // Text boxes take every key they are typed; the scroll bar its arrows.
    if (qobject_cast<QLineEdit*>(receiver))
        return false;
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow && qobject_cast<QAbstractSlider*>(receiver))
        return false;
    // The keypad's digits come with their own modifier.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
        takeFocus();
        moveTo(m_slot == 1 ? 5 : m_slot - 1);
        return true;
    case Qt::Key_Right:
        takeFocus();
        moveTo(m_slot == 5 ? 1 : m_slot + 1);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4: {
        const bool slotHadFocus = hasAccessibleFocus(m_slot);
        takeFocus();
        paintSlot(key - Qt::Key_0, slotHadFocus);
        return true;
    }
    default:
        return false;
    }
}

bool KeyboardPlay::hasAccessibleFocus(int slot) const
{
    return m_shown && m_focusedRow == 0 && slot == m_slot && !controlFocused();
}

int KeyboardPlay::focusedRow() const { return controlFocused() ? 0 : m_focusedRow; }

bool KeyboardPlay::controlFocused() const { return m_window.focusWidget() != nullptr; }

void KeyboardPlay::takeFocus()
{
    // The cursor is where the player is: no control keeps the keyboard
    // focus, so that Enter presses the default button, as it does after a
    // click on VERIFICA, and the keyboard and assistive tools agree on
    // where the focus is. Tab starts the tab order afresh.
    QWidget* focused = m_window.focusWidget();
    if (!focused)
        return;
    focused->clearFocus();
    m_window.announcements().focusLost(focused);
}

void KeyboardPlay::rowPrepared()
{
    m_window.update(frame());
    m_slot = 1;
    m_window.update(frame());
}

void KeyboardPlay::focusCheckedRow(int row)
{
    // A screen reader hears the row just checked, with its score: its item
    // on the board takes the accessible focus until the next key, and no
    // control keeps the keyboard focus (Enter may have come from the check
    // box or the board). Before any of the cursor's keys, the check still
    // takes the focus from the check box or the board, as a click on
    // VERIFICA leaves the focus on no control: Enter does the same whether
    // or not the keys have been used.
    if (row <= 1)
        return;
    if (!m_shown) {
        QWidget* focused = m_window.focusWidget();
        if (focused == m_window.ChkMantieni || focused == m_window.PicPrecedente)
            takeFocus();
        return;
    }
    takeFocus();
    if (m_window.announcements().rowFocused(row - 1))
        m_focusedRow = row - 1;
}

QRect KeyboardPlay::frame() const
{
    QRect r = m_window.ImgOggetto(m_slot).geometry().adjusted(-2, -2, 1, 1);
    r.setLeft(std::max(r.left(), 0));
    return r;
}

void KeyboardPlay::paint(QPainter& painter) const
{
    if (!m_shown)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    // A drawn rectangle reaches a pixel past its right and bottom edges.
    painter.drawRect(frame().adjusted(0, 0, -1, -1));
}

void KeyboardPlay::moveTo(int slot)
{
    m_window.update(frame());
    m_slot = slot;
    m_shown = true;
    m_window.update(frame());
    focusSlot();
}

void KeyboardPlay::paintSlot(int colour, bool slotHadFocus)
{
    m_shown = true;
    rt::Image& slot = m_window.ImgOggetto(m_slot);
    m_window.announcements().colourKey(
        m_slot, slotHadFocus,
        [&] {
            const QScopedValueRollback painting(m_painting, true);
            slot.raiseDragDrop(m_window.ImgColore(colour), QRectF(slot.rect()).center());
        },
        [this] { moveTo(m_slot == 5 ? 1 : m_slot + 1); });
}

void KeyboardPlay::focusSlot()
{
    m_focusedRow = 0;
    m_window.announcements().slotFocused(m_slot);
}

} // namespace window
