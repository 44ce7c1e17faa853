#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

namespace rt {

// The window asks for "MS Sans Serif", "Times New Roman" and "Arial". Maps
// them onto the metric-compatible Liberation fonts so that every machine
// draws the same text. Call once, after the application object exists.
// While the toolkit has the window's fonts alone (below), a missing family
// is already known as another name of its stand-in; the mapping then comes
// with the system's whole configuration.
void registerFontSubstitutes();

// The toolkit's fonts at the start.
//
// The window's own texts are drawn in the fonts of the three families it
// asks for, or of their stand-ins. The toolkit starts with those fonts
// alone, under every rule of the system's font configuration, so that they
// draw exactly as they do among all of the system's fonts; looking through
// all of those at the start is what makes a first text slow. Only a text box
// can come to show other characters, typed, pasted or dropped by the player.
// The first time one is about to show a character that those fonts lack,
// the toolkit takes the system's whole font configuration, and its fallback
// fonts draw the character as they would have from the start.
enum class StartFonts {
    Window, // the window's fonts first, the system's on demand
    System, // the system's whole font configuration from the start
};

// Starts gathering the window's fonts on a thread of its own, so that it
// runs beside the rest of the program's start. Call before the application
// object exists.
void prepareWindowFonts();

// Gives the toolkit its fonts: with Window, those gathered (waiting for them
// if need be), or the system's when the system has no font for one of the
// families; with System, the system's. Call once the application object
// exists and before any text is laid out.
void useStartFonts(StartFonts fonts);

// Whether the toolkit has the system's whole font configuration.
bool hasSystemFonts();

// Makes sure that the toolkit's fonts can draw every character of the text
// without fallback fonts: if not, it takes the system's whole configuration
// first. Text boxes call it for each text they are about to show.
void coverText(QStringView text);

// A font as the window description gives it: a family and a size in points,
// upright, neither underlined nor struck through. The size becomes a pixel
// size at 20 twips to the point, so text keeps its proportions to the layout.
QFont fontInPoints(const QString& family, double points, bool bold = false);

// The run time's default font, "MS Sans Serif" 8.25 pt: controls without a
// font of their own and every message box use it.
QFont defaultFont();

} // namespace rt
