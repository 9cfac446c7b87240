#include "site/svg_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/outside_text.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 360;
constexpr double kCentre = kWidth / 2.0;

// The bar chart's plot area inside the picture.
constexpr double kPlotLeft = 60;
constexpr double kPlotRight = 588;
constexpr double kPlotTop = 64;
constexpr double kPlotBottom = 268;
// Year labels closer than this to the one before are left out rather than drawn over it.
constexpr double kLabelSpacing = 26;
// As the pictures draw them: a bar takes most of its slot.
constexpr double kBarShare = 0.95;
// A match without points is a sliver at most a tenth of a point high in the data; drawn so it
// would vanish at a phone's size, so every bar is at least this tall.
constexpr double kLeastBarHeight = 2;

// The legend's glyphs are estimated at this width, enough to lay entries out without a font.
constexpr double kLegendCharacterWidth = 7.4;

// The pie and its legend.
constexpr double kPieX = 170;
constexpr double kPieY = 205;
constexpr double kPieRadius = 115;
constexpr double kPieLegendX = 318;

constexpr std::string_view kDash = "6 3";

// The palette of Okabe and Ito, which readers with any common colour blindness tell apart: each
// colour the chart data use is drawn in the one nearest in meaning. A colour the data never use
// is drawn as it is.
std::string svgColour(ChartColour c) {
  struct Mapped {
    ChartColour from;
    const char* to;
  };
  static constexpr Mapped kPalette[] = {
      {{0, 255, 0}, "#009E73"},      // 20 points or more; penalty goals
      {{255, 0, 0}, "#D55E00"},      // 12 to 19; tries
      {{0, 0, 255}, "#0072B2"},      // 6 to 11
      {{192, 192, 192}, "#56B4E9"},  // 1 to 5
      {{0, 128, 0}, "#999999"},      // no points
      {{255, 255, 0}, "#F0E442"},    // drop goals
      {{255, 0, 255}, "#CC79A7"},    // conversions
      {{255, 128, 0}, "#E69F00"},    // the running average
  };
  for (const Mapped& m : kPalette)
    if (m.from == c) return m.to;
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
  return text;
}

// A chart text as the page can hold it whatever its charset: markup characters escaped, and
// every character beyond ASCII as a numeric reference to the character the database meant.
// Control characters, which no page may hold, are left out.
std::string svgText(std::string_view stored, TextEncoding encoding) {
  const std::string utf8 = utf8FromStored(stored, encoding);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = utf8CharacterAt(utf8, at);
    if (!decoded) {
      ++at;
      continue;
    }
    const char32_t c = decoded->first;
    at += decoded->second;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF) continue;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (c < 0x80)
          out += static_cast<char>(c);
        else
          out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
  }
  return out;
}

std::string asciiText(std::string_view text) {
  return svgText(text, TextEncoding::Utf8);
}

// A coordinate or a figure to one decimal, without a trailing ".0", at the end of out. A site
// draws tens of thousands of charts, so the figures go straight into the markup.
void appendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  long long tenths = std::llround(value * 10);
  if (tenths < 0) {
    out += '-';
    tenths = -tenths;
  }
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, tenths / 10);
  if (error == std::errc()) out.append(text, end);
  if (tenths % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
  }
}

std::string number(double value) {
  std::string figure;
  appendNumber(figure, value);
  return figure;
}

std::string joinedTitle(const std::vector<std::string>& titles, TextEncoding encoding) {
  std::string title;
  for (const std::string& line : titles) {
    if (line.empty()) continue;
    if (!title.empty()) title += ", ";
    title += svgText(line, encoding);
  }
  return title;
}

// The opening tag, the title and description the screen reader speaks, and the two title
// lines as the picture shows them.
std::string svgHead(std::string_view id, const std::vector<std::string>& titles,
                    TextEncoding encoding, const std::string& description) {
  const std::string titleId = std::string(id) + "-title";
  const std::string descId = std::string(id) + "-desc";
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(kWidth) + " " + std::to_string(kHeight) +
                    "\" role=\"img\" aria-labelledby=\"" + titleId + "\" aria-describedby=\"" +
                    descId + "\" class=\"" + std::string(id) + "\">";
  out += "<title id=\"" + titleId + "\">" + joinedTitle(titles, encoding) + "</title>";
  out += "<desc id=\"" + descId + "\">" + description + "</desc>";
  out += "<g fill=\"currentColor\" text-anchor=\"middle\">";
  for (std::size_t i = 0; i < titles.size() && i < 2; ++i)
    out += "<text x=\"" + number(kCentre) + "\" y=\"" + std::to_string(i == 0 ? 24 : 46) +
           "\" font-size=\"" + (i == 0 ? "17\" font-weight=\"bold\"" : std::string("14\"")) + ">" +
           svgText(titles[i], encoding) + "</text>";
  out += "</g>";
  return out;
}

