/*
 * Keeps the editing window for one kind of reference record (clubs, grades, grounds or teams) as a
 * sorted list of fixed-column text entries. fillList turns live records into entries, and clubs_
 * runs parallel to list_, so both must change together. Additions and renames go through a dialog
 * and dialogClosed, and stay in the list until close() reads each entry's columns back into its
 * record. Deletions are written at once, after pressDelete and confirmDelete. additions_, renamed_
 * and the adding_ undo step track what is still unwritten; answerCloseBox drops it.
 */
#include "reference/list_editor.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "reference/lookups.h"
#include "reference/name_dictionary.h"
#include "reference/name_table.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

constexpr int kEntryGap = 30;       // spaces before the record number of a listed entry
constexpr int kEditedTeamGap = 10;  // the same after a team is edited
// Compared with the whole entry's width, gap and record number included. Name and abbreviation end
// at column 48 and the gap adds 30, so an entry without addresses stays far below this, while one
// from clubEntry takes 252 columns before its gap.
constexpr std::size_t kEntryWithUrlsLength = 247;

// Columns of an entry (0-based here).
constexpr std::size_t kAbbreviationColumn = 41;
// Follows from clubEntry's layout: 40 columns of name, a space, 7 of abbreviation and four spaces
// make 52; the club address takes 100 more, which puts the logo address at 152. Changing one width
// moves every column after it.
constexpr std::size_t kClubUrlColumn = 52;
constexpr std::size_t kLogoUrlColumn = 152;

// n must not be negative: the cast would turn it into an enormous length.
std::string spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// A field of an entry, counted in the columns the list shows (see entryColumn), cut to the
// field's bytes.
std::string column(const std::string& entry, std::size_t position, std::size_t width,
                   TextEncoding encoding) {
  return cutToField(entryColumn(entry, position, width, encoding), static_cast<int>(width),
                    encoding);
}

// An address never entered holds zero bytes and shows as one space.
std::string shownUrl(const std::string& field, bool neverEntered) {
  return neverEntered ? " " : field;
}

// The padding puts the second heading over its column in the entries: "Abbrev" at 41, "Club" at
// 31. A change to the entry layout has to be made here too.
std::string headerFor(ListKind kind) {
  switch (kind) {
    case ListKind::Clubs:
      return "Club Name                                Abbrev";
    case ListKind::Grades:
      return "Grade Name                               Abbrev";
    case ListKind::Grounds:
      return "Ground Name                              Abbrev";
    case ListKind::Teams:
      return "Team Name                      Club";
  }
  return {};
}

// Grades and grounds share this layout, and writeEntry later cuts the name and abbreviation out of
// the same columns, so the two must agree.
template <typename Record>
std::string namedEntry(const Record& r, int n, TextEncoding encoding) {
  return alignedInColumns(r.name(), encoding) + " " + alignedInColumns(r.abbreviation(), encoding) +
         spaces(kEntryGap) + numberText(n);
}

std::string clubEntry(const ClubRecord& r, int n, TextEncoding encoding) {
  return alignedInColumns(r.name(), encoding) + " " + alignedInColumns(r.abbreviation(), encoding) +
         "    " + alignedInColumns(shownUrl(r.clubUrl(), r.clubUrlNeverEntered()), encoding) +
         alignedInColumns(shownUrl(r.logoUrl(), r.logoUrlNeverEntered()), encoding) +
         spaces(kEntryGap) + numberText(n);
}

// Each live record's entry, with its record number and, for a team, its club.
template <typename Record, typename EntryOf>
std::vector<std::pair<std::string, std::array<int, 2>>> liveEntries(const Database& db,
                                                                    EntryOf entryOf) {
  std::vector<std::pair<std::string, std::array<int, 2>>> live;
  std::vector<Record> records = db.readAll<Record>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A freed slot is skipped but still counted by i, so the numbers of later records hold: with
    // slot 2 freed, slots 1 and 3 are listed as 1 and 3.
    if (records[i].name()[0] == '#') continue;
    const int n = static_cast<int>(i) + 1;
    int club = 0;
    if constexpr (std::is_same_v<Record, TeamRecord>) club = records[i].club();
    live.push_back({entryOf(records[i], n), {n, club}});
  }
  return live;
}

