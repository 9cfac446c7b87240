// Runs every statistics report, in every output, on arbitrary bytes opened as a database file.
//
// What must hold for every input that opens: no report and no chart crashes, hangs, throws or
// trips a sanitizer, whatever numbers the records hold (player, team, club, ground and scorecard
// numbers outside their tables, freed slots, odd dates, settings out of range), and a report
// written twice in one output gives the same bytes.
//
// Built with libFuzzer (-fsanitize=fuzzer) or, without clang, with replay_main.cpp, which runs it
// over the kept regression inputs and the seed databases.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "report/report_renderer.h"
#include "stats/chart_data.h"
#include "stats/report_request.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/database_file.h"

namespace {

using ovalbook::ComboId;
using ovalbook::Database;
using ovalbook::OutputMode;
using ovalbook::ReportRequest;

using ovalbook::fuzz::fail;

// One scratch folder and one database for the whole process, as the program keeps them.
struct Workspace {
  ovalbook::fuzz::Scratch scratch;
  Database db{scratch.folder("work")};
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

ovalbook::ReportDocument runReport(const Database& db, const ReportRequest& request) {
  ovalbook::ReportDocument report;
  ovalbook::runStatistics(db, request, report);
  return report;
}

// Each report with the window's choices as it opens, and again with the first entry of every
// list chosen (a player or team, a club, an opposing club, a ground, a grade, a rating).
void runEveryReport(Database& db) {
  for (int type = 0; type < ovalbook::StatisticsForm::kReportTypes; ++type) {
    for (bool narrowed : {false, true}) {
      ovalbook::StatisticsForm form(db);
      if (!form.chooseReportType(type)) continue;
      if (narrowed) {
        for (ComboId id : {ComboId::Club, ComboId::Subject, ComboId::OpposingClub, ComboId::Ground,
                           ComboId::Grade, ComboId::Rating})
          form.choose(id, 1);
      }
      ReportRequest request = form.request();
      request.today = "30/06/2025";
      const ovalbook::ReportDocument report = runReport(db, request);
      if (runReport(db, request) != report)
        fail("report type " + std::to_string(type) + " differs when run again");
      for (OutputMode mode : {OutputMode::Viewer, OutputMode::Html, OutputMode::Csv}) {
        const std::string first = ovalbook::renderReport(report, mode);
        if (ovalbook::renderReport(report, mode) != first)
          fail("report type " + std::to_string(type) + " differs when rendered again");
      }
      if (type == ovalbook::positionOf(ovalbook::ReportType::IndividualCompleteStats)) {
        ovalbook::barChartData(db, request, "100");
        ovalbook::pieChartData(db, request);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Workspace& w = workspace();
  const std::string path = w.scratch.file("input.obd");
  ovalbook::fuzz::writeFile(path, data, size);
  if (isDone(ovalbook::openDatabaseFile(w.db, path))) runEveryReport(w.db);
  return 0;
}
