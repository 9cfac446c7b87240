// Runs every statistics report, in every output, on arbitrary bytes opened as a database file.
//
// What must hold for every input that opens: no report and no chart crashes, hangs, throws or
// trips a sanitizer, whatever numbers the records hold (player, team, club, ground and scorecard
// numbers outside their tables, freed slots, odd dates, settings out of range), and a report
// written twice in one output gives the same bytes.
//
// Each input runs every report type of the list twice: with the window's choices as it opens,
// and with choices read from the input's last bytes (fuzz_choices.h): any player or team of the
// subject list, any club, opposing club, ground, grade and rating, the list option, dates,
// length and qualify boxes typed as a user may, the history tick and today's date. The player's
// record also runs for each of the first players of the list, and its charts for the player
// chosen.
//
// Built with libFuzzer (-fsanitize=fuzzer) or, without clang, with replay_main.cpp, which runs it
// over the kept regression inputs and the seed databases.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_choices.h"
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
using ovalbook::ReportType;
using ovalbook::StatisticsForm;
using ovalbook::fuzz::Choices;

using ovalbook::fuzz::fail;

// The player's record runs for at most this many players of the list on each input.
constexpr int kPlayersEachInput = 24;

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
  report.setToday(request.today);
  // A run may stop with a message; what the fuzzer looks for is a crash or a run that differs.
  static_cast<void>(ovalbook::runStatistics(db, request, report));
  return report;
}

std::string named(int type, const char* what) {
  return "report type " + std::to_string(type) + " " + what;
}

// The report the request asks for, run twice and rendered twice in every output: the same
// bytes each time.
void runAndRender(const Database& db, const ReportRequest& request, int type) {
  const ovalbook::ReportDocument report = runReport(db, request);
  if (runReport(db, request) != report) fail(named(type, "differs when run again"));
  for (OutputMode mode : {OutputMode::Viewer, OutputMode::Html, OutputMode::Csv}) {
    const std::string first = ovalbook::renderReport(report, mode);
    if (ovalbook::renderReport(report, mode) != first)
      fail(named(type, "differs when rendered again"));
  }
}

void runCharts(const Database& db, const ReportRequest& request, Choices& choices) {
  static_cast<void>(ovalbook::barChartData(db, request, ovalbook::fuzz::numberTextFrom(choices)));
  static_cast<void>(ovalbook::pieChartData(db, request));
}

void runEveryReport(Database& db, Choices& choices) {
  const std::string today = ovalbook::fuzz::todayFrom(choices);
  const bool league = choices.flag();
  for (int type = 0; type < ovalbook::fuzz::kReportsInList; ++type) {
    for (bool chosen : {false, true}) {
      StatisticsForm form(db);
      if (!form.chooseReportType(type)) fail(named(type, "is not in the report list"));
      if (chosen) ovalbook::fuzz::chooseFromInput(form, choices);
      ReportRequest request = form.request();
      request.today = today;
      request.leagueMode = league;
      runAndRender(db, request, type);
      if (type == ovalbook::positionOf(ReportType::IndividualCompleteStats) && chosen)
        runCharts(db, request, choices);
    }
  }
}

// The player's record of each of the first players the list offers, in every output.
void runRecordOfEachPlayer(Database& db, const std::string& today) {
  StatisticsForm form(db);
  form.chooseReportType(ReportType::IndividualCompleteStats);
  const int players =
      std::min(static_cast<int>(form.combo(ComboId::Subject).entries.size()), kPlayersEachInput);
  for (int entry = 0; entry < players; ++entry) {
    form.choose(ComboId::Subject, entry);
    ReportRequest request = form.request();
    request.today = today;
    runAndRender(db, request, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Workspace& w = workspace();
  if (!ovalbook::fuzz::openInput(w.db, w.scratch, data, size)) return 0;
  Choices choices(data, size);
  runEveryReport(w.db, choices);
  runRecordOfEachPlayer(w.db, "30/06/2025");
  return 0;
}