DictionaryKind dictionaryKindOf(ListKind kind) {
  switch (kind) {
    case ListKind::Clubs:
      return DictionaryKind::Clubs;
    case ListKind::Grades:
      return DictionaryKind::Grades;
    case ListKind::Grounds:
      return DictionaryKind::Grounds;
    case ListKind::Teams:
      return DictionaryKind::Teams;
  }
  return DictionaryKind::Clubs;
}

// Enter gives the answer that loses nothing: the entry stays, the window stays open.
Message question(std::string text, MessageIcon icon, MessageButtons buttons, Answer cautious) {
  return Message{std::move(text), icon, buttons, {}, {}, cautious};
}

const char* recordWord(ListKind kind) {
  switch (kind) {
    case ListKind::Clubs:
      return "Club";
    case ListKind::Grades:
      return "Grade";
    case ListKind::Grounds:
      return "Ground";
    case ListKind::Teams:
      return "Team";
  }
  return "";
}

}  // namespace

ListEditor::ListEditor(Database& db, ListKind kind, const TextOrder& order)
    : db_(db), kind_(kind), order_(order), headerLine_(headerFor(kind)) {
  fillList();
}

TableKind ListEditor::table() const {
  switch (kind_) {
    case ListKind::Clubs:
      return TableKind::Clubs;
    case ListKind::Grades:
      return TableKind::Grades;
    case ListKind::Grounds:
      return TableKind::Grounds;
    case ListKind::Teams:
      return TableKind::Teams;
  }
  return TableKind::Clubs;
}

// Appends to list_ and clubs_ without emptying them, which is why reload clears both first.
void ListEditor::fillList() {
  std::vector<std::pair<std::string, std::array<int, 2>>> live;
  const TextEncoding encoding = db_.header.textEncoding();
  auto named = [encoding](const auto& r, int n) { return namedEntry(r, n, encoding); };
  switch (kind_) {
    case ListKind::Clubs:
      live = liveEntries<ClubRecord>(
          db_, [encoding](const ClubRecord& r, int n) { return clubEntry(r, n, encoding); });
      break;
    case ListKind::Grades:
      live = liveEntries<GradeRecord>(db_, named);
      break;
    case ListKind::Grounds:
      live = liveEntries<GroundRecord>(db_, named);
      break;
    case ListKind::Teams: {
      // One table of club names serves all the teams here; the shorter teamEntryText looks up a
      // single name for a single entry.
      const NameTable clubs(db_, kClubName);
      live = liveEntries<TeamRecord>(db_, [&](const TeamRecord& r, int n) {
        return teamEntryText(r.name(), clubs.name(r.club()), r.club(), kEntryGap, n);
      });
      break;
    }
  }
  // insertEntry's binary search depends on the list being in this same order.
  sortByText(live, order_, [](const auto& e) { return std::string_view(e.first); });
  // The entry and its club are added in the same pass, so clubs_[i] belongs to list_.entries[i].
  for (auto& [entry, numbers] : live) {
    list_.add(std::move(entry), numbers[0]);
    clubs_.push_back(numbers[1]);
  }
}

std::string ListEditor::teamEntryText(const std::string& name, int club, int gap, int n) const {
  return teamEntryText(name, entityName(db_, kClubName, club), club, gap, n);
}

// The name fills columns 0 to 29 and the club name 31 to 60, with the club number directly after.
// Club 12, gap 30 and record 5 thus end the entry with "12", thirty spaces and "5". Names are cut
// to 30 bytes before they are padded, so a long one cannot push the later columns along.
std::string ListEditor::teamEntryText(const std::string& name, const std::string& clubName,
                                      int club, int gap, int n) const {
  const TextEncoding encoding = db_.header.textEncoding();
  return alignedInColumns(fitText(cutToField(name, 30, encoding), 30), encoding) + " " +
         alignedInColumns(fitText(cutToField(clubName, 30, encoding), 30), encoding) +
         numberText(club) + spaces(gap) + numberText(n);
}

// -1 is accepted and means no selection. An index out of range returns false and leaves the
// selection as it was.
bool ListEditor::select(int index) {
  if (index < -1 || index >= static_cast<int>(list_.entries.size())) return false;
  list_.chosen = index;
  return true;
}

