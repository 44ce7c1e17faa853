// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/rules.h"

namespace game::rules {

bool occursElsewhere(double colour, const Code& code, int position)
{
    for (int j = 1; j <= 5; ++j)
        if (j != position && colour == code(j))
            return true;
    return false;
}

std::optional<QString> verdict(rt::Int16 attempt)
{
    auto won = [attempt](const char* first, const char* second) {
        return QString::fromUtf8(first) + QString::number(attempt) + QString::fromUtf8(second);
    };
    if (attempt == 1)
        return QStringLiteral("NON CI CREDO HAI SICURAMENTE BARATO");
    if (attempt > 1 && attempt < 6)
        return won("SEI UN FENOMENO hai indovinato in ", " prove ");
    if (attempt > 5 && attempt < 11)
        return won("BRAVO HAI VINTO hai indovinato in ", " prove");
    if (attempt > 10 && attempt < 19)
        return won("HAI OTTENUTO UN RISULTATO SUFFICENTE hai indovinato in ", " prove");
    // The last range takes the 25th attempt too, the last one a player can
    // win on, so that such a win is announced like any other.
    if (attempt > 18 && attempt < 26)
        return won("MEGLIO TARDI CHE MAI hai indovinato in ", " prove");
    return std::nullopt;
}

} // namespace game::rules
