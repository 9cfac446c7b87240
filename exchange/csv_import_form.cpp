/*
 * Takes an import from a chosen file to written records, apart from any widgets. The form keeps
 * the file's bytes, the kind, the user's column choices and the agreement to create missing names;
 * a change to one of them ends in remake, which works the preview out again from the bytes. After
 * remake there is either a preview or a problem text, and summary and canImport answer from those.
 * importNow writes that same preview, so what was shown is what is stored.
 */
#include "exchange/csv_import_form.h"

#include <fstream>
#include <sstream>

#include "exchange/csv_reader.h"

namespace ovalbook {

namespace {

constexpr const char* kNotRead = "(not read)";

}  // namespace

CsvImportForm::CsvImportForm(Database& db, bool leagueMode, CalendarDate today)
    : db_(db), leagueMode_(leagueMode), today_(today) {}

const std::vector<std::string>& CsvImportForm::kindNames() {
  static const std::vector<std::string> names = {"Players", "Matches", "Scorecards"};
  return names;
}

void CsvImportForm::chooseKind(ImportKind kind) {
  // Choosing the same kind again must not lose the user's column choices, which are cleared below.
  if (kind == kind_) return;
  kind_ = kind;
  // The fields of one kind mean nothing to another.
  chosen_.clear();
  remake();
}

FileDialogRequest CsvImportForm::browseRequest() const {
  return {"Import from CSV File", "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*", "csv", path_,
          false};
}

std::optional<Message> CsvImportForm::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return criticalMessage("The file " + path + " cannot be read.");
  std::ostringstream bytes;
  // An empty file inserts nothing, which is no failure to read: the preview says it is empty.
  if (in.peek() != std::ifstream::traits_type::eof()) bytes << in.rdbuf();
  if (in.bad()) return criticalMessage("The file " + path + " cannot be read.");
  useFile(path, std::move(bytes).str());
  return std::nullopt;
}

void CsvImportForm::useFile(std::string path, std::string bytes) {
  path_ = std::move(path);
  bytes_ = std::move(bytes);
  // Choices are kept by column position, so those made for the last file would land on unrelated
  // columns of this one.
  chosen_.clear();
  // This reading is for the headings alone; when it fails, remake works from the same bytes and
  // supplies the reason.
  const Result<CsvTable> table = readCsv(bytes_);
  headings_ = table.ok() ? table->header : std::vector<std::string>{};
  remake();
}

std::vector<std::string> CsvImportForm::fieldChoices() const {
  std::vector<std::string> choices = {kNotRead};
  for (const ImportFieldInfo& info : importFields(kind_)) choices.emplace_back(info.name);
  return choices;
}

int CsvImportForm::chosenField(int column) const {
  std::string field;
  // An entry in chosen_ wins even when it is empty: an empty field matches no choice, so the
  // column shows 0 and not what its heading matched.
  if (const auto it = chosen_.find(column); it != chosen_.end())
    field = it->second;
  else if (preview_ && column >= 0 && static_cast<std::size_t>(column) < preview_->columns.size())
    field = preview_->columns[static_cast<std::size_t>(column)].field;
  const std::vector<std::string> choices = fieldChoices();
  for (std::size_t i = 1; i < choices.size(); ++i)
    if (choices[i] == field) return static_cast<int>(i);
  return 0;
}

void CsvImportForm::chooseField(int column, int choice) {
  const std::vector<std::string> choices = fieldChoices();
  if (column < 0 || static_cast<std::size_t>(column) >= headings_.size() || choice < 0 ||
      static_cast<std::size_t>(choice) >= choices.size())
    return;
  // The other columns are asked through chosenField, so a match by heading counts too. If column 1
  // got last_name from its heading and column 3 is now given it, column 1 needs an explicit empty
  // entry, or its heading would claim the field again.
  const std::string field = choice == 0 ? "" : choices[static_cast<std::size_t>(choice)];
  // A field goes to one column: the column that had it gives it up.
  for (std::size_t other = 0; other < headings_.size(); ++other)
    if (static_cast<int>(other) != column && !field.empty() &&
        choices[static_cast<std::size_t>(chosenField(static_cast<int>(other)))] == field)
      chosen_[static_cast<int>(other)] = "";
  chosen_[column] = field;
  remake();
}

void CsvImportForm::setCreateMissing(bool agreed) {
  if (agreed == createMissing_) return;
  createMissing_ = agreed;
  remake();
}

void CsvImportForm::remake() {
  // Cleared first, so that the early returns below leave no stale preview to import.
  preview_.reset();
  imported_ = false;
  if (path_.empty()) {
    problem_ = "Choose the file to import.";
    return;
  }
  ImportOptions options;
  for (const auto& [column, field] : chosen_)
    options.mappings.emplace_back(headings_[static_cast<std::size_t>(column)], field);
  options.createMissing = createMissing_;
  options.leagueMode = leagueMode_;
  options.today = today_;
  Result<ImportPreview> made = previewImport(db_, kind_, bytes_, options);
  if (!made.ok()) {
    problem_ = made.failure().text;
    return;
  }
  problem_.clear();
  preview_ = std::move(made).value();
}

std::string CsvImportForm::summary() const {
  if (!preview_) return problem_;
  const ImportPreview& p = *preview_;
  return std::to_string(p.countOf(RowOutcome::New)) + " new, " +
         std::to_string(p.countOf(RowOutcome::Updated)) + " updated, " +
         std::to_string(p.countOf(RowOutcome::Skipped)) + " unchanged, " +
         std::to_string(p.errorCount()) +
         (p.errorCount() == 1 ? " row with an error" : " rows with errors");
}

// A file whose rows are all unchanged plans no records, so there is nothing to import; after an
// import the answer stays no until the next remake.
bool CsvImportForm::canImport() const {
  return preview_ && !preview_->hasErrors() && !preview_->records.empty() && !imported_;
}

std::optional<Message> CsvImportForm::importNow() {
  if (!preview_) return criticalMessage(problem_);
  const Result<void> done = applyImport(db_, *preview_);
  if (!done.ok()) return done.failure();
  imported_ = true;
  return std::nullopt;
}

}  // namespace ovalbook