// One legend entry: a swatch (a square of colour, or a dashed line) and its words.
struct LegendEntry {
  std::string colour;
  bool dashedLine = false;
  std::string words;  // escaped already
};

std::string swatch(const LegendEntry& entry, double x, double y) {
  if (entry.dashedLine)
    return "<path d=\"M" + number(x) + " " + number(y + 6) + "h18\" stroke=\"" + entry.colour +
           "\" stroke-width=\"3\" stroke-dasharray=\"" + std::string(kDash) + "\"/>";
  return "<rect x=\"" + number(x) + "\" y=\"" + number(y) +
         "\" width=\"12\" height=\"12\" fill=\"" + entry.colour + "\"/>";
}

// The entries in rows from the left edge, wrapping before the right edge.
std::string rowLegend(const std::vector<LegendEntry>& entries, double left, double right,
                      double top) {
  std::string out = "<g font-size=\"13\" fill=\"currentColor\">";
  double x = left;
  double y = top;
  for (const LegendEntry& entry : entries) {
    const double swatchWidth = entry.dashedLine ? 18 : 12;
    const double width =
        swatchWidth + 5 + kLegendCharacterWidth * static_cast<double>(entry.words.size()) + 16;
    if (x > left && x + width > right) {
      x = left;
      y += 20;
    }
    out += swatch(entry, x, y);
    out += "<text x=\"" + number(x + swatchWidth + 5) + "\" y=\"" + number(y + 10) + "\">" +
           entry.words + "</text>";
    x += width;
  }
  out += "</g>";
  return out;
}

// The points axis: from below the lowest bar (0 at most) to above the highest (1 at least), in
// steps of 1, 2 or 5 times a power of ten, never below one point.
struct PointsScale {
  double low = 0;
  double high = 1;
  double step = 1;

  double y(double points) const {
    return kPlotBottom - (points - low) / (high - low) * (kPlotBottom - kPlotTop);
  }
};

PointsScale pointsScale(const BarChartData& chart) {
  double top = 1;
  double bottom = 0;
  for (const ChartBar& bar : chart.bars) {
    top = std::max<double>(top, bar.points);
    bottom = std::min<double>(bottom, bar.points);
  }
  const double rough = (top - bottom) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  double step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * magnitude;
    if (step >= rough) break;
  }
  step = std::max(step, 1.0);
  PointsScale scale;
  scale.step = step;
  scale.high = std::ceil(top / step) * step;
  scale.low = std::floor(bottom / step) * step;
  if (scale.high <= scale.low) scale.high = scale.low + step;
  return scale;
}

// Which legend band a bar's colour stands for, as barColour sets them.
struct Band {
  float points;
  const char* words;
};
constexpr Band kBands[] = {
    {20, "20 or more"}, {12, "12 to 19"}, {6, "6 to 11"}, {1, "1 to 5"}, {0, "None"},
};

std::string barDescription(const BarChartData& chart) {
  const std::size_t n = chart.bars.size();
  if (n == 0) return "No matches.";
  float most = 0;
  std::size_t scoring = 0;
  for (const ChartBar& bar : chart.bars) {
    if (bar.points >= 1) ++scoring;
    most = std::max(most, bar.points >= 1 ? bar.points : 0.0F);
  }
  const std::string first = asciiText(chart.bars.front().dateKey.substr(0, 4));
  const std::string last = asciiText(chart.bars.back().dateKey.substr(0, 4));
  std::string text = "Points in each of " + std::to_string(n) + (n == 1 ? " match" : " matches");
  text += first == last ? " in " + first : " from " + first + " to " + last;
  text += ", earliest first; points in " + std::to_string(scoring) + " of them, at most " +
          number(most) + " in a match";
  if (!chart.runningAverage.empty())
    text += "; average " + number(chart.runningAverage.back()) + " a match";
  return text + ".";
}

