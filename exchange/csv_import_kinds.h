#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_references.h"
#include "store/database.h"

namespace ovalbook {

class CellReader;

// What the planning of one kind of file works with and fills in.
struct ImportContext {
  const Database& db;
  const CsvTable& table;
  const ColumnMapping& mapping;
  const ImportOptions& options;
  TextEncoding encoding;
  ReferencePlanner& references;
  ImportPreview& preview;
  PlannedRecords records;                             // the kind's own; the references' apart
  std::array<std::int32_t, kTables.size()> counts{};  // as they will be

  std::int32_t& count(TableKind table) { return counts[static_cast<std::size_t>(table)]; }
};

void planPlayers(ImportContext& context);
void planMatches(ImportContext& context);
void planScorecards(ImportContext& context);

// The freed records of a table, which new rows take first, in record order, as the table's own
// window gives them.
struct FreedRecords {
  std::vector<int> numbers;
  std::size_t next = 0;
};
// The record a new row of table takes: the next freed one, else one past the end while the table
// has room; 0, with the row's error ("the database holds at most 32767 players": plural names the
// records), when it is full.
int newRecordNumber(ImportContext& context, TableKind table, FreedRecords& freed, CellReader& r,
                    const std::string& plural);

// A match as the rows find it, its date ("dd/mm/yyyy"), home team and away team as one number;
// nothing for a stored date of another form, which no row's date (always of that form) equals.
std::optional<std::uint64_t> matchKey(std::string_view date, int home, int away);

// "12-Mar-2021" of "12/03/2021"; a date that is not a day as it is.
std::string matchDateWords(const std::string& date);
// "12-Mar-2021 Eastwood v Riverside": a match as the rows name it.
std::string matchWords(const std::string& date, const std::string& home, const std::string& away);

// The years a match date may have (the statistics' range).
constexpr int kFirstMatchYear = 1800;
constexpr int kLastMatchYear = 2099;

// As the player editor suggests one: the first letter of the first name, a blank and the last
// name (the last name alone without a first name), cut to 18 characters.
std::string madeReportName(const std::string& first, const std::string& last,
                           TextEncoding encoding);

// A row's record planned: over the stored record existing (updated; skipped when nothing
// changes), else, when existing is 0, in a new record (nothing when the table is full).
template <typename Record>
void planRecord(ImportContext& context, ImportRow& out, CellReader& r, const Record& record,
                int existing, const std::vector<Record>& stored, FreedRecords& freed,
                const std::string& plural) {
  int number = existing;
  if (existing > 0) {
    const Record& before = stored[static_cast<std::size_t>(existing - 1)];
    out.outcome = record.bytes() == before.bytes() ? RowOutcome::Skipped : RowOutcome::Updated;
    if (out.outcome == RowOutcome::Skipped) return;
  } else {
    number = newRecordNumber(context, Record::kTable, freed, r, plural);
    if (number == 0) return;
    out.outcome = RowOutcome::New;
  }
  context.records.add(Record::kTable, number, record.span());
}

}  // namespace ovalbook
