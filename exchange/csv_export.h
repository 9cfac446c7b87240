#pragma once

#include <string>

#include "exchange/export_summary.h"
#include "exchange/export_tables.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// Writes every table of the database as NAME.csv into folder: UTF-8, a header row of the column
// names, RFC 4180 quoting, one row per live record (see ExportTables), and appearances.csv with
// one row per player's scorecard row. The folder gets all the files or none of them: they are
// written into a private folder first, flushed to the disk, and only then moved into place (the
// private folder itself, when the folder does not exist yet; else file by file, each replacing
// the folder's own entry of that name, never following a link). Other files of an existing
// folder stay. leagueMode names the players' positions.
Result<ExportSummary> exportCsvFolder(const Database& db, const std::string& folder,
                                      bool leagueMode);

// One cell as the files write it: text quoted when it holds a comma, a quote or a line end.
std::string csvCell(const ExportCell& cell);

}  // namespace ovalbook
