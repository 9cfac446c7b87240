#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "store/file_stamp.h"
#include "store/header_record.h"
#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

class Database;

// What rebuilds the open database after the program was killed or crashed. The working files
// hold every table changed since the open, and the database file the others; beside them this
// keeps the header held in memory, the file the
// database came from and whether it has unsaved changes, rewritten whole (through the safe
// replacement) whenever one of them changes. A normal end removes it with the working files, so
// finding it at start-up means the last run did not close.
class RecoveryJournal {
 public:
  static constexpr const char* kFileName = "~tmp.rcv";

  // folder: the working folder, which the caller holds (a second copy of the program never gets
  // that far, so it never reads or removes another's journal).
  explicit RecoveryJournal(std::filesystem::path folder);

  // Keeps the database's state when it differs from the one last kept. When the database file
  // has changed on disk while tables are still read from it, those are written to working
  // files first: after a crash the file could no longer give them back as they were.
  void record(Database& db);

  struct Pending {
    HeaderRecord header;
    std::string path;
    std::optional<FileStamp> stamp;
  };
  // The unsaved changes a run that did not close left behind; nothing when it left none.
  std::optional<Pending> pending() const;

  // "Ovalbook was not closed properly. Recover the unsaved changes to <file>?"
  static Message question(const std::string& path);
  // Yes: the working files stay and become the open database again, unsaved, with the undo
  // history kept beside them; the tables they do not hold are read from the database file
  // again. Refused, with nothing changed, when that file is no longer the one they came from.
  static Result<void> restore(Database& db, const Pending& pending);

  std::filesystem::path filePath() const { return folder_ / kFileName; }

 private:
  std::filesystem::path folder_;
  std::string lastWritten_;
};

}  // namespace ovalbook
