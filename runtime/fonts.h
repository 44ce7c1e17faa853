#pragma once

namespace rt {

// The window asks for "MS Sans Serif", "Times New Roman" and "Arial". Maps
// them onto the metric-compatible Liberation fonts so that every machine
// draws the same text. Call once, after the application object exists.
void registerFontSubstitutes();

} // namespace rt
