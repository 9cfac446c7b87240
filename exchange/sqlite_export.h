#pragma once

#include <string>

#include "exchange/export_summary.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// Writes the whole database into a new SQLite file at target: one table per record table (see
// ExportTables; primary keys, and foreign keys that every row keeps), the scorecards and their
// rows, the settings, and the views appearances, side_points and results, which count
// appearances and points as the reports do. Every value goes in as a bound parameter, all in
// one transaction. The file is built beside the target and then replaces it whole, as every
// save does: a failed export leaves the old file, or nothing, and no part of a new one.
// leagueMode names the players' positions.
Result<ExportSummary> exportSqliteFile(const Database& db, const std::string& target,
                                       bool leagueMode);

// The statements that make the tables and views, for the manual and for a user's own tools.
std::string sqliteExportSchema();

}  // namespace ovalbook
