#pragma once

#include <optional>
#include <string>

#include "store/message.h"

namespace ovalbook {

class Database;
class Prompter;

// The rules of the main window without the window: the rugby code, the caption, which
// commands may be used, the preconditions of the buttons and the closing sequence.
class MainWindowModel {
 public:
  // defaultLeague: the per-user choice of rugby code, which a new database takes.
  MainWindowModel(Database& db, bool defaultLeague);

  // The code of the open database, which the switch shows and the windows opened from here
  // name positions in: its own when it records one, else the per-user choice.
  bool leagueMode() const;
  // The per-user choice: the code last chosen on the switch, which a new database takes.
  bool defaultLeagueMode() const { return defaultLeague_; }
  // The switch. A new database nobody has touched yet (no record, no setting changed, never
  // saved) takes the new code's starting values at once, as if it had been made under that
  // code. Any other database keeps its settings and records the code, once the user said Yes
  // to the question that says which players' positions it renames (when it renames any); No
  // changes nothing. True when the code changed; the per-user choice follows it.
  bool chooseLeague(bool league, Prompter& prompter);

  // "Ovalbook : " and the database's title.
  std::string caption() const;
  // The commands that need a database are enabled once a database is open (new, opened or
  // recovered), whatever its title, and stay enabled for the rest of the run. A blank title
  // gives no reason to lock the user out: it is the settings, reached through these very
  // commands, that give a database its title.
  bool commandsEnabled() const { return commandsEnabled_; }

  // The buttons' preconditions: the error to show, or nothing when the window may open.
  std::optional<Message> teamsPrecondition() const;
  std::optional<Message> playersPrecondition() const;
  std::optional<Message> matchesPrecondition() const;
  std::optional<Message> statisticsPrecondition() const;

  // Start-up: no database yet, then the one named on the command line or a new one. A
  // database that cannot be opened is reported through the prompter.
  void startWithoutDatabase();
  void startWith(const std::optional<std::string>& path, Prompter& prompter);
  // Start-up with the database already rebuilt from what a run that did not close left: it is
  // open as it stands, title and all.
  void startRecovered();

  // File menu commands; refusals are shown through the prompter. True when the command ran.
  // A database opened or made anew starts with nothing to undo.
  bool newDatabase(Prompter& prompter);
  bool openDatabase(Prompter& prompter);
  // Opens a file named from outside the Open dialog, after the save question.
  bool openDatabaseAt(const std::string& path, Prompter& prompter);
  bool saveDatabase(Prompter& prompter);
  bool saveDatabaseAs(Prompter& prompter);

  // Closing: offers to save unsaved changes. False keeps the program running: the user
  // cancelled, or chose to save and the save did not happen, so the changes are still only in
  // the working files.
  bool confirmClose(Prompter& prompter);
  // The last step of closing: the working files go.
  void finalUnload();
  // Whether the run would end with changes the user has neither saved nor chosen to drop at
  // the closing question: a program ended from outside then leaves them for the next start.
  bool leavesUnsavedChanges() const;

 private:
  // A command that opened or made a database enables the commands that need one.
  bool opened(bool done);

  Database& db_;
  bool defaultLeague_;
  bool commandsEnabled_ = false;
  bool unloaded_ = false;
};

}  // namespace ovalbook
