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

// "12-Mar-2021 Eastwood v Riverside": a match as the rows name it.
std::string matchWords(const std::string& date, const std::string& home, const std::string& away);

template <typename Record>
PlannedRecord plannedRecord(int number, const Record& record) {
  return PlannedRecord{Record::kTable, number,
                       std::vector<std::uint8_t>(record.span().begin(), record.span().end())};
}

}  // namespace ovalbook