// Expects entries already sorted by order_. An entry equal to existing ones goes after them, and
// the new entry becomes the selected one.
int ListEditor::insertEntry(std::string entry, int record, int club) {
  std::vector<std::string>& entries = list_.entries;
  auto at = std::upper_bound(
      entries.begin(), entries.end(), entry,
      [&](const std::string& a, const std::string& b) { return order_.before(a, b); });
  // The position is kept as an index because inserting into the vector can invalidate the
  // iterator.
  const auto index = at - entries.begin();
  list_.insertAt(static_cast<std::size_t>(index), std::move(entry), record);
  clubs_.insert(clubs_.begin() + index, club);
  list_.chosen = static_cast<int>(index);
  return list_.chosen;
}

// Callers settle the selection afterwards: finishEditName through insertEntry, confirmDelete by
// setting it to -1.
void ListEditor::eraseEntry(int index) {
  list_.erase(static_cast<std::size_t>(index));
  clubs_.erase(clubs_.begin() + index);
}

ListEditor::Dialog ListEditor::addNew() {
  // Set on the button press, before the dialog returns anything, so closeBox asks its question
  // even when the dialog is left empty.
  changesPending_ = true;
  // Sends dialogClosed to finishAddNew rather than finishEditName.
  editing_ = false;
  if (kind_ == ListKind::Teams) {
    teamEntry_.emplace(db_, "", 0, order_);
    dialog_ = Dialog::Enterteam;
  } else {
    nameEntry_.emplace("", kind_ == ListKind::Clubs, db_.header.textEncoding());
    dialog_ = Dialog::EnterName;
  }
  return dialog_;
}

ListEditor::Dialog ListEditor::editName() {
  changesPending_ = true;
  if (list_.chosen < 0) return Dialog::None;
  editing_ = true;
  // finishEditName works on this index, not on the selection of that moment, so the list must not
  // be reordered while the dialog is open.
  editedEntry_ = list_.chosen;
  const std::string& entry = list_.entries[static_cast<std::size_t>(list_.chosen)];
  if (kind_ == ListKind::Teams) {
    // The club comes from clubs_ as a number; the entry shows it too, but only the name is read
    // back from the text.
    const int club = clubs_[static_cast<std::size_t>(list_.chosen)];
    teamEntry_.emplace(db_, trimRight(column(entry, 0, 30, db_.header.textEncoding())), club,
                       order_);
    dialog_ = Dialog::Enterteam;
  } else {
    nameEntry_.emplace(entry, kind_ == ListKind::Clubs, db_.header.textEncoding());
    dialog_ = Dialog::EnterName;
  }
  return dialog_;
}

// Does nothing when no dialog is open, so a second call cannot add or rename twice. A returned
// message does not keep the dialog open: the refused input is dropped with it.
Result<void> ListEditor::dialogClosed() {
  if (dialog_ == Dialog::None) return {};
  // Has to run before the resets below, since both finish methods read their result from the
  // dialog object.
  Result<void> message = editing_ ? finishEditName() : finishAddNew();
  dialog_ = Dialog::None;
  nameEntry_.reset();
  teamEntry_.reset();
  return message;
}

// The count an addition raises belongs to the step that writes the addition, "Close": the
// step begins with the first addition, and a deletion made meanwhile joins it.
void ListEditor::beginAdding() {
  // Later additions find the step open and join it. The name given here is provisional: close()
  // replaces it with closeStepName().
  if (!adding_) adding_.emplace(db_, std::string("Edit ") + recordWord(kind_) + "s");
}

