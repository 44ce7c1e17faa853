// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include "runtime/errors.h"

#include <QScopeGuard>

namespace rt {

Runtime::Runtime(MessageBoxService& messages, ProgramEndService& programEnd)
    : m_messages(messages), m_programEnd(programEnd)
{
}

void Runtime::dispatch(const std::function<void()>& procedure)
{
    if (m_ended || m_boxes > 0)
        return;
    if (m_depth > 0) {
        procedure();
        return;
    }
    ++m_depth;
    try {
        procedure();
    } catch (const ProgramEnded&) {
    } catch (const RuntimeError& error) {
        showBox(error.message(), kApplicationTitle);
        finish(1);
    } catch (...) {
        // Nothing else is thrown by the procedures; should a library throw,
        // the program still stops cleanly instead of crossing the event loop.
        finish(1);
    }
    --m_depth;
}

void Runtime::showBox(const QString& text, const QString& title)
{
    ++m_boxes;
    const auto closed = qScopeGuard([this] { --m_boxes; });
    m_messages.show(text, title);
}

void Runtime::msgBox(const QString& text, const QString& title)
{
    showBox(text, title.isEmpty() ? kApplicationTitle : title);
    // The window may have been closed while the box was open.
    if (m_ended && m_depth > 0)
        throw ProgramEnded{};
}

void Runtime::end()
{
    finish(0);
    throw ProgramEnded{};
}

void Runtime::windowClosed() { finish(0); }

void Runtime::finish(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_exitStatus = status;
    m_programEnd.end(status);
}

} // namespace rt
