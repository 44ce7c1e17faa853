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
