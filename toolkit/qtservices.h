// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/services.h"

#include <QPointer>
#include <QWidget>

#include <random>

namespace toolkit {

// A generator seeded from the system clock, so that runs started at
// different moments draw different sequences.
class ClockRandom : public rt::RandomSource
{
public:
    void randomize() override;
    float next() override;

private:
    std::mt19937 m_engine;
};

// QMessageBox: modal over the window it is given, one OK button, no icon,
// in the run time's default font.
class QtMessageBox : public rt::MessageBoxService
{
public:
    void setParentWindow(QWidget* window) { m_parent = window; }
    void show(const QString& text, const QString& title) override;

private:
    QPointer<QWidget> m_parent;
};

// The width a window's title needs in a window manager's title bar: the
// least width of a message box.
int titleBarWidth(const QString& title);

// Has assistive tools hear the text before the text of each message box
// that opens before the program takes its next event (a box that follows a
// change it would otherwise drown), as in "Prova 25: ...; 2 neri, 1 bianco.
// BASTA NON SAI GIOCARE RITIRATI !!". Nothing changes on the screen.
void prefaceMessageBoxes(const QString& text);

// Leaves every running event loop; the process then exits with the status.
class QtProgramEnd : public rt::ProgramEndService
{
public:
    void end(int status) override;
};

} // namespace toolkit
