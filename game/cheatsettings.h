// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace game {

// The two texts of the cheat box. The pass phrase is kept only as its
// SHA-256 digest (lower-case hex), so the program never holds it in the clear.
struct CheatSettings
{
    QByteArray phraseDigest;
    QString decoyWord;

    static QByteArray digestOf(const QString& text);
};

} // namespace game
