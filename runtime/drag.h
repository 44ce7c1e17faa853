// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

class QDropEvent;
class QMimeData;
class QWidget;

namespace rt {

// The drags between the controls of one window, and their only owner.
//
// A drag starts from a control registered as a source, and a drop is taken
// only when the drag is one that this program started from one of those
// sources: Qt tells a drag started inside the program from one that comes
// from outside (QDropEvent::source()). So a payload copied from an earlier
// drag and replayed, by another program or from another control, is
// refused, as is anything else dropped on the window.
class Drags
{
public:
    void addSource(QWidget* source);
    // What a drag from one of the sources carries; the caller owns it.
    static QMimeData* payload();
    // The registered source of the drag an event belongs to, or nothing.
    QWidget* sourceOf(const QDropEvent* event) const;
    // Accepts a drag event (enter, move or drop) of one of this window's
    // drags and refuses any other; says whether it took it.
    bool take(QDropEvent* event) const;

private:
    std::vector<QWidget*> m_sources;
};

} // namespace rt