std::string pointsAxis(const BarChartData& chart, const PointsScale& scale) {
  std::string out = "<g font-size=\"13\" fill=\"currentColor\" text-anchor=\"end\">";
  std::string grid;
  for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
    const std::string y = number(scale.y(v));
    out += "<text x=\"" + number(kPlotLeft - 6) + "\" y=\"" + number(scale.y(v) + 4) + "\">" +
           number(v) + "</text>";
    grid += "M" + number(kPlotLeft) + " " + y + "H" + number(kPlotRight);
  }
  out += "</g>";
  out += "<path d=\"" + grid + "\" stroke=\"currentColor\" stroke-opacity=\"0.15\"/>";
  out += "<text transform=\"rotate(-90)\" x=\"" + number(-(kPlotTop + kPlotBottom) / 2) +
         "\" y=\"18\" font-size=\"13\" fill=\"currentColor\" text-anchor=\"middle\">" +
         svgText(chart.leftAxisTitle, chart.encoding) + "</text>";
  return out;
}

std::string yearAxis(const BarChartData& chart, double slot) {
  std::string out = "<g font-size=\"13\" fill=\"currentColor\" text-anchor=\"middle\">";
  double lastLabel = -kLabelSpacing;
  for (std::size_t i = 0; i < chart.bars.size(); ++i) {
    if (chart.bars[i].label.empty()) continue;
    const double x = kPlotLeft + (static_cast<double>(i) + 0.5) * slot;
    if (x - lastLabel < kLabelSpacing) continue;
    lastLabel = x;
    out += "<text x=\"" + number(x) + "\" y=\"" + number(kPlotBottom + 18) + "\">" +
           svgText(chart.bars[i].label, chart.encoding) + "</text>";
  }
  out += "<text x=\"" + number((kPlotLeft + kPlotRight) / 2) + "\" y=\"" +
         number(kPlotBottom + 40) + "\" font-size=\"13\">" +
         svgText(chart.bottomAxisTitle, chart.encoding) + "</text></g>";
  out += "<path d=\"M" + number(kPlotLeft) + " " + number(kPlotBottom) + "H" + number(kPlotRight) +
         "\" stroke=\"currentColor\"/>";
  return out;
}

// The bars of one colour as one path, which keeps a long career's chart small.
void appendBarsOfColour(std::string& out, const BarChartData& chart, ChartColour colour,
                        const PointsScale& scale, double slot) {
  const double width = slot * kBarShare;
  const double zero = scale.y(0);
  out += "<path d=\"";
  for (std::size_t i = 0; i < chart.bars.size(); ++i) {
    const ChartBar& bar = chart.bars[i];
    if (!(bar.colour == colour)) continue;
    // Up from the zero line, or down from it for a negative figure.
    const double end = scale.y(bar.points);
    const double height = std::max(std::abs(zero - end), kLeastBarHeight);
    const double top = bar.points < 0 ? zero : zero - height;
    out += 'M';
    appendNumber(out, kPlotLeft + static_cast<double>(i) * slot + (slot - width) / 2);
    out += ' ';
    appendNumber(out, top);
    out += 'h';
    appendNumber(out, width);
    out += 'v';
    appendNumber(out, height);
    out += 'h';
    appendNumber(out, -width);
    out += 'z';
  }
  out += "\" fill=\"" + svgColour(colour) + "\"/>";
}

void appendRunningAverage(std::string& out, const BarChartData& chart, const PointsScale& scale,
                          double slot) {
  if (chart.runningAverage.empty()) return;
  out += "<polyline points=\"";
  for (std::size_t i = 0; i < chart.runningAverage.size(); ++i) {
    if (i > 0) out += ' ';
    appendNumber(out, kPlotLeft + (static_cast<double>(i) + 0.5) * slot);
    out += ',';
    appendNumber(out, scale.y(chart.runningAverage[i]));
  }
  out += "\" fill=\"none\" stroke=\"" + svgColour(kRunningAverageColour) +
         "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-dasharray=\"" +
         std::string(kDash) + "\"/>";
}

// One point on the pie's edge, clockwise from twelve o'clock.
std::string edgePoint(double turn) {
  constexpr double kPi = 3.14159265358979323846;
  const double angle = turn * 2 * kPi;
  return number(kPieX + kPieRadius * std::sin(angle)) + " " +
         number(kPieY - kPieRadius * std::cos(angle));
}

