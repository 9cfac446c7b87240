/*
 * Checks the charts as text: each test builds chart data, has barChartSvg or pieChartSvg turn it
 * into one SVG string, and searches that string for elements, colours, labels and path commands.
 * The bars and pie helpers supply data with fixed titles and leave the encoding at its default,
 * which a test overrides where it matters. The searches match exact spelling, down to attribute
 * order and spacing, so a change in how the markup is written can fail here even if the picture
 * looks the same.
 */
#include "site/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "stats/chart_data.h"

namespace ovalbook {
namespace {

// The elements open and close in nesting order, every attribute is quoted, and no character
// but ASCII is in the markup, so it reads the same in a page of either charset.
::testing::AssertionResult wellFormed(const std::string& svg) {
  // Testing the top bit finds the bytes from 0x80 up whether char is signed or not.
  if (std::any_of(svg.begin(), svg.end(), [](char c) { return (c & 0x80) != 0 || c == '\0'; }))
    return ::testing::AssertionFailure() << "a byte beyond ASCII";
  std::vector<std::string> open;
  // Only lower-case element names and double-quoted attributes match. A tag in another form is
  // skipped, so its angle bracket turns up in the text between two tags and is reported there.
  // Group 1 is the slash of a closing tag, 2 the name, 3 the attributes and 4 the slash of a
  // self-closing tag.
  const std::regex tag(R"(<(/?)([a-z]+)((?:\s+[A-Za-z:-]+="[^"<>]*")*)\s*(/?)>)");
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    const std::string between = svg.substr(at, static_cast<std::size_t>(m.position()) - at);
    if (between.find_first_of("<>") != std::string::npos)
      return ::testing::AssertionFailure() << "stray markup: " << between;
    // Named and decimal references pass; a hexadecimal one counts as a bare ampersand.
    if (std::regex_search(between, std::regex("&(?![a-z]+;|#[0-9]+;)")))
      return ::testing::AssertionFailure() << "a bare ampersand: " << between;
    at = static_cast<std::size_t>(m.position() + m.length());
    if (m[1] == "/") {
      if (open.empty() || open.back() != m[2])
        return ::testing::AssertionFailure() << "</" << m[2] << "> closes nothing open";
      open.pop_back();
    } else if (m[4] != "/") {
      // A self-closing tag stays off the stack, as no closing tag will come to pop it.
      open.push_back(m[2]);
    }
  }
  // Here at is the end of the last tag matched, so even a trailing newline is an error.
  if (at != svg.size()) return ::testing::AssertionFailure() << "after the last tag";
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> not closed";
  return ::testing::AssertionSuccess();
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Twelve matches go to each year from 2000, all dated 1 April, and only the first of a year has a
// label: index 12 gets 20010401 and "01". Points below 1, such as 0.1F, stand for a match without
// points, which adds nothing to the total but still counts as a match in the running average.
BarChartData bars(const std::vector<float>& points) {
  BarChartData chart;
  chart.titles = {"Points Scored by J Smith", "All Grades"};
  chart.leftAxisTitle = "Points";
  chart.bottomAxisTitle = "Year";
  float total = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string year = std::to_string(2000 + static_cast<int>(i / 12));
    ChartBar bar{year + "0401", points[i], i % 12 == 0 ? year.substr(2) : "", barColour(points[i])};
    chart.bars.push_back(bar);
    if (points[i] >= 1) total += points[i];
    chart.runningAverage.push_back(total / static_cast<float>(i + 1));
  }
  return chart;
}

PieChartData pie(const std::vector<PieSlice>& slices) {
  PieChartData chart;
  chart.titles = {"Score Types for J Smith", "All Grades"};
  chart.slices = slices;
  return chart;
}

