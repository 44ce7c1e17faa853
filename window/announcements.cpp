// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/announcements.h"

#include "toolkit/announce.h"
#include "toolkit/qtservices.h"
#include "window/accessibility.h"
#include "window/boarddescription.h"
#include "window/colours.h"
#include "window/form1window.h"

#include <QAccessible>
#include <QStringList>
#include <QTimer>

namespace window {

QAccessibleInterface* Announcements::slotFace(int slot) const
{
    return QAccessible::isActive() ? QAccessible::queryAccessibleInterface(&m_window.ImgOggetto(slot)) : nullptr;
}

void Announcements::drop(int slot, const std::function<void()>& procedure)
{
    QAccessibleInterface* face = slotFace(slot);
    const QString nameBefore = face ? face->text(QAccessible::Name) : QString();
    procedure();
    // A drop may give the slot the colour it had: no Tag changes then, yet
    // its name may (a kept colour placed again).
    if (face && !m_window.runtime().hasEnded() && face->text(QAccessible::Name) != nameBefore)
        m_namesToTell.set(std::size_t(slot));
    // Once the drop is over: a slot's name may also follow what the drop
    // draws on the board (a kept colour placed again).
    tellSlotNames();
}

void Announcements::mouseDrop(int slot, const std::function<void()>& procedure)
{
    const bool inFocus = m_window.keyboardPlay().hasAccessibleFocus(slot);
    drop(slot, procedure);
    if (inFocus || m_window.runtime().hasEnded())
        return;
    if (QAccessibleInterface* face = slotFace(slot))
        toolkit::notify(&m_window, face->text(QAccessible::Name));
}

void Announcements::slotChanged(int slot)
{
    if (QAccessible::isActive())
        m_namesToTell.set(std::size_t(slot));
}

void Announcements::rowPrepared(int row, const std::function<void(int row)>& checkedRowFocus)
{
    QAccessibleEvent changed(m_window.PicPrecedente, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    checkedRowFocus(row);
    tellSlotNames();
    if (row > 1 && QAccessible::isActive())
        toolkit::prefaceMessageBoxes(describeRow(*m_window.PicPrecedente, row - 1, true));
}

void Announcements::tellSlotNames()
{
    for (int n = 1; n <= 5; ++n)
        if (m_namesToTell.test(std::size_t(n)))
            toolkit::reportNameChange(slotFace(n));
    m_namesToTell.reset();
}

void Announcements::colourKey(int slot, bool slotHadFocus, const std::function<void()>& paint,
                              const std::function<void()>& moveOn)
{
    QAccessibleInterface* face = slotFace(slot);
    const QString nameBefore = face ? face->text(QAccessible::Name) : QString();
    paint(); // the slot's drop, which tells its new name (drop())
    // A drop may end the program; nothing more then.
    if (m_window.runtime().hasEnded())
        return;
    // The same name, announced by the window: Orca 48 and later put the
    // focus claims of one key before a name change, so they would say the
    // next slot and never this one; Orca 51 speaks an announcement in turn
    // with the focus claims, Orca 48 after them, Orca 43 not at all.
    if (face)
        announce(face->text(QAccessible::Name));
    if (!slotHadFocus)
        slotFocused(slot);
    else if (face && face->text(QAccessible::Name) == nameBefore)
        toolkit::reportSameName(face); // the same colour again: no name changed
    moveOn();
    if (!slotHadFocus && face)
        toolkit::reportFocusLost(face);
}

void Announcements::slotFocused(int slot)
{
    QAccessibleEvent event(&m_window.ImgOggetto(slot), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

bool Announcements::rowFocused(int row)
{
    QAccessibleInterface* item = checkedRowFace(m_window, row);
    if (!item)
        return false;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    return true;
}

void Announcements::windowActivated()
{
    if (m_windowAnnounced || !QAccessible::isActive())
        return;
    m_windowAnnounced = true;
    announce(m_window.accessibleDescription());
}

void Announcements::windowDeactivated()
{
    if (m_windowAnnounced)
        m_window.setAccessibleDescription(QString());
}

void Announcements::codeShown()
{
    if (m_codeToTell || !QAccessible::isActive())
        return;
    m_codeToTell = true;
    QTimer::singleShot(0, &m_window, [this] {
        m_codeToTell = false;
        QStringList colours;
        for (rt::TextBox* box : m_window.codeBoxes())
            colours << colourName(box->text().toInt());
        toolkit::notify(&m_window, QStringLiteral("Codice segreto: %1").arg(colours.join(QStringLiteral(", "))));
    });
}

void Announcements::enterRefused(const QString& why)
{
    if (QAccessible::isActive())
        toolkit::notify(&m_window, why);
}

void Announcements::announce(const QString& message)
{
    // From the window: Orca never drops what a frame sends as too frequent.
    toolkit::announce(QAccessible::queryAccessibleInterface(&m_window), message);
}

void Announcements::focusLost(QWidget* control)
{
    // Qt tells of a control losing the focus with a focus event for it;
    // assistive tools hear that it lost it.
    toolkit::reportFocusLost(QAccessible::queryAccessibleInterface(control));
}

} // namespace window
