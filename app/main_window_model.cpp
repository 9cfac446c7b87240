/*
 * Decides what the main window's commands may do and talks to the user through a Prompter. A file
 * command runs a free function on the shared Database and hands its outcome to finish(), which
 * shows the message, if there is one. Commands that open or make a database then pass through
 * opened(), which unlocks the other commands and clears the undo history. On closing,
 * confirmClose() must come before finalUnload(), which discards the database's working state.
 */
#include "app/main_window_model.h"

#include "matches/rugby_code_switch.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// What a person sees of a text field: the text without the blanks it is padded with.
std::string shownTitle(const std::string& stored) {
  return trimRight(stored);
}

// A refusal says why; a command that ran may carry a notice too (a file another copy has open).
bool finish(const FileOutcome& outcome, Prompter& prompter) {
  // The notice is read only once ok() holds, and one with empty text opens no box.
  if (!outcome.ok())
    prompter.ask(outcome.failure());
  else if (outcome->notice && !outcome->notice->text.empty())
    prompter.ask(*outcome->notice);
  return isDone(outcome);
}

}  // namespace

MainWindowModel::MainWindowModel(Database& db, bool defaultLeague)
    : db_(db), defaultLeague_(defaultLeague) {}

bool MainWindowModel::leagueMode() const {
  return db_.header.leagueModeOr(defaultLeague_);
}

bool MainWindowModel::chooseLeague(bool league, Prompter& prompter) {
  if (league == leagueMode()) return false;
  // Compared with the starting values of the code in force, not of the one asked for, so a fresh
  // database is recognised before its header is replaced.
  const bool untouched =
      db_.databasePath.empty() && !db_.databaseModified &&
      db_.header == HeaderRecord::newDatabaseValues(leagueMode(), kProgramVersion);
  if (untouched) {
    db_.header = HeaderRecord::newDatabaseValues(league, kProgramVersion);
  } else {
    // Asked before anything is altered, so an answer other than Yes can simply return. With no
    // question to ask, the switch goes ahead.
    if (std::optional<Message> question = rugbyCodeSwitchQuestion(db_, league))
      if (prompter.ask(*question) != Answer::Yes) return false;
    // Named so that it lives to the end of this block and spans both calls below; a temporary
    // would end before the header changes.
    const UndoStep step(db_, "Switch to " + rugbyCodeName(league));
    db_.header.recordLeagueMode(league);
    db_.markModified();
  }
  // Set outside the undo step, so the per-user choice is not part of what that step covers.
  defaultLeague_ = league;
  return true;
}

std::string MainWindowModel::caption() const {
  return "Ovalbook : " + shownTitle(db_.header.databaseTitle());
}

// A refused or cancelled command changes nothing here: commands already enabled stay enabled, and
// the undo history is kept.
bool MainWindowModel::opened(bool done) {
  if (!done) return false;
  commandsEnabled_ = true;
  // Another database, or a new one: nothing done before it can be undone.
  if (UndoHistory* history = db_.undoHistory()) history->clear();
  return true;
}

std::optional<Message> MainWindowModel::teamsPrecondition() const {
  if (db_.header.count(TableKind::Clubs) <= 0) return criticalMessage("Enter a club first");
  return std::nullopt;
}

std::optional<Message> MainWindowModel::playersPrecondition() const {
  if (db_.header.count(TableKind::Clubs) > 0) return std::nullopt;
  return criticalMessage("Enter a club first");
}

// The first check that fails gives the message, in the order records are entered. With 1 club, 1
// team and no players, the user is told about teams, since 1 <= 1 fails there first.
std::optional<Message> MainWindowModel::matchesPrecondition() const {
  const HeaderRecord& h = db_.header;
  if (h.count(TableKind::Clubs) <= 0) return criticalMessage("Enter at least one club first");
  if (h.count(TableKind::Teams) <= 1) return criticalMessage("Enter at least two teams first");
  if (h.count(TableKind::Players) <= 0) return criticalMessage("Enter some players first");
  return std::nullopt;
}

// One team is enough here, unlike for matches, but at least one match must exist.
std::optional<Message> MainWindowModel::statisticsPrecondition() const {
  const HeaderRecord& h = db_.header;
  if (h.count(TableKind::Clubs) <= 0) return criticalMessage("Enter a club first");
  if (h.count(TableKind::Teams) <= 0) return criticalMessage("Enter a team first");
  if (h.count(TableKind::Players) <= 0) return criticalMessage("Enter some players first");
  if (h.count(TableKind::Matches) <= 0) return criticalMessage("Enter a match first");
  return std::nullopt;
}

// Leaves commandsEnabled_ alone, so at start-up the commands stay locked until a database is
// opened, made or recovered.
void MainWindowModel::startWithoutDatabase() {
  db_.header.setDatabaseTitle("");
  // What an earlier run left beside the working files belongs to no database opened here.
  if (UndoHistory* history = db_.undoHistory()) history->clear();
}

// The result is dropped: after a failure the user has seen the message and the commands simply
// stay locked.
void MainWindowModel::startWith(const std::optional<std::string>& path, Prompter& prompter) {
  if (path)
    opened(finish(openDatabaseFile(db_, *path), prompter));
  else
    opened(finish(ovalbook::newDatabase(db_, defaultLeague_, prompter), prompter));
}

// The recovered database keeps the undo history read back with it.
void MainWindowModel::startRecovered() {
  // Set directly, because opened(true) would also clear the undo history.
  commandsEnabled_ = true;
}

bool MainWindowModel::newDatabase(Prompter& prompter) {
  // The qualifier is needed: inside the class, the plain name finds this member instead of the
  // free function.
  return opened(finish(ovalbook::newDatabase(db_, defaultLeague_, prompter), prompter));
}

bool MainWindowModel::openDatabase(Prompter& prompter) {
  return opened(finish(ovalbook::openDatabase(db_, prompter), prompter));
}

bool MainWindowModel::openDatabaseAt(const std::string& path, Prompter& prompter) {
  return opened(finish(openNamedDatabase(db_, path, prompter), prompter));
}

// Does not go through opened(), since the same database stays open and its undo history must
// survive a save.
bool MainWindowModel::saveDatabase(Prompter& prompter) {
  return finish(ovalbook::saveDatabase(db_, prompter), prompter);
}

bool MainWindowModel::saveDatabaseAs(Prompter& prompter) {
  return finish(ovalbook::saveDatabaseAs(db_, prompter), prompter);
}

bool MainWindowModel::confirmClose(Prompter& prompter) {
  if (!db_.databaseModified) return true;
  Message question{
      "Save changes to database?", MessageIcon::Warning, MessageButtons::YesNoCancel, {}};
  switch (prompter.ask(question)) {
    case Answer::Yes:
      return saveDatabase(prompter);
    // The modified flag stays set here; leavesUnsavedChanges() turns false once finalUnload() has
    // run.
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void MainWindowModel::finalUnload() {
  db_.discardAll();
  unloaded_ = true;
}

bool MainWindowModel::leavesUnsavedChanges() const {
  return db_.databaseModified && !unloaded_;
}

}  // namespace ovalbook
