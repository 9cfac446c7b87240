/*
 * Plans a CSV import against a database it only reads, applies the plan later, and writes it out
 * as text. previewOf reads the file, maps its columns, runs the planner for the kind and gathers
 * records, errors and counts into an ImportPreview. applyImport then writes those records, either
 * table by table as whole files or one by one inside an undo step, and raises the record counts
 * once the records are in. The planned record numbers fit only the state the preview was made
 * from, so the counts taken then are compared before anything is written.
 */
#include "exchange/csv_import.h"

#include <algorithm>
#include <sstream>

#include "exchange/csv_import_kinds.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_references.h"
#include "exchange/csv_row_words.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Also how applyImport recognises its own step on top of the undo history before taking it back.
constexpr const char* kStepName = "Import";

// The order the tables are written in: what a record refers to before the record.
constexpr std::array<TableKind, 7> kWriteOrder{
    TableKind::Clubs,   TableKind::Grades,  TableKind::Grounds,   TableKind::Teams,
    TableKind::Players, TableKind::Matches, TableKind::Scorecards};

// Indexed by the value of TableKind, as countsAfter is. Taken once for the preview and again in
// applyImport, where the two arrays must be equal.
std::array<std::int32_t, kTables.size()> countsOf(const Database& db) {
  std::array<std::int32_t, kTables.size()> counts{};
  for (const TableInfo& info : kTables)
    counts[static_cast<std::size_t>(info.kind)] = db.recordCount(info.kind);
  return counts;
}

std::vector<ColumnUse> columnUses(const CsvTable& table, const ColumnMapping& mapping) {
  std::vector<ColumnUse> uses;
  // Relies on mapping.fields having one entry per heading, which mapColumns sees to. An unread
  // column gets an empty field name.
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

// Counts rows, not messages: a row with three errors counts once.
int ImportPreview::errorCount() const {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return !r.ok(); }));
}

// A row with an error is left out whatever its outcome says, so no row is counted both here and in
// errorCount.
int ImportPreview::countOf(RowOutcome outcome) const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const ImportRow& r) {
    return r.ok() && r.outcome == outcome;
  }));
}

// Keeps numbers and bytes in step: each number has exactly recordLength bytes, which record()
// needs to find a record by its position. Longer input is cut and shorter input filled with zeros,
// so 60 bytes for a record of 100 are followed by 40 zeros.
void PlannedRecords::add(TableKind table, int number, std::span<const std::uint8_t> bytes) {
  Table& t = tables_[static_cast<std::size_t>(table)];
  const std::size_t length = static_cast<std::size_t>(tableInfo(table).recordLength);
  t.numbers.push_back(number);
  const std::size_t given = std::min(length, bytes.size());
  t.bytes.insert(t.bytes.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(given));
  t.bytes.resize(t.bytes.size() + (length - given), 0);
}

// Numbers and bytes are extended in the same order, so the other's records keep their bytes and
// follow the ones already here.
void PlannedRecords::append(const PlannedRecords& other) {
  for (const TableInfo& info : kTables) {
    const Table& from = other.of(info.kind);
    Table& to = tables_[static_cast<std::size_t>(info.kind)];
    to.numbers.insert(to.numbers.end(), from.numbers.begin(), from.numbers.end());
    to.bytes.insert(to.bytes.end(), from.bytes.begin(), from.bytes.end());
  }
}

void PlannedRecords::reserve(TableKind table, std::size_t records) {
  Table& t = tables_[static_cast<std::size_t>(table)];
  t.numbers.reserve(records);
  t.bytes.reserve(records * static_cast<std::size_t>(tableInfo(table).recordLength));
}

// Here i is the position among the planned records, not the record number: with records of 100
// bytes, i = 2 gives bytes 200 to 299. The span points into the table's vector, so it must not be
// kept across an add or append.
std::span<const std::uint8_t> PlannedRecords::record(TableKind table, std::size_t i) const {
  const std::size_t length = static_cast<std::size_t>(tableInfo(table).recordLength);
  return std::span<const std::uint8_t>(of(table).bytes).subspan(i * length, length);
}

bool PlannedRecords::empty() const {
  return std::all_of(tables_.begin(), tables_.end(),
                     [](const Table& t) { return t.numbers.empty(); });
}

std::vector<std::string> ImportPreview::errorsOf(std::size_t index) const {
  // A binary search, so the errors must be sorted by row; after errors were added out of order,
  // orderErrors has to run first.
  const auto [first, last] =
      std::equal_range(errors.begin(), errors.end(), RowError{index, {}},
                       [](const RowError& a, const RowError& b) { return a.index < b.index; });
  std::vector<std::string> texts;
  for (auto e = first; e != last; ++e) texts.push_back(e->text);
  return texts;
}

std::string ImportPreview::whatOf(std::size_t index) const {
  std::string text;
  RowWords(*this).append(text, index);
  return text;
}