TEST(SvgChart, BothChartsAreLabelledScalableImagesWithoutScript) {
  const std::string charts[] = {
      barChartSvg(bars({0.1F, 4, 8, 14, 22, 3})),
      pieChartSvg(pie({{"Conversions", 3, {255, 0, 255}}, {"Tries", 9, {255, 0, 0}}}))};
  const char* ids[] = {"bar-chart", "pie-chart"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(ids[i]);
    const std::string& svg = charts[i];
    const std::string id = ids[i];
    EXPECT_TRUE(wellFormed(svg));
    EXPECT_TRUE(
        svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 600 360\" "
                        "role=\"img\" aria-labelledby=\"" +
                        id + "-title\" aria-describedby=\"" + id + "-desc\""));
    EXPECT_NE(svg.find("<title id=\"" + id + "-title\">"), std::string::npos);
    EXPECT_NE(svg.find("<desc id=\"" + id + "-desc\">"), std::string::npos);
    // The size comes from the page, so the chart scales to a phone or a printed page.
    EXPECT_EQ(svg.substr(0, svg.find('>')).find(" width="), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // Event handler attributes such as onclick would be script as well.
    EXPECT_FALSE(std::regex_search(svg, std::regex(" on[a-z]+=")));
  }
  EXPECT_NE(charts[0].find("<title id=\"bar-chart-title\">Points Scored by J Smith, All Grades<"),
            std::string::npos);
  // The points 4, 8, 14, 22 and 3 make 51; divided by all 6 matches, the pointless one included,
  // that is 8.5.
  EXPECT_NE(charts[0].find(">Points in each of 6 matches in 2000, earliest first; points in 5 of "
                           "them, at most 22 in a match; average 8.5 a match.</desc>"),
            std::string::npos);
  EXPECT_NE(charts[1].find(">Conversions 25% (3), Tries 75% (9).</desc>"), std::string::npos);
}

// Each colour of the data in a colour-blind-safe one, a legend entry for each band the chart
// shows and none for the others, and the running average told apart by its dashes as well.
TEST(SvgChart, TheBarChartsColoursLegendAndRunningAverage) {
  // Two matches without points, 2 and 3 in one band, 8 and 25 in two others. Nothing falls in 12
  // to 19, so that band must have neither a path nor a legend entry.
  const std::string svg = barChartSvg(bars({0.1F, 2, 3, 8, 25, 0.1F}));
  const struct {
    const char* colour;
    const char* legend;
    int bars;
  } bands[] = {{"#999999", "None", 2},
               {"#56B4E9", "1 to 5", 2},
               {"#0072B2", "6 to 11", 1},
               {"#009E73", "20 or more", 1},
               {"#D55E00", "12 to 19", 0}};
  for (const auto& band : bands) {
    SCOPED_TRACE(band.colour);
    const std::regex path("<path d=\"([^\"]*)\" fill=\"" + std::string(band.colour) + "\"/>");
    std::smatch m;
    const bool drawn = std::regex_search(svg, m, path);
    EXPECT_EQ(drawn, band.bars > 0);
    // The bars of one colour share a single path in which each bar starts with its own M, so
    // counting M counts bars.
    if (drawn) {
      EXPECT_EQ(count(m[1], "M"), band.bars);
    }
    // A match without points still shows at a phone's size.
    if (drawn && band.legend == std::string("None")) {
      // A side of two units is the height expected of a bar for 0.1F, which would be too thin to
      // see if drawn to scale.
      EXPECT_EQ(count(m[1], "v2h"), band.bars);
    }
    EXPECT_EQ(svg.find(">" + std::string(band.legend) + "</text>") != std::string::npos,
              band.bars > 0);
  }
  for (const char* pure : {"#00FF00", "#FF0000", "#0000FF", "#C0C0C0", "#008000"})
    EXPECT_EQ(svg.find(pure), std::string::npos) << pure;
  EXPECT_NE(svg.find(">Running average</text>"), std::string::npos);
  const std::regex line(
      "<polyline points=\"([^\"]*)\" fill=\"none\" stroke=\"#E69F00\"[^>]*"
      "stroke-dasharray=\"6 3\"/>");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, line));
  // Each point of the line is an x,y pair, so there is one comma for each match.
  EXPECT_EQ(count(m[1], ","), 6);
}

