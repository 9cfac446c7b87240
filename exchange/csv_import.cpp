#include "exchange/csv_import.h"

#include <algorithm>
#include <sstream>

#include "exchange/csv_import_kinds.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_references.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

constexpr const char* kStepName = "Import";

std::array<std::int32_t, kTables.size()> countsOf(const Database& db) {
  std::array<std::int32_t, kTables.size()> counts{};
  for (const TableInfo& info : kTables)
    counts[static_cast<std::size_t>(info.kind)] = db.recordCount(info.kind);
  return counts;
}

std::vector<ColumnUse> columnUses(const CsvTable& table, const ColumnMapping& mapping) {
  std::vector<ColumnUse> uses;
  for (std::size_t i = 0; i < table.header.size(); ++i)
    uses.push_back(
        {table.header[i], mapping.fields[i] ? importFieldInfo(*mapping.fields[i]).name : ""});
  return uses;
}

void planKind(ImportKind kind, ImportContext& context) {
  switch (kind) {
    case ImportKind::Players:
      planPlayers(context);
      break;
    case ImportKind::Matches:
      planMatches(context);
      break;
    case ImportKind::Scorecards:
      planScorecards(context);
      break;
  }
}

}  // namespace

std::string rowOutcomeText(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::New:
      return "new";
    case RowOutcome::Updated:
      return "updated";
    case RowOutcome::Skipped:
      return "skipped";
  }
  return {};
}

int ImportPreview::errorCount() const {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return !r.ok(); }));
}

int ImportPreview::countOf(RowOutcome outcome) const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const ImportRow& r) {
    return r.ok() && r.outcome == outcome;
  }));
}

Result<ImportPreview> previewImport(const Database& db, ImportKind kind, std::string_view csvBytes,
                                    const ImportOptions& options) {
  Result<CsvTable> table = readCsv(csvBytes);
  if (!table.ok()) return table.failure();
  if (table->rows.empty())
    return criticalMessage(
        "The file has a header row but no rows below it: there is nothing to import.");
  Result<ColumnMapping> mapping = mapColumns(kind, table->header, options.mappings);
  if (!mapping.ok()) return mapping.failure();

  ImportPreview preview;
  preview.kind = kind;
  preview.columns = columnUses(table.value(), mapping.value());
  preview.fileEncoding = table->encoding;
  preview.byteOrderMark = table->byteOrderMark;
  preview.separator = table->separator;
  preview.countsBefore = countsOf(db);
  preview.rows.reserve(table->rows.size());
  ReferencePlanner references(db, options.createMissing);
  ImportContext context{db,
                        table.value(),
                        mapping.value(),
                        options,
                        db.header.textEncoding(),
                        references,
                        preview,
                        {},
                        preview.countsBefore};
  planKind(kind, context);
  preview.toCreate = references.toCreate();
  preview.createAgreed = options.createMissing;
  preview.records = references.records();
  preview.records.insert(preview.records.end(), context.records.begin(), context.records.end());
  preview.countsAfter = context.counts;
  preview.countsAfter[static_cast<std::size_t>(TableKind::Clubs)] =
      references.countOf(ReferenceKind::Club);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Grades)] =
      references.countOf(ReferenceKind::Grade);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Grounds)] =
      references.countOf(ReferenceKind::Ground);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Teams)] =
      references.countOf(ReferenceKind::Team);
  return preview;
}

