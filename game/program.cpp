// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/program.h"

#include "window/description.h"
#include "window/pictures.h"

#include <QApplication>

namespace game {

Program::Program(const char* programPath, CheatSettings cheat, const StepDone& stepDone, toolkit::StartFonts fonts)
    : m_toolkit(programPath, {window::description::fontFamilies(), fonts, &window::Pictures::prepare})
{
    const auto done = [&](const char* step) {
        // The default stepDone is empty, and calling an empty std::function throws.
        if (stepDone)
            stepDone(step);
    };
    done("application object");
    // The form keeps references to m_runtime and m_random, which are declared before it and so
    // outlive it.
    m_form.emplace(m_runtime, m_random, std::move(cheat));
    m_messages.setParentWindow(&m_form->window());
    QApplication::setWindowIcon(m_form->window().windowIcon());
    done("window, controls, pictures");
}

void Program::start() { m_form->window().start(); }

int Program::exec()
{
    // If the program already ended during start(), its status is returned here and the event loop
    // is never entered.
    if (m_runtime.hasEnded())
        return m_runtime.exitStatus();
    return m_toolkit.exec();
}

} // namespace game
