#pragma once

namespace rt {

// The window asks for "MS Sans Serif", "Times New Roman" and "Arial". Maps
// them onto the metric-compatible Liberation fonts so that every machine
// draws the same text. Call once, after the application object exists.
void registerFontSubstitutes();

// Starts loading the system's font configuration on a thread of its own, so
// that it runs beside the rest of the program's start instead of at the
// first text. Safe to call before the application object exists.
void preloadFontConfiguration();

} // namespace rt
