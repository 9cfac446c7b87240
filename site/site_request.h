#pragma once

#include <optional>
#include <string>

#include "stats/report_request.h"
#include "stats/statistics_form.h"

namespace ovalbook {

// Which parts a published site holds: the "Include Web Pages" boxes of the statistics window
// and "Web Page for each Grade".
struct SitePages {
  bool players = false;     // players index and a page per player
  bool matches = false;     // match results and a page per match
  bool ladder = false;      // competition points of the chosen grade
  bool points = false;      // most points, tries, goal kicks and matches
  bool barCharts = false;   // each player's points per match, with his page
  bool pieCharts = false;   // each player's score types, with his page
  bool youngest = false;    // youngest players today
  bool perGrade = false;    // one section per grade
  bool debutOrder = false;  // each club's players in the order of their first match
  // Players' dates of birth on their pages and the youngest players' list; off, a page shows
  // ages in years at most, as junior players are children.
  bool datesOfBirth = false;
  bool operator==(const SitePages&) const = default;
};

// Everything a site generation reads from the statistics window: its filters as for a report
// (today included), the parts to write and the chart length box; and the folder to write into,
// the HTML settings' destination folder as the window passes it on.
struct SiteRequest {
  ReportRequest report;
  SitePages pages;
  std::string chartLengthText;
  std::string destination;
  // The HTML settings' header file, when the user allowed pages to copy it.
  std::optional<std::string> headerFile;
  // The HTML settings' comment, when the user allowed pages to copy it as HTML.
  std::optional<std::string> markupComment;
  bool operator==(const SiteRequest&) const = default;
};

// What the statistics window asks for as it stands: its request (today and the rugby code are the
// caller's, as for a report), its web-page boxes, its chart length and the destination folder.
SiteRequest siteRequestOf(const StatisticsForm& form, std::string destination);

}  // namespace ovalbook
