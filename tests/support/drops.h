#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

// Delivers a drop to a control as the drag and drop system does: enter,
// move, then the drop, at a point in the control. Returns whether the
// control took the drop.
inline bool deliverDrop(QWidget* target, const QMimeData* payload, QPoint at = QPoint(5, 5))
{
    QDragEnterEvent enter(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Drops a tile of the form on a target, with the payload a real drag of that
// tile carries.
inline bool dropTile(rt::Form& form, rt::Image& tile, QWidget* target, QPoint at = QPoint(5, 5))
{
    std::unique_ptr<QMimeData> payload(form.createDragData(&tile));
    return deliverDrop(target, payload.get(), at);
}
