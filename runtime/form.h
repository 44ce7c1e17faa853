// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/drag.h"
#include "runtime/runtime.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace rt {

class CommandButton;

// The top-level window of the form run time: its background, its default and
// cancel buttons, the Load and Activate events and the drag and drop between
// its controls.
class Form : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit Form(Runtime& runtime);
    ~Form() override;

    Runtime& runtime() const { return m_runtime; }

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setBackColor(const QColor& colour);
    // Drawn from the client area's top-left corner at its own size, clipped.
    void setPicture(const QPixmap& picture);
    void setClientSizeInTwips(int width, int height);

    // Enter presses the default button unless the focus is on another
    // command button; Esc presses the cancel button wherever the focus is.
    // The button that Enter presses is drawn as the default one.
    void setDefaultButton(CommandButton* button);
    void setCancelButton(CommandButton* button) { m_cancelButton = button; }

    // Stacking from a list in stored order, front-most first. Images end up
    // beneath every windowed control.
    void arrangeStacking(const std::vector<QWidget*>& storedOrder);
    // Tab order from a list sorted by TabIndex; the first control that can
    // take the focus has it when the window first shows, and Tab goes to it
    // (Shift+Tab to the last) when no control has the focus.
    void arrangeTabOrder(const std::vector<QWidget*>& byTabIndex);

    void onLoad(std::function<void()> procedure) { m_load = std::move(procedure); }
    void onActivate(std::function<void()> procedure) { m_activate = std::move(procedure); }

    // Raises Load, then shows the window; Activate follows as it first shows.
    void start();

    // Wraps an event procedure so that it runs through the event dispatch.
    std::function<void()> dispatched(std::function<void()> procedure);

    // The drags between this window's controls.
    Drags& drags() { return m_drags; }

protected:
    // Enter came while the button it presses cannot act (disabled, hidden,
    // or none); nothing happens. For a window that says why.
    virtual void enterRefused(CommandButton* /*target*/) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void raiseLoad();
    // The first or the last control of the tab order that can take the
    // focus now, if any.
    QWidget* endOfTabOrder(bool first) const;
    // The button that Enter presses now: the focused command button, or
    // else the default one.
    CommandButton* enterTarget() const;
    void showEnterTarget();

    Runtime& m_runtime;
    QColor m_backColor;
    QPixmap m_picture;
    CommandButton* m_defaultButton = nullptr;
    CommandButton* m_cancelButton = nullptr;
    std::vector<QWidget*> m_tabOrder;
    std::function<void()> m_load;
    std::function<void()> m_activate;
    bool m_loaded = false;
    bool m_activated = false;
    Drags m_drags;
};

} // namespace rt
