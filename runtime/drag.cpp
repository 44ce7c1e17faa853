// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/drag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <algorithm>

namespace rt {

namespace {

// Marks outgoing drags with a format of their own and recognises them on arrival: sourceOf() wants
// both that format and a registered source widget, and take() turns its answer into accept or
// ignore.
const QString kDragFormat = QStringLiteral("application/x-cromivo-control");

} // namespace

void Drags::addSource(QWidget* source) { m_sources.push_back(source); }

QMimeData* Drags::payload()
{
    auto* payload = new QMimeData;
    // The data stays empty because only the presence of the format is tested.
    payload->setData(kDragFormat, QByteArray());
    return payload;
}

QWidget* Drags::sourceOf(const QDropEvent* event) const
{
    if (!event->mimeData() || !event->mimeData()->hasFormat(kDragFormat))
        return nullptr;
    // The payload alone can be replayed; the drag itself cannot.
    const auto it = std::find(m_sources.begin(), m_sources.end(), event->source());
    // A drag from another program has a null source(), which matches no registered widget.
    return it == m_sources.end() ? nullptr : *it;
}

bool Drags::take(QDropEvent* event) const
{
    const bool ours = sourceOf(event) != nullptr;
    if (ours)
        event->acceptProposedAction();
    else
        event->ignore();
    return ours;
}

} // namespace rt
