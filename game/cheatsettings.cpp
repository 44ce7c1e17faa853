/*
 * Hashes the text's UTF-8 bytes, giving 64 hex characters for comparison.
 */
#include "game/cheatsettings.h"

#include <QCryptographicHash>

namespace game {

QByteArray CheatSettings::digestOf(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace game