TEST(SvgChart, NamesReadByTheirEncodingAndEscaped) {
  // The stored bytes are in the given encoding; shown is the same text as markup, with letters
  // beyond ASCII as decimal references. Byte 0x80 is the euro sign in Windows-1252, hence 8364,
  // and the control characters 0x01 and 0x7F are dropped.
  struct Case {
    TextEncoding encoding;
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {
      {TextEncoding::Windows1252, "Zo\xEB O'Brien & <Co> \x80",
       "Zo&#235; O&#39;Brien &amp; &lt;Co&gt; &#8364;"},
      {TextEncoding::Utf8, "\xC5\x81ukasz \"Ace\"", "&#321;ukasz &quot;Ace&quot;"},
      {TextEncoding::Utf8, "Tab\x01\x7Fless", "Tabless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BarChartData bar = bars({4, 8});
    bar.titles[0] = "Points Scored by " + c.stored;
    bar.encoding = c.encoding;
    PieChartData slices = pie({{"Tries", 2, {255, 0, 0}}});
    slices.titles[0] = "Score Types for " + c.stored;
    slices.encoding = c.encoding;
    const std::string barSvg = barChartSvg(bar);
    const std::string pieSvg = pieChartSvg(slices);
    EXPECT_TRUE(wellFormed(barSvg));
    EXPECT_TRUE(wellFormed(pieSvg));
    // In the title the screen reader speaks and in the line the picture shows.
    EXPECT_EQ(count(barSvg, "Points Scored by " + c.shown), 2);
    EXPECT_EQ(count(pieSvg, "Score Types for " + c.shown), 2);
  }
}

TEST(SvgChart, TheLongestChartStaysSmall) {
  std::vector<float> points;
  // As 7 and 31 share no factor, each run of 31 matches takes every value from 0 to 30 once, so
  // neighbouring bars differ and all the colour bands occur.
  for (int i = 0; i < kMaxChartLength; ++i) points.push_back(static_cast<float>((i * 7) % 31));
  const std::string svg = barChartSvg(bars(points));
  EXPECT_TRUE(wellFormed(svg));
  EXPECT_LT(svg.size(), 40'000U);
  // Year labels that would overlap are left out: 42 years over 528 units of width.
  EXPECT_LT(count(svg, "\" y=\"286\">"), 42);
  // The lower limit keeps the test from passing when nearly all the labels are gone. The y value
  // picks out the row of year labels.
  EXPECT_GT(count(svg, "\" y=\"286\">"), 10);
}

TEST(SvgChart, PieSlicesFollowTheirShares) {
  // The whole pie: one circle, no arc that would start and end at one point.
  const std::string whole = pieChartSvg(pie({{"Tries", 5, {255, 0, 0}}}));
  EXPECT_TRUE(wellFormed(whole));
  EXPECT_EQ(count(whole, "<circle"), 1);
  EXPECT_EQ(count(whole, "A115"), 0);
  EXPECT_NE(whole.find(">Tries 100% (5)</text>"), std::string::npos);

  // Shares of 1, 1 and 6 in 8 are angles of 45, 45 and 270 degrees.
  const std::string split = pieChartSvg(pie({{"Drop Goals", 1, {255, 255, 0}},
                                             {"Penalties", 1, {0, 255, 0}},
                                             {"Tries", 6, {255, 0, 0}}}));
  EXPECT_TRUE(wellFormed(split));
  EXPECT_EQ(count(split, "<circle"), 0);
  // Only the slice of more than half takes the long way round.
  EXPECT_EQ(count(split, " 0 0 1 "), 2);
  // In an SVG arc the three numbers after the radii are the rotation, the large-arc flag and the
  // sweep flag. Without the middle flag the 270 degree slice would be drawn with the short arc
  // between the same two points.
  EXPECT_EQ(count(split, " 0 1 1 "), 1);
  for (const char* colour : {"#F0E442", "#009E73", "#D55E00"})
    EXPECT_EQ(count(split, std::string("fill=\"") + colour + "\""), 2) << colour;  // slice, key
  EXPECT_NE(split.find(">Tries 75% (6)</text>"), std::string::npos);
}

}  // namespace
}  // namespace ovalbook
