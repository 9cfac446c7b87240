// The exported CSV files imported into a database that has the same settings and lists (clubs,
// grades, grounds, teams) but no players, matches or scorecards give every report back byte for
// byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database_file.h"
#include "store/records.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"
#include "tests/support/report_text.h"

namespace ovalbook {
namespace {

using testing::matchReportText;
using testing::reportText;
using testing::TempFolder;

// The live matches in record order: a freed one leaves a gap that the import closes up.
std::vector<int> liveMatches(const Database& db) {
  std::vector<int> live;
  for (int match = 1; match <= db.recordCount(TableKind::Matches); ++match)
    if (!db.readRecord<MatchRecord>(match).isFreed()) live.push_back(match);
  return live;
}

// The tables the import fills, emptied; the settings and the lists stay as they were.
void emptyImportedTables(Database& db) {
  for (TableKind table :
       {TableKind::Players, TableKind::Matches, TableKind::Scorecards, TableKind::SpecialEvents})
    db.setRecordCount(table, 0);
}

void importFile(Database& db, ImportKind kind, const std::string& path) {
  ImportOptions options;
  options.today = CalendarDate{30, 6, 2025};
  Result<ImportPreview> preview = previewImport(db, kind, testing::readFileBytes(path), options);
  ASSERT_TRUE(preview) << preview.failure().text;
  ASSERT_FALSE(preview->hasErrors()) << previewText(preview.value());
  ASSERT_TRUE(preview->toCreate.empty()) << previewText(preview.value());
  const Result<void> applied = applyImport(db, preview.value());
  ASSERT_TRUE(applied) << applied.failure().text;
}

// The demo databases, and a database named by OVALBOOK_ROUND_TRIP_DATABASE (the largest one,
// tried by hand: it takes minutes).
std::vector<std::string> roundTripDatabases() {
  const std::string examples = std::string(OVALBOOK_SOURCE_DIR) + "/examples/";
  std::vector<std::string> paths{examples + "demo.obd", examples + "demo-league.obd"};
  if (const char* more = std::getenv("OVALBOOK_ROUND_TRIP_DATABASE")) paths.emplace_back(more);
  return paths;
}

TEST(ExportRoundTrip, ImportedCsvFilesGiveEveryReportBackByteForByte) {
  for (const std::string& path : roundTripDatabases()) {
    SCOPED_TRACE(path);
    TempFolder folder;
    Database original(folder.path() / "original");
    ASSERT_TRUE(isDone(openDatabaseFile(original, path)));
    const bool league = original.header.leagueModeOr(false);
    const Result<ExportSummary> exported = exportCsvFolder(original, folder.file("csv"), league);
    ASSERT_TRUE(exported) << exported.failure().text;

    Database imported(folder.path() / "imported");
    ASSERT_TRUE(isDone(openDatabaseFile(imported, path)));
    emptyImportedTables(imported);
    importFile(imported, ImportKind::Players, folder.file("csv/players.csv"));
    importFile(imported, ImportKind::Matches, folder.file("csv/matches.csv"));
    importFile(imported, ImportKind::Scorecards, folder.file("csv/appearances.csv"));

    for (OutputMode mode : {OutputMode::Viewer, OutputMode::Csv, OutputMode::Html}) {
      SCOPED_TRACE(static_cast<int>(mode));
      for (int type = 0; type < StatisticsForm::kReportTypes - 1; ++type)
        EXPECT_EQ(reportText(imported, type, mode), reportText(original, type, mode))
            << "type " << type;
      if (mode == OutputMode::Csv) continue;
      const std::vector<int> before = liveMatches(original), after = liveMatches(imported);
      ASSERT_EQ(after.size(), before.size());
      for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(matchReportText(imported, after[i], mode),
                  matchReportText(original, before[i], mode))
            << "match " << before[i];
    }
  }
}

}  // namespace
}  // namespace ovalbook
