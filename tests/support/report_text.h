#pragma once

// Reports as text, made as the statistics window and the match report make them on a fixed day,
// for tests that compare them byte for byte between two databases.

#include <gtest/gtest.h>

#include <string>

#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"

namespace ovalbook::testing {

inline constexpr const char* kReportDay = "30/06/2025";

// The report of a type with the window's defaults, as the command line makes it without options;
// the individual record is of the first player and the competition table of the first grade.
inline std::string reportText(Database& db, int type, OutputMode mode) {
  StatisticsForm form(db);
  EXPECT_TRUE(form.chooseReportType(*reportTypeAt(type)));
  form.chooseByRecordNumber(ComboId::Subject, 1);
  form.chooseByRecordNumber(ComboId::Grade, 1);
  ReportRequest request = form.request();
  request.today = kReportDay;
  ReportDocument document;
  document.setToday(kReportDay);
  if (Result<void> run = runStatistics(db, request, document); !run) return run.failure().text;
  return renderReport(document, mode);
}

inline std::string matchReportText(const Database& db, int match, OutputMode mode) {
  ReportDocument document;
  document.setToday(kReportDay);
  writeMatchReport(db, storedMatchReportData(db, match), document);
  return renderReport(document, mode);
}

}  // namespace ovalbook::testing