Result<void> ListEditor::finishAddNew() {
  if (kind_ == ListKind::Teams) {
    const TeamEntry& dialog = *teamEntry_;
    if (dialog.club() <= 0) return criticalMessage("No club entered - Aborting!");
    if (dialog.teamName().empty()) return {};
    beginAdding();
    // The new number is one past the table's end, and the count rises at once so that the next
    // addition gets another: from a count of 12, two additions take 13 and 14. Freed slots lower
    // down are not reused. The record itself is written by close().
    int n = db_.recordCount(TableKind::Teams) + 1;
    db_.setRecordCount(TableKind::Teams, n);
    additions_.insert(n);
    insertEntry(teamEntryText(dialog.teamName(), dialog.club(), kEntryGap, n), n, dialog.club());
    return {};
  }
  const std::string& text = nameEntry_->result();
  // An empty result adds nothing and gives no message.
  if (text.empty()) return {};
  beginAdding();
  int n = db_.recordCount(table()) + 1;
  db_.setRecordCount(table(), n);
  additions_.insert(n);
  insertEntry(text + spaces(kEntryGap) + numberText(n), n, 0);
  return {};
}

Result<void> ListEditor::finishEditName() {
  // Read before eraseEntry, after which this index may stand for another entry. The record keeps
  // its number through a rename, so references to it still hold.
  const int n = list_.recordAt(static_cast<std::size_t>(editedEntry_));
  if (kind_ == ListKind::Teams) {
    const TeamEntry& dialog = *teamEntry_;
    if (dialog.club() <= 0) return warningMessage("A club needs to be entered for this team");
    if (dialog.teamName().empty()) return {};
    // Erased and inserted again rather than changed in place, because the new text may sort
    // elsewhere.
    eraseEntry(editedEntry_);
    insertEntry(teamEntryText(dialog.teamName(), dialog.club(), kEditedTeamGap, n), n,
                dialog.club());
    renamed_.insert(n);
    return {};
  }
  const std::string& text = nameEntry_->result();
  if (text.empty()) return {};
  eraseEntry(editedEntry_);
  insertEntry(text + spaces(kEntryGap) + numberText(n), n, 0);
  renamed_.insert(n);
  return {};
}

std::optional<Message> ListEditor::pressDelete() {
  changesPending_ = true;
  if (list_.chosen < 0) return std::nullopt;
  // confirmDelete acts only while this is set, so an answer without a question deletes nothing.
  deleteAsked_ = true;
  return question("Are you sure you want to delete this item?", MessageIcon::Warning,
                  MessageButtons::YesNo, Answer::No);
}

Result<void> ListEditor::confirmDelete(Answer answer) {
  if (!deleteAsked_) return {};
  deleteAsked_ = false;
  if (answer != Answer::Yes || list_.chosen < 0) return {};
  const int n = list_.recordAt(static_cast<std::size_t>(list_.chosen));
  // Checked before anything is written: a refused club leaves record and list untouched.
  if (kind_ == ListKind::Clubs)
    if (std::optional<Message> refusal = refuseClubDeletion(n)) return *refusal;
  if (n >= 1) {
    if (adding_) deletedWhileAdding_ = true;
    // Lives to the end of this block, so the freed record, the cleared match references and the
    // lowered count belong to one undo step.
    const UndoStep step(db_, std::string("Delete ") + recordWord(kind_) + " " +
                                 entryName(list_.entries[static_cast<std::size_t>(list_.chosen)]));
    Result<void> failure = reportStoreFailure([&] {
      freeRecord(n);
      db_.markModified();
      if (kind_ != ListKind::Clubs) clearMatchReferences(n);
    });
    // On a store failure the entry stays listed and selected.
    if (!failure) return failure;
    // Only the last record shortens the table. With a count of 8, deleting 8 leaves 7, while
    // deleting 5 keeps the count and leaves slot 5 marked "#", as removing it would renumber the
    // records above.
    if (n == db_.recordCount(table())) db_.setRecordCount(table(), n - 1);
  }
  eraseEntry(list_.chosen);
  list_.chosen = -1;
  db_.markModified();
  return {};
}

std::optional<Message> ListEditor::refuseClubDeletion(int club) const {
  // Freed teams need no test here: freeRecord leaves their club at 0, which matches no real club
  // number. Players are tested for the "#" mark below.
  for (const TeamRecord& team : db_.readAll<TeamRecord>())
    if (team.club() == club)
      return criticalMessage(
          "There are teams that play for this club. You need to first change the club for these "
          "teams before the club can be deleted.");
  for (const PlayerRecord& player : db_.readAll<PlayerRecord>())
    if (player.reportName()[0] != '#' && player.club() == club)
      return criticalMessage(
          "There are players that play for this club. You need to first change the club for "
          "these players before the club can be deleted.");
  return std::nullopt;
}

