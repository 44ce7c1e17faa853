// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/services.h"

#include <QList>
#include <QString>

#include <functional>

// Stand-ins for the services the game receives from outside, so that tests
// see every message box and program end without a modal box blocking them.

struct Message
{
    QString text;
    QString title;
    friend bool operator==(const Message&, const Message&) = default;
};

class RecordingMessageBox : public rt::MessageBoxService
{
public:
    void show(const QString& text, const QString& title) override
    {
        shown.append({text, title});
        if (whileOpen)
            whileOpen();
    }

    QList<Message> shown;
    // Runs while the box would be open, e.g. to close the window meanwhile.
    std::function<void()> whileOpen;
};

class RecordingProgramEnd : public rt::ProgramEndService
{
public:
    void end(int exitStatus) override
    {
        ++ends;
        status = exitStatus;
    }
    int ends = 0;
    int status = -1;
};

// Hands out the numbers it is given, then repeats the last one.
class ScriptedRandom : public rt::RandomSource
{
public:
    explicit ScriptedRandom(QList<float> numbers = {0.0f}) : m_numbers(std::move(numbers)) {}
    void randomize() override { ++seedings; }
    float next() override
    {
        ++draws;
        return m_next < m_numbers.size() ? m_numbers[m_next++] : m_numbers.last();
    }
    int seedings = 0;
    int draws = 0;

private:
    QList<float> m_numbers;
    qsizetype m_next = 0;
};
