#pragma once

#include <optional>
#include <string>

#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

enum class ExportKind { Sqlite, Csv };

// The "Export" dialog: what to write (one SQLite file, or a folder of CSV files) and where.
// The place starts beside the database, named after it, and follows the kind chosen until the
// user names one himself.
class ExportForm {
 public:
  // leagueMode: the rugby code the players' positions are named in.
  ExportForm(const Database& db, bool leagueMode);

  ExportKind kind() const { return kind_; }
  const std::string& path() const { return path_; }
  bool canExport() const;

  void chooseKind(ExportKind kind);
  void typePath(std::string path);
  // "Browse...": the file dialog to ask with; its answer goes to typePath.
  FileDialogRequest browseRequest() const;

  // "Export": writes the database; the message says what was written or why nothing was.
  // exported() tells which, for the dialog to close after a success only.
  Message exportNow();
  bool exported() const { return exported_; }

 private:
  std::string defaultPath(ExportKind kind) const;

  const Database& db_;
  bool leagueMode_;
  ExportKind kind_ = ExportKind::Sqlite;
  std::string path_;
  bool typed_ = false;
  bool exported_ = false;
};

}  // namespace ovalbook
