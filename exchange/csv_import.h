#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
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

struct CsvTable;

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

// A row of the preview: kept small, as a file may have a million of them. Its errors are the
// preview's (errorsOf) and the words for its record are made when the row is shown (whatOf).
struct ImportRow {
  int row = 0;  // as a spreadsheet numbers it: the header is row 1
  RowOutcome outcome = RowOutcome::Skipped;
  std::uint32_t errorCount = 0;
  bool ok() const { return errorCount == 0; }
};

// An error of the row at index (of the preview's rows): "row 14: date 31/02/2021 is not a day".
struct RowError {
  std::size_t index = 0;
  std::string text;
};

// A column of the file and the field it fills ("" when it is not read).
struct ColumnUse {
  std::string heading;
  std::string field;
};

// The records an import writes, table by table: each table's record numbers and their bytes
// end to end, so the records of a million rows are a few buffers rather than one apiece.
class PlannedRecords {
 public:
  struct Table {
    std::vector<int> numbers;
    std::vector<std::uint8_t> bytes;  // the records' bytes, recordLength apiece, in that order
  };
  void add(TableKind table, int number, std::span<const std::uint8_t> bytes);
  void append(const PlannedRecords& other);
  void reserve(TableKind table, std::size_t records);
  const Table& of(TableKind table) const { return tables_[static_cast<std::size_t>(table)]; }
  // The record at position i of table's records.
  std::span<const std::uint8_t> record(TableKind table, std::size_t i) const;
  bool empty() const;

 private:
  std::array<Table, kTables.size()> tables_{};
};

// What the words of a row are made from when it is shown: the file's cells as they were read.
struct ImportSource {
  std::shared_ptr<const CsvTable> table;
  ColumnMapping mapping;
  TextEncoding storedEncoding = TextEncoding::Utf8;  // the database's, for a report name made
  int latestTwoDigitYear = 0;
};

// Everything an import would do, worked out without writing anything: each row with what it
// becomes or why it cannot be imported, and the records that would be written for the rows
// that can.
struct ImportPreview {
  ImportKind kind = ImportKind::Players;
  std::vector<ColumnUse> columns;
  std::vector<ImportRow> rows;
  // The rows' errors, in the order of the rows and, for one row, as they were found.
  std::vector<RowError> errors;
  // What the file names that the database lacks, in words ("team 'Eastwood' of club
  // 'Eastwood'"): created only when the options agree to it.
  std::vector<std::string> toCreate;
  bool createAgreed = false;  // the options agreed to create them
  TextEncoding fileEncoding = TextEncoding::Utf8;
  bool byteOrderMark = false;
  char separator = ',';

  // The good rows' records by table (the clubs, grades, grounds and teams are written first),
  // and the tables' counts after them; the counts the database had when the preview was made.
  PlannedRecords records;
  std::array<std::int32_t, kTables.size()> countsBefore{};
  std::array<std::int32_t, kTables.size()> countsAfter{};

  ImportSource source;

  int errorCount() const;
  bool hasErrors() const { return errorCount() > 0; }
  int countOf(RowOutcome outcome) const;  // rows without an error only

  // Row index's errors, and the record it makes or changes in words ("player J Smith").
  std::vector<std::string> errorsOf(std::size_t index) const;
  std::string whatOf(std::size_t index) const;
  // Adds an error to row index; an error for a row before the last one's is put in its place
  // once the rows are all worked out (orderErrors).
  void addError(std::size_t index, std::string text);
  void orderErrors();

 private:
  bool errorsInOrder_ = true;
};

// Reads a CSV file's bytes and works out every row against the database, writing nothing. A file
// that cannot be read as a table (empty, no rows below its header, a quote never closed, a
// column mapping that does not work) is the failure; everything wrong with a row is that row's.
Result<ImportPreview> previewImport(const Database& db, ImportKind kind, std::string_view csvBytes,
                                    const ImportOptions& options);
// The same over bytes handed over, read where they lie: a large file is not copied first.
Result<ImportPreview> previewImportInPlace(const Database& db, ImportKind kind,
                                           std::unique_ptr<char[]> csvBytes, std::size_t size,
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
