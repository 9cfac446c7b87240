#pragma once

#include <optional>
#include <string>

#include "store/database.h"
#include "store/database_codec.h"
#include "store/message.h"
#include "store/prompter.h"
#include "store/result.h"

namespace ovalbook {

// How a database command that was not refused ended: done, or cancelled by the user at a
// question or a file dialog (nothing changed). A command done may bring a notice to show.
struct FileCommandEnd {
  bool cancelled = false;
  std::optional<Message> notice;

  static FileCommandEnd done() { return {}; }
  static FileCommandEnd cancel() { return {true, std::nullopt}; }
  bool operator==(const FileCommandEnd&) const = default;
};
// A refusal is the result's message; the database that was open is then exactly as it was.
using FileOutcome = Result<FileCommandEnd>;

// Neither refused nor cancelled.
inline bool isDone(const FileOutcome& outcome) {
  return outcome.ok() && !outcome->cancelled;
}
inline bool isCancelled(const FileOutcome& outcome) {
  return outcome.ok() && outcome->cancelled;
}

inline constexpr const char* kDatabaseFilter = "Ovalbook Database (*.obd)|*.obd";

// File menu commands over the open database.
FileOutcome newDatabase(Database& db, bool leagueMode, Prompter& prompter);
FileOutcome openDatabase(Database& db, Prompter& prompter);
// Open without asking: the file at path replaces the open database. An empty path opens
// nothing: the tables stay, the header takes this version and the database counts as unchanged.
// When the database locks its file and another copy has the file open, it is opened all the
// same and the outcome carries a notice saying who has it.
FileOutcome openDatabaseFile(Database& db, const std::string& path);
// Open for reading only, for a command that changes nothing: the tables are read where they lie
// in the file, after the same checks as openDatabaseFile, with no working files and no lock.
// A lock another copy holds does not stop it. The database must be one made without working
// files (Database()); a refusal leaves it as it was.
FileOutcome openDatabaseFileReadOnly(Database& db, const std::string& path);
// Open a file named from outside the Open dialog (a second start of the program, the recent
// list, a file dropped on the window), after offering to save the open database's changes.
FileOutcome openNamedDatabase(Database& db, const std::string& path, Prompter& prompter);
// A save keeps the replaced file's owner, group and mode where the user may give them. When the
// file had other names (hard links), the saved file no longer shares them, and the outcome
// carries a notice saying so.
FileOutcome saveDatabase(Database& db, Prompter& prompter);
FileOutcome saveDatabaseAs(Database& db, Prompter& prompter);

// Locks the file the database stands for, as opening it does (a database recovered after a
// crash); the notice to show when another copy has it open.
std::optional<Message> lockDatabaseFile(Database& db);

// After a crash: the tables that have no working file, which were never changed since the open,
// are read from the file at path again, when it is still the file stamp names (otherwise the
// refusal, and nothing changes). Nothing is read when the working files hold every table.
Result<void> readUnchangedTables(Database& db, const std::string& path,
                                 const std::optional<FileStamp>& stamp);

// Writes the database to path without asking anything and without touching databasePath; the
// notice of a hard link parted from, as a save gives it.
FileOutcome writeDatabaseFile(Database& db, const std::string& path);

}  // namespace ovalbook