void ImportPreview::addError(std::size_t index, std::string text) {
  // Rows 4, 4, 7 are in order; a 5 after the 7 clears the flag, and it stays cleared until
  // orderErrors sorts.
  if (!errors.empty() && errors.back().index > index) errorsInOrder_ = false;
  errors.push_back(RowError{index, std::move(text)});
  ++rows[index].errorCount;
}

void ImportPreview::orderErrors() {
  if (errorsInOrder_) return;
  // Stable, so the messages of one row stay in the order they were found.
  std::stable_sort(errors.begin(), errors.end(),
                   [](const RowError& a, const RowError& b) { return a.index < b.index; });
  errorsInOrder_ = true;
}

namespace {

Result<ImportPreview> previewOf(const Database& db, ImportKind kind, Result<CsvTable> read,
                                const ImportOptions& options) {
  if (!read.ok()) return read.failure();
  // Shared because the preview keeps the table in its source after this function returns, and its
  // rows are put into words from there.
  const auto table = std::make_shared<const CsvTable>(std::move(read).value());
  if (table->rows.empty())
    return criticalMessage(
        "The file has a header row but no rows below it: there is nothing to import.");
  Result<ColumnMapping> mapping = mapColumns(kind, table->header, options.mappings);
  if (!mapping.ok()) return mapping.failure();

  ImportPreview preview;
  preview.kind = kind;
  preview.columns = columnUses(*table, mapping.value());
  preview.fileEncoding = table->encoding;
  preview.byteOrderMark = table->byteOrderMark;
  preview.separator = table->separator;
  // Taken before planning; the planning context starts its own counts from these.
  preview.countsBefore = countsOf(db);
  preview.rows.reserve(table->rows.size());
  ReferencePlanner references(db, options.createMissing);
  ImportContext context{
      db,      *table, mapping.value(),     options, db.header.textEncoding(), references,
      preview, {},     preview.countsBefore};
  planKind(kind, context);
  // Read only after planKind, since planning the rows is what asks for the missing clubs, grades,
  // grounds and teams.
  preview.toCreate = references.toCreate();
  preview.createAgreed = options.createMissing;
  preview.orderErrors();
  preview.records = std::move(context.records);
  preview.records.append(references.records());
  preview.countsAfter = context.counts;
  // The reference planner keeps the counts of these four tables, so its figures replace those just
  // copied from the context.
  preview.countsAfter[static_cast<std::size_t>(TableKind::Clubs)] =
      references.countOf(ReferenceKind::Club);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Grades)] =
      references.countOf(ReferenceKind::Grade);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Grounds)] =
      references.countOf(ReferenceKind::Ground);
  preview.countsAfter[static_cast<std::size_t>(TableKind::Teams)] =
      references.countOf(ReferenceKind::Team);
  // The mapping is moved out only here, after its last use above.
  preview.source = ImportSource{table, std::move(mapping).value(), db.header.textEncoding(),
                                options.today.year + 20};
  return preview;
}

}  // namespace

Result<ImportPreview> previewImport(const Database& db, ImportKind kind, std::string_view csvBytes,
                                    const ImportOptions& options) {
  return previewOf(db, kind, readCsv(csvBytes), options);
}

// The buffer passes to the reader, so the caller gives it up even when the preview fails.
Result<ImportPreview> previewImportInPlace(const Database& db, ImportKind kind,
                                           std::unique_ptr<char[]> csvBytes, std::size_t size,
                                           const ImportOptions& options) {
  return previewOf(db, kind, readCsvInPlace(std::move(csvBytes), size), options);
}

