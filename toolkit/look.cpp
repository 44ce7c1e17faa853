// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/look.h"

#include "runtime/fonts.h"
#include "toolkit/startfonts.h"

#include <QApplication>
#include <QStyleHints>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace toolkit {

namespace {

// Fusion, with what the desktop would otherwise decide held fixed.
class FixedStyle : public QProxyStyle
{
public:
    FixedStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_DialogButtonBox_ButtonsHaveIcons:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Fusion frames the focus only after a key has moved it. Here the
        // focus always shows, so that a button the mouse left focused is as
        // plain to see as one reached with Tab.
        if (element == PE_FrameFocusRect && (option->state & State_HasFocus)
            && !(option->state & State_KeyboardFocusChange)) {
            if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
                QStyleOptionFocusRect shown = *focus;
                shown.state |= State_KeyboardFocusChange;
                QProxyStyle::drawPrimitive(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The light colours the window was drawn with, for what it leaves to the
// system: button faces, text, text boxes. The style would take the
// desktop's colours (a dark theme gives dark buttons and text boxes), so
// every role is set here; what is not set would be taken from the theme.
QPalette lightPalette()
{
    struct Role
    {
        QPalette::ColorRole role;
        QRgb normal;   // active and inactive
        QRgb disabled;
    };
    static constexpr Role roles[] = {
        {QPalette::WindowText, 0x000000, 0xbebebe},  {QPalette::Button, 0xefefef, 0xefefef},
        {QPalette::Light, 0xffffff, 0xffffff},       {QPalette::Midlight, 0xcacaca, 0xcacaca},
        {QPalette::Dark, 0x9f9f9f, 0xbebebe},        {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
        {QPalette::Text, 0x000000, 0xbebebe},        {QPalette::BrightText, 0xffffff, 0xffffff},
        {QPalette::ButtonText, 0x000000, 0xbebebe},  {QPalette::Base, 0xffffff, 0xefefef},
        {QPalette::Window, 0xefefef, 0xefefef},      {QPalette::Shadow, 0x767676, 0xb1b1b1},
        {QPalette::Highlight, 0x308cc6, 0x919191},   {QPalette::HighlightedText, 0xffffff, 0xffffff},
        {QPalette::Link, 0x0000ff, 0x0000ff},        {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
        {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7}, {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
        {QPalette::ToolTipText, 0x000000, 0x000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // Qt 6.6 added the accent colour, which the style would take from
        // the theme; it is the highlight's, as it is where a theme has none.
        {QPalette::Accent, 0x308cc6, 0x919191},
#endif
    };
    QPalette palette;
    for (const Role& r : roles) {
        palette.setColor(QPalette::Active, r.role, QColor(r.normal));
        palette.setColor(QPalette::Inactive, r.role, QColor(r.normal));
        palette.setColor(QPalette::Disabled, r.role, QColor(r.disabled));
    }
    palette.setColor(QPalette::All, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return palette;
}

} // namespace

void applyFixedLook()
{
    registerFontSubstitutes();
    auto* style = new FixedStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(rt::defaultFont());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A platform theme tells the style whether the desktop is light or dark,
    // and from Qt 6.11 on Fusion frames a check box for a dark one even under
    // light colours. The colours are light; so is the scheme (Qt 6.8 on).
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
}

} // namespace toolkit