// A freed record is "#" with every other byte zero.
void ListEditor::freeRecord(int n) {
  // The slot is overwritten, not removed, and liveEntries passes over it from then on.
  switch (kind_) {
    case ListKind::Clubs: {
      ClubRecord r;
      r.setName("#");
      db_.writeRecord(n, r);
      break;
    }
    case ListKind::Grades: {
      GradeRecord r;
      r.setName("#");
      db_.writeRecord(n, r);
      break;
    }
    case ListKind::Grounds: {
      GroundRecord r;
      r.setName("#");
      db_.writeRecord(n, r);
      break;
    }
    case ListKind::Teams: {
      TeamRecord r;
      r.setName("#");
      db_.writeRecord(n, r);
      break;
    }
  }
}

// Sets to 0 each match field that names the deleted record, so that a match does not go on
// pointing at a freed slot. Clubs have no field here, and confirmDelete does not call this for
// them.
void ListEditor::clearMatchReferences(int n) {
  std::vector<MatchRecord> matches = db_.readAll<MatchRecord>();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    MatchRecord& m = matches[i];
    bool changed = false;
    // Tests one field and clears it through the setter passed in. Teams go through it twice, for
    // home and away, since either side may hold the number.
    auto clear = [&](int value, auto setter) {
      if (value != n) return;
      (m.*setter)(0);
      changed = true;
    };
    switch (kind_) {
      case ListKind::Grades:
        clear(m.grade(), &MatchRecord::setGrade);
        break;
      case ListKind::Grounds:
        clear(m.ground(), &MatchRecord::setGround);
        break;
      case ListKind::Teams:
        clear(m.homeTeam(), &MatchRecord::setHomeTeam);
        clear(m.awayTeam(), &MatchRecord::setAwayTeam);
        break;
      case ListKind::Clubs:
        break;
    }
    // Matches that do not mention the record are not rewritten.
    if (changed) db_.writeRecord(static_cast<int>(i) + 1, m);
  }
}

// The reverse of the entry builders: fields are cut from the columns they were laid out in. The
// team's club is the exception and arrives as a number from clubs_.
void ListEditor::writeEntry(const std::string& entry, int n, int club) {
  const TextEncoding encoding = db_.header.textEncoding();
  // Clubs, grades and grounds are built on zero bytes: every field the entry does not carry is
  // written as zero. Grades and grounds share one layout.
  auto writeNamed = [&](auto record) {
    record.setName(column(entry, 0, 40, encoding));
    record.setAbbreviation(column(entry, kAbbreviationColumn, 7, encoding));
    db_.writeRecord(n, record);
  };
  switch (kind_) {
    case ListKind::Clubs: {
      ClubRecord r;
      r.setName(column(entry, 0, 40, encoding));
      r.setAbbreviation(column(entry, kAbbreviationColumn, 7, encoding));
      // Without this test, a short entry's address columns would be read from beyond its end; such
      // a club gets empty addresses instead.
      bool withUrls = shownColumns(entry, encoding) >= kEntryWithUrlsLength;
      r.setClubUrl(withUrls ? column(entry, kClubUrlColumn, 100, encoding) : "");
      r.setLogoUrl(withUrls ? column(entry, kLogoUrlColumn, 100, encoding) : "");
      db_.writeRecord(n, r);
      break;
    }
    case ListKind::Grades:
      writeNamed(GradeRecord{});
      break;
    case ListKind::Grounds:
      writeNamed(GroundRecord{});
      break;
    case ListKind::Teams: {
      // A team keeps its reserved bytes (its points deductions, or another program's values):
      // renaming it or moving it to another club must not take them away. One added here
      // starts from zero bytes, whatever its slot held.
      TeamRecord r = additions_.contains(n) ? TeamRecord{} : db_.readRecord<TeamRecord>(n);
      r.setName(column(entry, 0, 30, encoding));
      r.setClub(club);
      db_.writeRecord(n, r);
      break;
    }
  }
}

std::string ListEditor::entryName(const std::string& entry) const {
  // Teams have 30 columns of name, the other kinds 40; the padding is trimmed off.
  return trimRight(column(entry, 0, kind_ == ListKind::Teams ? 30 : 40, db_.header.textEncoding()));
}

