#include "runtime/fonts.h"

#include "runtime/units.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace rt {

void registerFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void preloadFontConfiguration()
{
    // Qt asks fontconfig for its fonts on the first text it lays out; by then
    // the configuration and the font cache are loaded. fontconfig guards its
    // initialisation itself, so Qt may ask while this still runs.
    std::thread([] { FcInit(); }).detach();
}

QFont fontInPoints(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(fontPixels(points));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont defaultFont() { return fontInPoints(QStringLiteral("MS Sans Serif"), 8.25); }

} // namespace rt
