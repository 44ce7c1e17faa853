// SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QStringView>

namespace toolkit {

// The toolkit's fonts at the start.
//
// The window's own texts are drawn in the fonts of the families it asks
// for, or of their stand-ins. The toolkit starts with those fonts alone,
// under every rule of the system's font configuration, so that they draw
// exactly as they do among all of the system's fonts; looking through all
// of those at the start is what makes a first text slow. Only a text box
// can come to show other characters, typed, pasted or dropped by the
// player. The first time one is about to show a character that those fonts
// lack, the toolkit takes the system's whole font configuration, and its
// fallback fonts draw the character as they would have from the start.
//
// The families the window asks for that the system lacks are drawn by
// their metric-compatible stand-ins: "MS Sans Serif" and "Arial" by
// Liberation Sans, "Times New Roman" by Liberation Serif.
enum class StartFonts {
    Window, // the window's fonts first, the system's on demand
    System, // the system's whole font configuration from the start
};

// Starts gathering the fonts of the families and of their stand-ins on a
// thread of its own, so that it runs beside the rest of the program's
// start. Call before the application object exists, or at least before
// useStartFonts().
void prepareWindowFonts(const QStringList& families);

// Gives the toolkit its fonts: with Window, those prepared (waiting for them
// if need be), or the system's when the system has no font for one of the
// families or nothing was prepared; with System, the system's. Call once the
// application object exists and before any text is laid out. From then on
// every text box of the program tells coverText() what it is about to show.
void useStartFonts(StartFonts fonts);

// Maps the families onto their stand-ins wherever the system lacks them,
// so that every machine draws the same text. Call once, after the
// application object exists. While the toolkit has the window's fonts
// alone, a missing family is already known as another name of its stand-in;
// the mapping then comes with the system's whole configuration.
void registerFontSubstitutes();

// Whether the toolkit has the system's whole font configuration.
bool hasSystemFonts();

// Makes sure that the toolkit's fonts can draw every character of the text
// without fallback fonts: if not, it takes the system's whole configuration
// first.
void coverText(QStringView text);

} // namespace toolkit
