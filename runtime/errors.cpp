// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/errors.h"

namespace rt {

// Turns an error code into Italian text and throws it: raise() wraps the code in a RuntimeError,
// whose message() is built from number() and description().
QString RuntimeError::description() const
{
    switch (m_code) {
    case ErrorCode::Overflow:
        return QStringLiteral("Overflow");
    case ErrorCode::SubscriptOutOfRange:
        return QStringLiteral("Indice non compreso nell'intervallo");
    case ErrorCode::TypeMismatch:
        return QStringLiteral("Tipo non corrispondente");
    case ErrorCode::MemberNotSupported:
        return QStringLiteral("Proprietà o metodo non supportati dall'oggetto");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("Errore sconosciuto");
}

QString RuntimeError::message() const
{
    // TypeMismatch gives "Errore di run-time '13':", a blank line, then "Tipo non corrispondente".
    return QStringLiteral("Errore di run-time '%1':\n\n%2").arg(number()).arg(description());
}

void raise(ErrorCode code) { throw RuntimeError(code); }

} // namespace rt
