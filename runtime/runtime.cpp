#include "runtime/runtime.h"

#include "runtime/errors.h"

namespace rt {

Runtime::Runtime(MessageBoxService& messages, ProgramEndService& programEnd)
    : m_messages(messages), m_programEnd(programEnd)
{
}

void Runtime::dispatch(const std::function<void()>& procedure)
{
    if (m_ended)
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
        m_messages.show(error.message(), kApplicationTitle);
        finish();
    } catch (...) {
        // Nothing else is thrown by the procedures; should a library throw,
        // the program still stops cleanly instead of crossing the event loop.
        finish();
    }
    --m_depth;
}

void Runtime::msgBox(const QString& text, const QString& title)
{
    m_messages.show(text, title.isEmpty() ? kApplicationTitle : title);
    // The window may have been closed while the box was open.
    if (m_ended && m_depth > 0)
        throw ProgramEnded{};
}

void Runtime::end()
{
    finish();
    throw ProgramEnded{};
}

void Runtime::windowClosed() { finish(); }

void Runtime::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    m_programEnd.end();
}

} // namespace rt
