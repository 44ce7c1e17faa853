// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/form.h"

#include "runtime/controls.h"
#include "runtime/units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>

#include <xcb/xcb.h>

#include <algorithm>

namespace rt {

Form::Form(Runtime& runtime) : m_runtime(runtime)
{
    setAcceptDrops(true);
    // The paint event covers the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(qApp, &QApplication::focusChanged, this, &Form::showEnterTarget);
    // Another X client may destroy the window; the program ends then.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Form::~Form()
{
    // The controls go before the QObject part of the form: no focus change
    // they cause on their way out may reach it.
    disconnect(qApp, &QApplication::focusChanged, this, &Form::showEnterTarget);
}

void Form::setDefaultButton(CommandButton* button)
{
    m_defaultButton = button;
    showEnterTarget();
}

CommandButton* Form::enterTarget() const
{
    auto* focused = qobject_cast<CommandButton*>(focusWidget());
    return focused ? focused : m_defaultButton;
}

void Form::showEnterTarget()
{
    CommandButton* target = enterTarget();
    for (CommandButton* button : findChildren<CommandButton*>(Qt::FindDirectChildrenOnly))
        button->setDefault(button == target);
}

bool Form::focusNextPrevChild(bool next)
{
    // Qt moves the focus on from a control that is being disabled, to the
    // next one in the tab order. Nobody chose that control: Enter would
    // press it if it were a button (EXIT, after VERIFICA was clicked).
    // Refusing the move leaves the focus with the window itself, where Enter
    // goes to the default button and Tab starts the order afresh.
    QWidget* focused = focusWidget();
    if (focused && !focused->isEnabled())
        return false;
    // With the focus on no control, Tab starts at the first control of the
    // tab order and Shift+Tab at the last, as in a window just opened; Qt
    // would start from the control made first.
    if (QWidget* start = focused ? nullptr : endOfTabOrder(next)) {
        start->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

QWidget* Form::endOfTabOrder(bool first) const
{
    auto takesFocus = [this](QWidget* control) {
        return control->isVisibleTo(this) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    };
    if (first) {
        const auto it = std::find_if(m_tabOrder.begin(), m_tabOrder.end(), takesFocus);
        return it == m_tabOrder.end() ? nullptr : *it;
    }
    const auto it = std::find_if(m_tabOrder.rbegin(), m_tabOrder.rend(), takesFocus);
    return it == m_tabOrder.rend() ? nullptr : *it;
}

bool Form::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (internalWinId() && destroyed->window == internalWinId())
            m_runtime.windowClosed();
    }
    return false;
}

void Form::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    update();
}

void Form::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void Form::setClientSizeInTwips(int width, int height) { resize(pixels(width), pixels(height)); }

void Form::arrangeStacking(const std::vector<QWidget*>& storedOrder)
{
    // raise() puts a control on top of its siblings, so going from the back
    // to the front leaves the first control front-most.
    for (auto it = storedOrder.rbegin(); it != storedOrder.rend(); ++it)
        if (qobject_cast<Image*>(*it))
            (*it)->raise();
    for (auto it = storedOrder.rbegin(); it != storedOrder.rend(); ++it)
        if (!qobject_cast<Image*>(*it))
            (*it)->raise();
}

void Form::arrangeTabOrder(const std::vector<QWidget*>& byTabIndex)
{
    m_tabOrder = byTabIndex;
    for (std::size_t i = 1; i < byTabIndex.size(); ++i)
        QWidget::setTabOrder(byTabIndex[i - 1], byTabIndex[i]);
}

void Form::start()
{
    raiseLoad();
    if (!m_runtime.hasEnded())
        show();
}

std::function<void()> Form::dispatched(std::function<void()> procedure)
{
    return [this, procedure = std::move(procedure)] { m_runtime.dispatch(procedure); };
}

void Form::raiseLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_load)
        m_runtime.dispatch(m_load);
}

void Form::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The back colour shows only where the picture does not reach.
    const QRect picture(QPoint(0, 0), m_picture.deviceIndependentSize().toSize());
    for (const QRect& area : QRegion(rect()).subtracted(QRegion(picture)))
        painter.fillRect(area, m_backColor);
    painter.drawPixmap(0, 0, m_picture);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    raiseLoad();
    m_activated = true;
    if (QWidget* first = endOfTabOrder(true))
        first->setFocus(Qt::TabFocusReason);
    // Activation restarts nothing: Qt activates the window again after every
    // message box and focus change, but the form's Activate comes only once.
    if (m_activate)
        m_runtime.dispatch(m_activate);
}

void Form::closeEvent(QCloseEvent* event)
{
    m_runtime.windowClosed();
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the form when the focused control does not use them.
    auto usable = [](CommandButton* button) { return button && button->isEnabled() && button->isVisible(); };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (CommandButton* target = enterTarget(); usable(target))
            target->click();
        else
            enterRefused(target);
        event->accept();
        return;
    case Qt::Key_Escape:
        if (usable(m_cancelButton))
            m_cancelButton->click();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Taking the drag everywhere keeps the drag icon as the pointer over the
// whole window. A drop is the drop targets' to take: anywhere else the drag
// ends with nothing done, and says so.
void Form::dragEnterEvent(QDragEnterEvent* event) { m_drags.take(event); }

void Form::dragMoveEvent(QDragMoveEvent* event) { m_drags.take(event); }

void Form::dropEvent(QDropEvent* event) { event->ignore(); }

} // namespace rt
