#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_import.h"
#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// The "Import" dialog without its widgets: what the file holds (players, matches or
// scorecards), the file, which field each of its columns fills, and the preview of every row,
// made again after each change. Nothing reaches the database before "Import".
class CsvImportForm {
 public:
  CsvImportForm(Database& db, bool leagueMode, CalendarDate today);

  // "Players", "Matches", "Scorecards", in the order of ImportKind.
  static const std::vector<std::string>& kindNames();
  ImportKind kind() const { return kind_; }
  void chooseKind(ImportKind kind);

  // "Browse...": the file dialog to ask with; the file chosen goes to readFile or useFile.
  FileDialogRequest browseRequest() const;
  // Reads the file chosen; the message says why it could not be read.
  std::optional<Message> readFile(const std::string& path);
  // The file's bytes, for a caller that read them itself.
  void useFile(std::string path, std::string bytes);
  const std::string& path() const { return path_; }

  // The columns of the file and the fields a column can fill: "(not read)" first, then the
  // kind's fields by name.
  const std::vector<std::string>& headings() const { return headings_; }
  std::vector<std::string> fieldChoices() const;
  // The choice a column shows: what the user chose for it, else what its heading matched.
  int chosenField(int column) const;
  void chooseField(int column, int choice);

  // "Create them": agreement to create the clubs, teams, grades and grounds the file names and
  // the database lacks.
  bool createMissing() const { return createMissing_; }
  void setCreateMissing(bool agreed);

  // The preview, or why there is none (no file yet, a file that cannot be read as a table).
  const std::optional<ImportPreview>& preview() const { return preview_; }
  const std::string& problem() const { return problem_; }
  // "12 new, 3 updated, 0 unchanged, 2 rows with errors".
  std::string summary() const;
  bool canImport() const;

  // "Import": writes the preview's records as one step (Undo Import); the message when nothing
  // could be written.
  std::optional<Message> importNow();
  bool imported() const { return imported_; }

 private:
  void remake();

  Database& db_;
  bool leagueMode_;
  CalendarDate today_;
  ImportKind kind_ = ImportKind::Players;
  std::string path_;
  std::string bytes_;
  std::vector<std::string> headings_;
  std::map<int, std::string> chosen_;  // column → field name ("" not read), as the user chose
  bool createMissing_ = false;
  std::optional<ImportPreview> preview_;
  std::string problem_ = "Choose the file to import.";
  bool imported_ = false;
};

}  // namespace ovalbook
