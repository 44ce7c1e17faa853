// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/controls.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Delivers a drop to a control as a drag from another program arrives:
// enter, move, then the drop, at a point in the control, with no source in
// this program. Returns whether the control took the drop.
inline bool deliverForeignDrop(QWidget* target, const QMimeData* payload, QPoint at = QPoint(5, 5))
{
    QDragEnterEvent enter(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Runs a real drag with the mouse: presses the left button at `from` in
// `source` (whose press must start the drag), moves to `at` in `target` and
// releases there. The moves and the release go through the window system, as
// a player's do, so the drag sees them. Needs a platform that runs drags on
// Qt's own events, such as "minimal"; the offscreen platform ends every drag
// at once.
inline void dragWithMouse(QWidget* source, QPoint from, QWidget* target, QPoint at)
{
    QWindow* window = source->window()->windowHandle();
    const QPoint start = source->mapTo(source->window(), from);
    const QPoint end = target->mapTo(target->window(), at);
    QTest::mouseMove(window, start);
    QTimer::singleShot(0, [window, start, end] {
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, start + (end - start) * step / 4);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    });
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
}

// Drops a tile on a target as the window raises it, without the drag: the
// window's drop procedure runs with the tile as its source.
inline void dropTile(rt::Image& tile, rt::Image& slot, QPointF at = QPointF(5, 5)) { slot.raiseDragDrop(tile, at); }