namespace {

// Whether the planned records are numbered on from the last slot of the table's file, one
// after another, in slots as long as their records.
bool runOnFrom(const std::vector<std::uint8_t>& file, const PlannedRecords::Table& planned,
               const TableInfo& info) {
  // With slots longer than records, the planned bytes would lack the gaps between them; with a
  // partial slot at the end, appended records would start at the wrong place.
  if (info.slotLength != info.recordLength || file.size() % info.slotLength != 0) return false;
  // Records are numbered from 1: a file of 300 bytes in slots of 100 holds 1 to 3, so the plan
  // must run 4, 5, 6 and on. An empty file gives 1.
  const auto first = static_cast<int>(file.size() / info.slotLength) + 1;
  for (std::size_t i = 0; i < planned.numbers.size(); ++i)
    if (planned.numbers[i] != first + static_cast<int>(i)) return false;
  return true;
}

// Each table's working file read once, the records laid into it, and written back whole.
void writeTablesWhole(Database& db, const PlannedRecords& records) {
  WorkingStore& store = db.store();
  for (TableKind table : kWriteOrder) {
    const PlannedRecords::Table& planned = records.of(table);
    if (planned.numbers.empty()) continue;
    const TableInfo& info = tableInfo(table);
    std::vector<std::uint8_t> file = store.readFile(table);
    if (runOnFrom(file, planned, info)) {
      // New records in order past the table's end, as a new database's import makes them: their
      // bytes are the table's from there on, as they lie.
      if (file.empty()) {
        // Nothing to keep in front of them, so the planned bytes are handed over without building
        // a copy.
        store.replaceTable(table, planned.bytes);
        continue;
      }
      file.insert(file.end(), planned.bytes.begin(), planned.bytes.end());
      store.replaceTable(table, file);
      continue;
    }
    // The table's new length first, so that its bytes are laid out once rather than grown.
    const int last = *std::max_element(planned.numbers.begin(), planned.numbers.end());
    // The last slot is counted only as far as its record: number 12 with slots of 100 and records
    // of 90 needs 11 * 100 + 90 = 1190 bytes.
    const std::size_t length =
        static_cast<std::size_t>(last - 1) * info.slotLength + info.recordLength;
    // Only ever lengthens the file. Slots that no planned record fills are zeros if new and keep
    // their bytes if old.
    if (file.size() < length) file.resize(length, 0);
    for (std::size_t i = 0; i < planned.numbers.size(); ++i) {
      const std::span<const std::uint8_t> bytes = records.record(table, i);
      // Record 3 in slots of 100 starts at byte 200. Just the record's own length is overwritten,
      // so the rest of a longer slot stays as it was.
      const std::size_t at = static_cast<std::size_t>(planned.numbers[i] - 1) * info.slotLength;
      std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    }
    store.replaceTable(table, file);
  }
}

void raiseCounts(Database& db, const ImportPreview& preview) {
  for (const TableInfo& info : kTables) {
    const std::int32_t after = preview.countsAfter[static_cast<std::size_t>(info.kind)];
    // Counts only go up: an import that just updates records leaves them alone.
    if (after > db.recordCount(info.kind)) db.setRecordCount(info.kind, after);
  }
}

// Opens no undo step, unlike the other way of writing in applyImport.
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
  // Planned numbers continue from the old counts: if the plan puts a new club at 41 and another
  // club has taken 41 since, writing would replace it.
  if (countsOf(db) != preview.countsBefore)
    return criticalMessage(
        "The database changed since the preview was made: nothing was "
        "imported. Make the preview again.");
  // When there is nothing to write, this succeeds without an undo step and without marking the
  // database modified.
  if (preview.records.empty()) return {};
  if (writing == ImportWriting::Direct) return applyDirect(db, preview);
  // Tells a failure to open the step from a failure after it. In the first case the top of the
  // history could be an earlier import, which must not be undone.
  bool begun = false;
  const Result<void> written = reportStoreFailure([&]() -> Result<void> {
    // Lives until the lambda is left, even by an exception, so the step has ended before the
    // history is asked to undo it below.
    const UndoStep step(db, kStepName);
    begun = true;
    for (TableKind table : kWriteOrder) {
      const std::vector<int>& numbers = preview.records.of(table).numbers;
      for (std::size_t i = 0; i < numbers.size(); ++i)
        db.store().writeRecord(table, numbers[i], preview.records.record(table, i));
    }
    // The counts go up last: a write that fails leaves the new records past them, unread.
    raiseCounts(db, preview);
    db.markModified();
    return {};
  });
  // Records changed in place before a write failed are put back: an import happens whole or
  // not at all.
  UndoHistory* history = db.undoHistory();
  // The result of the undo is dropped on purpose: the caller is told why the write failed.
  if (!written.ok() && begun && history && history->canUndo() && history->undoName() == kStepName)
    (void)history->undo();
  return written;
}

void writePreviewText(std::ostream& out, const ImportPreview& preview) {
  // The lines are gathered into blocks: a million rows are a few hundred writes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string text;
  // A block is written out only after the row that fills it, so there is room for that row beyond
  // kBlock.
  text.reserve(2 * kBlock);
  RowWords words(preview);
  // Moves forward together with the rows, so the errors must be sorted by row; one out of order
  // would stop it and hold back those behind it.
  auto error = preview.errors.begin();
  for (std::size_t i = 0; i < preview.rows.size(); ++i) {
    const ImportRow& row = preview.rows[i];
    const std::size_t lineAt = text.size();
    text += "row ";
    text += std::to_string(row.row);
    // Pads to a column of 10 but leaves at least one blank: "row 14" gets four, while "row
    // 1234567", already 11 long, gets one.
    text.resize(std::max<std::size_t>(text.size() + 1, lineAt + 10), ' ');
    const std::size_t wordAt = text.size();
    text += row.ok() ? rowOutcomeText(row.outcome) : "error";
    // Also cuts, so an outcome word must stay under 9 letters; the longest, "updated" and
    // "skipped", have 7.
    text.resize(wordAt + 9, ' ');
    words.append(text, i);
    text += '\n';
    for (; error != preview.errors.end() && error->index == i; ++error) {
      text += "    ";
      text += error->text;
      text += '\n';
    }
    if (text.size() >= kBlock) {
      out << text;
      text.clear();
    }
  }
  // What is left after the last full block, or the whole list when it is short.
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
  // Called on the moved stream, str() can hand over its buffer instead of copying the text.
  return std::move(text).str();
}

}  // namespace ovalbook