std::string pieDescription(const PieChartData& chart) {
  if (chart.slices.empty()) return "No scores.";
  std::string text;
  for (std::size_t i = 0; i < chart.slices.size(); ++i) {
    if (!text.empty()) text += ", ";
    text += svgText(sliceMark(chart, i), chart.encoding) + " (" +
            std::to_string(chart.slices[i].value) + ")";
  }
  return text + ".";
}

}  // namespace

std::string barChartSvg(const BarChartData& chart) {
  std::string out = svgHead("bar-chart", chart.titles, chart.encoding, barDescription(chart));
  const PointsScale scale = pointsScale(chart);
  const double slot =
      (kPlotRight - kPlotLeft) / static_cast<double>(std::max<std::size_t>(chart.bars.size(), 1));
  out += pointsAxis(chart, scale);

  std::vector<ChartColour> colours;
  for (const ChartBar& bar : chart.bars)
    if (std::find(colours.begin(), colours.end(), bar.colour) == colours.end())
      colours.push_back(bar.colour);
  out.reserve(out.size() + 2048 + 48 * chart.bars.size());
  for (const ChartColour& colour : colours) appendBarsOfColour(out, chart, colour, scale, slot);
  out += yearAxis(chart, slot);
  appendRunningAverage(out, chart, scale, slot);

  std::vector<LegendEntry> legend;
  for (const Band& band : kBands) {
    const ChartColour colour = barColour(band.points);
    if (std::find(colours.begin(), colours.end(), colour) != colours.end())
      legend.push_back({svgColour(colour), false, band.words});
  }
  if (!chart.runningAverage.empty())
    legend.push_back({svgColour(kRunningAverageColour), true, "Running average"});
  out += "<text x=\"" + number(kPlotLeft) + "\" y=\"" + number(kPlotBottom + 68) +
         "\" font-size=\"13\" fill=\"currentColor\">" +
         svgText(chart.leftAxisTitle, chart.encoding) + ":</text>";
  out += rowLegend(legend, kPlotLeft + 58, kPlotRight, kPlotBottom + 58);
  return out + "</svg>";
}

std::string pieChartSvg(const PieChartData& chart) {
  std::string out = svgHead("pie-chart", chart.titles, chart.encoding, pieDescription(chart));
  const std::int64_t total =
      std::accumulate(chart.slices.begin(), chart.slices.end(), std::int64_t{0},
                      [](std::int64_t sum, const PieSlice& s) { return sum + s.value; });
  out += "<g stroke=\"currentColor\" stroke-width=\"1\" stroke-linejoin=\"round\">";
  double from = 0;
  for (const PieSlice& slice : chart.slices) {
    if (slice.value <= 0 || total <= 0) continue;
    const double share = static_cast<double>(slice.value) / static_cast<double>(total);
    const std::string fill = svgColour(slice.colour);
    if (share >= 1) {
      out += "<circle cx=\"" + number(kPieX) + "\" cy=\"" + number(kPieY) + "\" r=\"" +
             number(kPieRadius) + "\" fill=\"" + fill + "\"/>";
    } else {
      out += "<path d=\"M" + number(kPieX) + " " + number(kPieY) + "L" + edgePoint(from) + "A" +
             number(kPieRadius) + " " + number(kPieRadius) + " 0 " + (share > 0.5 ? "1" : "0") +
             " 1 " + edgePoint(from + share) + "Z\" fill=\"" + fill + "\"/>";
    }
    from += share;
  }
  out += "</g><g font-size=\"15\" fill=\"currentColor\">";
  for (std::size_t i = 0; i < chart.slices.size(); ++i) {
    const double y =
        kPieY - 16.0 * static_cast<double>(chart.slices.size()) + 32.0 * static_cast<double>(i);
    out += "<rect x=\"" + number(kPieLegendX) + "\" y=\"" + number(y) +
           "\" width=\"18\" height=\"18\" fill=\"" + svgColour(chart.slices[i].colour) +
           "\" stroke=\"currentColor\"/>";
    out += "<text x=\"" + number(kPieLegendX + 26) + "\" y=\"" + number(y + 14) + "\">" +
           svgText(sliceMark(chart, i), chart.encoding) + " (" +
           std::to_string(chart.slices[i].value) + ")</text>";
  }
  return out + "</g></svg>";
}

}  // namespace ovalbook
