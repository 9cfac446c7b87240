#pragma once

#include <string>

#include "report/report_document.h"
#include "stats/report_request.h"
#include "stats/scan_context.h"
#include "stats/top_list.h"

namespace ovalbook {

// The ranked player reports, types 1 to 17: the right scan, each candidate scored and entered
// into the top list, then the report written.
void runPlayerReport(const ScanContext& context, ReportDocument& report);

// Title and column heading (without the common "#    Name ..." prefix) of a player report.
std::string rankedTitle(const ReportRequest& request);
std::string rankedHeading(ReportType reportType, bool separateGoals);

// The place number and the blanks after it, five characters up to place 9999.
ReportCell rankCell(int place);

// The filter heading under a ranked report's title, over the dates a scan looked at.
std::string rankedSubtitle(const ScanContext& context, const DateSpan& dates);

// Title, subtitle and heading line of a ranked report, with room for the rows of its places.
void startRankedReport(ReportDocument& report, const std::string& title,
                       const std::string& subtitle, const std::string& heading,
                       const TopList& list);

// Title, subtitle, heading line, then one row per place that holds an entry with a subject:
// the rank and the place's own cells, placeRow(slot) (a ReportRow with the records it stands
// for). Nothing is written before the scan is over. A template, so a long list makes an
// ordinary call a place.
template <typename PlaceRow>
void writeRankedReport(ReportDocument& report, const std::string& title,
                       const std::string& subtitle, const std::string& heading, const TopList& list,
                       PlaceRow&& placeRow) {
  startRankedReport(report, title, subtitle, heading, list);
  int rank = 0;
  ReportRow row;
  for (const TopListSlot& place : list.slots()) {
    ++rank;
    if (place.entry.empty() || place.subject <= 0) continue;
    const ReportRow own = placeRow(place);
    row.cells.clear();
    row.add(rankCell(rank)).append(own);
    row.records = own.records;
    report.writeRow(row);
  }
}

}  // namespace ovalbook
