#pragma once

#include <string>

#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// How a database command ended. A refusal carries the message to show; the database that was
// open is then exactly as it was.
struct Outcome {
  enum Kind { Done, Refused, Cancelled };
  Kind kind = Done;
  Message message;

  static Outcome done() { return {Done, {}}; }
  static Outcome cancelled() { return {Cancelled, {}}; }
  static Outcome refused(Message m) { return {Refused, std::move(m)}; }
  bool isDone() const { return kind == Done; }
};

inline constexpr const char* kDownloadAddress = "https://www.ovalbook.org/download";
inline constexpr const char* kDatabaseFilter = "Ovalbook Database (*.obd)|*.obd";
inline constexpr int kHeaderLength = 1652;
inline constexpr int kFirstSectionPosition = 3000;

// File menu commands over the open database.
Outcome newDatabase(Database& db, bool leagueMode, Prompter& prompter);
Outcome openDatabase(Database& db, Prompter& prompter);
// Open without asking: the file at path replaces the open database. An empty path opens
// nothing: the tables stay, the header takes this version and the database counts as unchanged.
Outcome openDatabaseFile(Database& db, const std::string& path);
Outcome saveDatabase(Database& db, Prompter& prompter);
Outcome saveDatabaseAs(Database& db, Prompter& prompter);

// Writes the database to path without asking anything and without touching databasePath.
Outcome writeDatabaseFile(Database& db, const std::string& path);

}  // namespace ovalbook
