// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/cheatsettings.h"
#include "game/form1.h"
#include "toolkit/qtservices.h"
#include "runtime/runtime.h"
#include "toolkit/toolkit.h"

#include <functional>
#include <optional>

namespace game {

// The whole program as it starts: the toolkit, the real services and the
// form. main() runs it, and the start benchmark runs the very same steps.
class Program
{
public:
    // Called after each step of the start with the step's name.
    using StepDone = std::function<void(const char* step)>;

    // fonts: which fonts the toolkit starts with (see toolkit/startfonts.h).
    Program(const char* programPath, CheatSettings cheat, const StepDone& stepDone = {},
            toolkit::StartFonts fonts = toolkit::StartFonts::Window);

    Form1& form() { return *m_form; }

    // Raises Load, shows the window and raises Activate.
    void start();
    // Runs the events until the program ends; its exit status.
    int exec();

private:
    toolkit::Toolkit m_toolkit;
    toolkit::ClockRandom m_random;
    toolkit::QtMessageBox m_messages;
    toolkit::QtProgramEnd m_programEnd;
    rt::Runtime m_runtime{m_messages, m_programEnd};
    std::optional<Form1> m_form;
};

} // namespace game
