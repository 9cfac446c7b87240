#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/csv_columns.h"
#include "matches/calendar_date.h"
#include "store/database.h"
#include "store/result.h"
#include "store/table_kind.h"
#include "store/text_encoding.h"

namespace ovalbook {

struct ImportOptions {
  // Columns given a field by hand ("Surname" = "last_name"; field "" leaves the column out),
  // over what the headings say.
  std::vector<std::pair<std::string, std::string>> mappings{};
  // The user agreed to create the clubs, teams, grades and grounds the file names that the
  // database lacks (the preview's toCreate). Without it a row that needs one is in error.
  bool createMissing = false;
  // The rugby code positions are named in when the database records none.
  bool leagueMode = false;
  // No one is born after today; two-digit years are read up to 20 years after it.
  CalendarDate today{};
};

// What a row of the file becomes.
enum class RowOutcome { New, Updated, Skipped };
std::string rowOutcomeText(RowOutcome outcome);  // "new", "updated", "skipped"

struct ImportRow {
  int row = 0;  // as a spreadsheet numbers it: the header is row 1
  RowOutcome outcome = RowOutcome::Skipped;
  std::string what;                 // the record it makes or changes, in words
  std::vector<std::string> errors;  // "row 14: date 31/02/2021 is not a day"
  bool ok() const { return errors.empty(); }
};

// A column of the file and the field it fills ("" when it is not read).
struct ColumnUse {
  std::string heading;
  std::string field;
};

// One record the import writes: its table, its number, its bytes.
struct PlannedRecord {
  TableKind table = TableKind::Players;
  int number = 0;
  std::vector<std::uint8_t> bytes;
};

// Everything an import would do, worked out without writing anything: each row with what it
// becomes or why it cannot be imported, and the records that would be written for the rows
// that can.
struct ImportPreview {
  ImportKind kind = ImportKind::Players;
  std::vector<ColumnUse> columns;
  std::vector<ImportRow> rows;
  // What the file names that the database lacks, in words ("team 'Eastwood' of club
  // 'Eastwood'"): created only when the options agree to it.
  std::vector<std::string> toCreate;
  bool createAgreed = false;  // the options agreed to create them
  TextEncoding fileEncoding = TextEncoding::Utf8;
  bool byteOrderMark = false;
  char separator = ',';

  // The good rows' records, clubs, grades, grounds and teams first, and the tables' counts after
  // them; the counts the database had when the preview was made.
  std::vector<PlannedRecord> records;
  std::array<std::int32_t, kTables.size()> countsBefore{};
  std::array<std::int32_t, kTables.size()> countsAfter{};

  int errorCount() const;
  bool hasErrors() const { return errorCount() > 0; }
  int countOf(RowOutcome outcome) const;  // rows without an error only
};

// Reads a CSV file's bytes and works out every row against the database, writing nothing. A file
// that cannot be read as a table (empty, no rows below its header, a quote never closed, a
// column mapping that does not work) is the failure; everything wrong with a row is that row's.
Result<ImportPreview> previewImport(const Database& db, ImportKind kind, std::string_view csvBytes,
                                    const ImportOptions& options);

// How the records reach the working files: as one step that one Undo ("Undo Import") takes
// back, or, for a database written to its file at once that no one will undo (the command
// line), each table whole in one write, with no history kept.
enum class ImportWriting { Undoable, Direct };

// Writes the preview's records and marks the database modified. Refused when a row has an
// error, unless skipErrors: then the rows without one are written. Refused as well when the
// database changed since the preview.
Result<void> applyImport(Database& db, const ImportPreview& preview, bool skipErrors = false,
                         ImportWriting writing = ImportWriting::Undoable);

// The preview as a plain table for a terminal or a log: a line a row ("row 2  new  player J
// Smith"), its errors below it, then what will be created and the counts.
std::string previewText(const ImportPreview& preview);
// The same written out as it is made, for a preview of a million rows.
void writePreviewText(std::ostream& out, const ImportPreview& preview);

}  // namespace ovalbook