// "Add Club Wanderers", "Rename Team Eastwood A", or "Edit Clubs" for more than one change.
std::string ListEditor::closeStepName() const {
  std::vector<std::string> added, renamed;
  for (std::size_t i = 0; i < list_.entries.size(); ++i) {
    // Additions are tested first, so a record added and then renamed before Close counts once, as
    // added.
    if (additions_.contains(list_.recordAt(i)))
      added.push_back(entryName(list_.entries[i]));
    else if (renamed_.contains(list_.recordAt(i)))
      renamed.push_back(entryName(list_.entries[i]));
  }
  const std::string word = recordWord(kind_);
  // The deletion shares this step, so naming a single addition or rename would not describe all
  // that Undo takes back.
  if (deletedWhileAdding_) return "Edit " + word + "s";
  if (added.size() == 1 && renamed.empty()) return "Add " + word + " " + added.front();
  if (renamed.size() == 1 && added.empty()) return "Rename " + word + " " + renamed.front();
  return "Edit " + word + "s";
}

std::optional<Message> ListEditor::undoRefusal() const {
  // Until close() these changes exist in the list alone, and a reload, which rebuilds it from the
  // records, would drop them.
  if (additions_.empty() && renamed_.empty()) return std::nullopt;
  return plainMessage(
      "Undo and Redo wait until the additions and renames in this list are written: press "
      "Close first.");
}

void ListEditor::reload() {
  list_.clear();
  clubs_.clear();
  fillList();
}

Result<void> ListEditor::close() {
  // Everything written here (and the dictionary's tidying) is undone at once, with the counts
  // the additions raised.
  if (!adding_) adding_.emplace(db_, std::string());
  // Must come before additions_, renamed_ and deletedWhileAdding_ are reset below, as the name is
  // worked out from them. It also names the step just opened when nothing had been added.
  adding_->rename(closeStepName());
  // Kept for the failure path. It already includes the numbers handed out by finishAddNew.
  const int countBefore = db_.recordCount(table());
  const int count = std::max(countBefore, static_cast<int>(list_.entries.size()));
  Result<void> failure = reportStoreFailure([&] {
    for (std::size_t i = 0; i < list_.entries.size(); ++i) {
      const int n = list_.recordAt(i);
      // Every listed entry is written, changed or not; a number outside 1 to count is passed over.
      if (n >= 1 && n <= count) writeEntry(list_.entries[i], n, clubs_[i]);
    }
    db_.setRecordCount(table(), count);
    pruneDictionary(db_, dictionaryKindOf(kind_));
  });
  // Entries already written stay written; saving the database again is up to the user.
  db_.markModified();
  // After a failure the pending marks and open_ also stay as they are, so the window remains open
  // and Close can be pressed again; that attempt starts a new step.
  if (!failure) db_.setRecordCount(table(), countBefore);
  adding_.reset();
  deletedWhileAdding_ = false;
  if (!failure) return failure;
  changesPending_ = false;
  additions_.clear();
  renamed_.clear();
  open_ = false;
  return {};
}

// Closes at once when nothing is pending. Otherwise the window stays open until answerCloseBox
// receives Ok.
std::optional<Message> ListEditor::closeBox() {
  if (!changesPending_) {
    open_ = false;
    return std::nullopt;
  }
  closeAsked_ = true;
  return question("Changes will be lost", MessageIcon::Warning, MessageButtons::OkCancel,
                  Answer::Cancel);
}

void ListEditor::answerCloseBox(Answer answer) {
  if (!closeAsked_) return;
  closeAsked_ = false;
  if (answer != Answer::Ok) return;
  // Records given out by "Add New" at the top of the table were never written (or were freed
  // again by a deletion): they leave the count, so the table ends with a real record.
  int count = db_.recordCount(table());
  while (count > 0 && additions_.contains(count)) --count;
  // With additions 13 and 14 and a count of 14, the loop stops at 12. The count is set before
  // adding_ is reset, while the step that raised it is still open.
  db_.setRecordCount(table(), count);
  adding_.reset();
  open_ = false;
}

}  // namespace ovalbook