namespace {

// Each table's working file read once, the records laid into it, and written back whole.
void writeTablesWhole(Database& db, const std::vector<PlannedRecord>& records) {
  WorkingStore& store = db.store();
  for (const TableInfo& info : kTables) {
    // The table's new length first, so that its bytes are laid out once rather than grown.
    std::size_t length = 0;
    bool touched = false;
    for (const PlannedRecord& record : records) {
      if (record.table != info.kind) continue;
      touched = true;
      length = std::max(length, static_cast<std::size_t>(record.number - 1) * info.slotLength +
                                    record.bytes.size());
    }
    if (!touched) continue;
    std::vector<std::uint8_t> file = store.readFile(info.kind);
    if (file.size() < length) file.resize(length, 0);
    for (const PlannedRecord& record : records) {
      if (record.table != info.kind) continue;
      const std::size_t at = static_cast<std::size_t>(record.number - 1) * info.slotLength;
      std::copy(record.bytes.begin(), record.bytes.end(),
                file.begin() + static_cast<std::ptrdiff_t>(at));
    }
    store.replaceTable(info.kind, file);
  }
}

void raiseCounts(Database& db, const ImportPreview& preview) {
  for (const TableInfo& info : kTables) {
    const std::int32_t after = preview.countsAfter[static_cast<std::size_t>(info.kind)];
    if (after > db.recordCount(info.kind)) db.setRecordCount(info.kind, after);
  }
}

Result<void> applyDirect(Database& db, const ImportPreview& preview) {
  return reportStoreFailure([&]() -> Result<void> {
    writeTablesWhole(db, preview.records);
    raiseCounts(db, preview);
    db.markModified();
    return {};
  });
}

}  // namespace

Result<void> applyImport(Database& db, const ImportPreview& preview, bool skipErrors,
                         ImportWriting writing) {
  if (preview.hasErrors() && !skipErrors)
    return criticalMessage(
        "Nothing was imported: " + std::to_string(preview.errorCount()) +
        (preview.errorCount() == 1 ? " row has an error." : " rows have errors."));
  if (countsOf(db) != preview.countsBefore)
    return criticalMessage(
        "The database changed since the preview was made: nothing was "
        "imported. Make the preview again.");
  if (preview.records.empty()) return {};
  if (writing == ImportWriting::Direct) return applyDirect(db, preview);
  bool begun = false;
  const Result<void> written = reportStoreFailure([&]() -> Result<void> {
    const UndoStep step(db, kStepName);
    begun = true;
    for (const PlannedRecord& record : preview.records)
      db.store().writeRecord(record.table, record.number, record.bytes);
    // The counts go up last: a write that fails leaves the new records past them, unread.
    raiseCounts(db, preview);
    db.markModified();
    return {};
  });
  // Records changed in place before a write failed are put back: an import happens whole or
  // not at all.
  UndoHistory* history = db.undoHistory();
  if (!written.ok() && begun && history && history->canUndo() && history->undoName() == kStepName)
    (void)history->undo();
  return written;
}

void writePreviewText(std::ostream& out, const ImportPreview& preview) {
  // The lines are gathered into blocks: a million rows are a few hundred writes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string text;
  text.reserve(2 * kBlock);
  for (const ImportRow& row : preview.rows) {
    const std::size_t lineAt = text.size();
    text += "row ";
    text += std::to_string(row.row);
    text.resize(std::max<std::size_t>(text.size() + 1, lineAt + 10), ' ');
    const std::size_t wordAt = text.size();
    text += row.ok() ? rowOutcomeText(row.outcome) : "error";
    text.resize(wordAt + 9, ' ');
    text += row.what;
    text += '\n';
    for (const std::string& error : row.errors) {
      text += "    ";
      text += error;
      text += '\n';
    }
    if (text.size() >= kBlock) {
      out << text;
      text.clear();
    }
  }
  out << text;
  if (!preview.toCreate.empty()) {
    out << (preview.createAgreed ? "\nTo be created:\n"
                                 : "\nNot in the database (created once agreed to):\n");
    for (const std::string& item : preview.toCreate) out << "    " << item << "\n";
  }
  out << "\n"
      << preview.countOf(RowOutcome::New) << " new, " << preview.countOf(RowOutcome::Updated)
      << " updated, " << preview.countOf(RowOutcome::Skipped) << " unchanged, "
      << preview.errorCount()
      << (preview.errorCount() == 1 ? " row with an error\n" : " rows with errors\n");
}

std::string previewText(const ImportPreview& preview) {
  std::ostringstream text;
  writePreviewText(text, preview);
  return std::move(text).str();
}

}  // namespace ovalbook
