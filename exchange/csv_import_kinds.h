#pragma once

#include <array>
#include <cstdint>
#include <string>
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
  std::vector<PlannedRecord> records;                 // the kind's own, after the references'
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

// "12-Mar-2021 Eastwood v Riverside": a match as the rows name it.
std::string matchWords(const std::string& date, const std::string& home, const std::string& away);

template <typename Record>
PlannedRecord plannedRecord(int number, const Record& record) {
  return PlannedRecord{Record::kTable, number,
                       std::vector<std::uint8_t>(record.span().begin(), record.span().end())};
}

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
  context.records.push_back(plannedRecord(number, record));
}

}  // namespace ovalbook
