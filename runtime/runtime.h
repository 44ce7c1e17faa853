// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/services.h"

#include <QString>

#include <functional>

namespace rt {

// The application title, the caption of every message box without one.
inline const QString kApplicationTitle = QStringLiteral("Cromivo");

// Event delivery and the program-wide services of the form run time.
//
// Every event reaches its procedure through dispatch(): one at a time, never
// while a message box waits for the player, and never after the program has
// ended. A run-time error raised by a procedure is reported in a message box
// and ends the program with exit status 1; no exception leaves dispatch(),
// so none crosses Qt's event loop.
class Runtime
{
public:
    Runtime(MessageBoxService& messages, ProgramEndService& programEnd);

    // Runs one event procedure. A call made while another procedure runs
    // (an event raised by a property set inside it) runs at once, inside
    // that procedure, and its errors travel to the outer dispatch. A call
    // made while a message box is open does nothing: the box's own event
    // loop runs then, and what reaches a control around the box's modality
    // (a screen reader's or a voice command's press) must not start a
    // procedure inside the one that waits for the player.
    void dispatch(const std::function<void()>& procedure);

    // A modal message box; no title means the application title.
    void msgBox(const QString& text, const QString& title = QString());

    // Ends the program at once: nothing after it runs and no further event
    // is handled.
    [[noreturn]] void end();

    // The player closed the window: the program ends, no procedure runs.
    void windowClosed();

    bool hasEnded() const { return m_ended; }
    // 0, or 1 once a run-time error has ended the program.
    int exitStatus() const { return m_exitStatus; }

private:
    void finish(int status);
    void showBox(const QString& text, const QString& title);

    MessageBoxService& m_messages;
    ProgramEndService& m_programEnd;
    bool m_ended = false;
    int m_exitStatus = 0;
    int m_depth = 0;
    int m_boxes = 0; // message boxes open
};

} // namespace rt
