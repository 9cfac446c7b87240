/*
 * Works out how strongly two colours contrast by making each channel linear, and uses that to pick
 * black or white text.
 */
#include "report/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace ovalbook {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// One channel, 0 to 255, as linear light.
double linearChannel(std::uint32_t value) {
  const double c = static_cast<double>(value & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(std::uint32_t colour) {
  // The shifts leave the higher channels in place; linearChannel masks them off.
  return 0.2126 * linearChannel(colour) + 0.7152 * linearChannel(colour >> 8) +
         0.0722 * linearChannel(colour >> 16);
}

double contrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = relativeLuminance(first);
  const double b = relativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::uint32_t readableTextOn(std::uint32_t background) {
  // Grey 0x808080 has a luminance of about 0.216, so black scores 5.32 against white's 3.95 and
  // wins; a tie also goes to black.
  return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace ovalbook
