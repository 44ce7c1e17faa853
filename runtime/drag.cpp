#include "runtime/drag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>

namespace rt {

namespace {

const QString kDragFormat = QStringLiteral("application/x-cromivo-control");

} // namespace

Drags::Drags()
{
    // A fresh token for each window: only drags made here carry it.
    QByteArray token(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), 4);
    m_token = token.toHex();
}

void Drags::addSource(QWidget* source) { m_sources.push_back(source); }

QMimeData* Drags::payloadFor(const QWidget* source) const
{
    auto* payload = new QMimeData;
    const auto it = std::find(m_sources.begin(), m_sources.end(), source);
    if (it != m_sources.end())
        payload->setData(kDragFormat, m_token + ':' + QByteArray::number(it - m_sources.begin()));
    return payload;
}

QWidget* Drags::sourceOf(const QDropEvent* event) const
{
    const QMimeData* payload = event->mimeData();
    if (!payload || !payload->hasFormat(kDragFormat))
        return nullptr;
    const QList<QByteArray> parts = payload->data(kDragFormat).split(':');
    if (parts.size() != 2 || parts[0] != m_token)
        return nullptr;
    bool ok = false;
    const int position = parts[1].toInt(&ok);
    if (!ok || position < 0 || position >= static_cast<int>(m_sources.size()))
        return nullptr;
    QWidget* source = m_sources[static_cast<std::size_t>(position)];
    // The payload alone can be replayed; the drag itself cannot.
    return event->source() == source ? source : nullptr;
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
