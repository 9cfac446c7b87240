/*
 * Holds the choices of the export dialog and runs the export they describe. The path follows the
 * chosen kind until typePath() is called; from then on chooseKind() leaves it alone. exportNow()
 * picks the CSV or SQLite writer by kind and turns the outcome into one message, with exported()
 * telling success from refusal.
 */
#include "exchange/export_form.h"

#include <filesystem>

#include "exchange/csv_export.h"
#include "exchange/sqlite_export.h"
#include "store/formatting.h"
#include "store/store_failure.h"

namespace ovalbook {

ExportForm::ExportForm(const Database& db, bool leagueMode)
    : db_(db), leagueMode_(leagueMode), path_(defaultPath(ExportKind::Sqlite)) {}

std::string ExportForm::defaultPath(ExportKind kind) const {
  std::filesystem::path base(db_.databasePath.empty() ? std::string("ovalbook.obd")
                                                      : db_.databasePath);
  // Without a database path, ovalbook.obd becomes ovalbook.sqlite here and ovalbook-csv below.
  if (kind == ExportKind::Sqlite) return base.replace_extension(".sqlite").string();
  return base.replace_extension().string() + "-csv";
}

bool ExportForm::canExport() const {
  return !trimRight(path_).empty();
}

void ExportForm::chooseKind(ExportKind kind) {
  kind_ = kind;
  if (!typed_) path_ = defaultPath(kind);
}

void ExportForm::typePath(std::string path) {
  path_ = std::move(path);
  typed_ = true;
}

FileDialogRequest ExportForm::browseRequest() const {
  if (kind_ == ExportKind::Sqlite)
    return FileDialogRequest{"Export to SQLite File", "SQLite Database (*.sqlite)|*.sqlite",
                             "sqlite", path_, true};
  // A folder is named as a file is saved: the export makes it when it does not exist yet.
  return FileDialogRequest{"Export CSV Files to Folder", "Folder|*", "", path_, false};
}

Message ExportForm::exportNow() {
  // Reset before the path check, so a refusal after an earlier success does not still read as
  // exported.
  exported_ = false;
  if (!canExport()) return warningMessage("Choose where to export to first.");
  std::optional<Message> done;
  const Result<void> ran = reportStoreFailure([&]() -> Result<void> {
    const Result<ExportSummary> summary = kind_ == ExportKind::Csv
                                              ? exportCsvFolder(db_, path_, leagueMode_)
                                              : exportSqliteFile(db_, path_, leagueMode_);
    if (!summary) return summary.failure();
    // Set on the success path alone, which is why the message is dereferenced only after ran has
    // been checked.
    done = exportCompletionMessage(summary.value());
    return {};
  });
  if (!ran) return ran.failure();
  exported_ = true;
  return *done;
}

}  // namespace ovalbook
