// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

namespace rt {

// The run-time errors a procedure can raise. The numbers are the classic
// run-time error numbers that players and old manuals know them by.
enum class ErrorCode {
    Overflow = 6,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    MemberNotSupported = 438,
};

// Thrown by the run time's services; it abandons the running procedure and
// is caught only by the event dispatch, which reports it and ends the program.
class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(ErrorCode code) : m_code(code) {}

    ErrorCode code() const { return m_code; }
    int number() const { return static_cast<int>(m_code); }

    // The Italian description, e.g. "Overflow" or "Tipo non corrispondente".
    QString description() const;
    // The text of the message box that reports the error.
    QString message() const;

    const char* what() const noexcept override { return "run-time error"; }

private:
    ErrorCode m_code;
};

[[noreturn]] void raise(ErrorCode code);

// Thrown after the program end service has run, so that nothing more of the
// running procedure executes. The dispatch swallows it.
struct ProgramEnded
{
};

} // namespace rt
