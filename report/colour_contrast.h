#pragma once

#include <cstdint>

namespace ovalbook {

// Colours as the settings hold them: red in the low byte, then green, then blue.

// The relative luminance of a colour, 0 for black to 1 for white, as accessibility guidelines
// define it (sRGB channels made linear, weighted 0.2126, 0.7152 and 0.0722).
double relativeLuminance(std::uint32_t colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), whichever is
// the text: (lighter + 0.05) / (darker + 0.05).
double contrastRatio(std::uint32_t first, std::uint32_t second);

// The least ratio at which ordinary text reads on its background (level AA).
inline constexpr double kReadableContrast = 4.5;

// Black or white, whichever reads better on the background.
std::uint32_t readableTextOn(std::uint32_t background);

}  // namespace ovalbook
