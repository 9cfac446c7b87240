#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/report_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"
#include "store/result.h"
#include "store/text_encoding.h"

namespace ovalbook {

struct ChartColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const ChartColour&) const = default;
};

// One bar of the points chart: one scorecard row of the player, in date order.
struct ChartBar {
  std::string dateKey;  // yyyymmdd of the match
  float points = 0;     // 0.1 for a row that scored nothing, so the match still shows
  std::string label;    // two-digit year under the first bar of each year, else ""
  ChartColour colour;
  bool operator==(const ChartBar&) const = default;
};

// The points per match of one player, with the running average line.
struct BarChartData {
  std::vector<std::string> titles;  // two lines
  // How the titles' names are encoded: as the database's texts.
  TextEncoding encoding = TextEncoding::Windows1252;
  std::vector<ChartBar> bars;
  // After each bar: the points of the bars so far that scored 1 or more, over the number of
  // bars so far.
  std::vector<float> runningAverage;
  std::string leftAxisTitle;
  std::string bottomAxisTitle;
  bool operator==(const BarChartData&) const = default;
};

struct PieSlice {
  std::string label;
  std::int64_t value = 0;
  ChartColour colour;
  bool operator==(const PieSlice&) const = default;
};

// The score types of one player.
struct PieChartData {
  std::vector<std::string> titles;  // two lines
  // How the titles' names are encoded: as the database's texts.
  TextEncoding encoding = TextEncoding::Windows1252;
  std::vector<PieSlice> slices;  // drop goals, conversions, penalties, tries; only those above 0
  bool operator==(const PieChartData&) const = default;
};

inline constexpr ChartColour kRunningAverageColour{255, 128, 0};
inline constexpr int kMinChartLength = 1;
inline constexpr int kMaxChartLength = 500;

// The bars a chart length box allows: its number, held to 1 to 500.
int chartLength(std::string_view chartLengthText);

// The colour of a bar of these points.
ChartColour barColour(float points);

// "Command4": the player's points in each qualifying scorecard row, earliest first, at most the
// chart length. "Select a player first" when the request names no player.
Result<BarChartData> barChartData(const Database& db, const ReportRequest& request,
                                  std::string_view chartLengthText);

// "Command5": the player's tries, penalty goals, conversions and drop goals over the qualifying
// rows. "Select a player first" when the request names no player.
Result<PieChartData> pieChartData(const Database& db, const ReportRequest& request);

// The two charts as the statistics window makes them, on a thread of its own: the control takes
// the progress of the walk over the matches and may stop it, which gives nothing. A working file
// that cannot be read gives the message that says so.
Result<std::optional<BarChartData>> barChartData(const Database& db, const ReportRequest& request,
                                                 std::string_view chartLengthText,
                                                 RunControl& control);
Result<std::optional<PieChartData>> pieChartData(const Database& db, const ReportRequest& request,
                                                 RunControl& control);

// "Save as .JPG": the picture is 500 by 300 pixels at JPEG quality 80.
inline constexpr int kChartPictureWidth = 500;
inline constexpr int kChartPictureHeight = 300;
inline constexpr int kChartPictureQuality = 80;
FileDialogRequest chartSaveDialog();
// A chosen name with no full stop anywhere in it, folders included, gets ".jpg".
std::string chartPictureName(std::string chosen);
Message chartSavedMessage();

// What a slice's mark shows: its label and its share of the pie, "Tries 62.5%".
std::string sliceMark(const PieChartData& pie, std::size_t slice);

}  // namespace ovalbook
