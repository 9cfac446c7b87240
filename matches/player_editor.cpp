/*
 * Holds the state of one player form as text boxes plus a chosen club, a chosen position and two
 * ticks, and turns it into a stored player record. Opening loads the record named by the shared
 * edit context, or leaves the starting values for a new player. Edits go through setters that keep
 * the changed mark cancel() relies on. Saving reads the whole player table, checks the form
 * against it and against the field sizes, and only then builds and writes the record. The record
 * number left in the context tells the caller how the form closed: the saved record, or 0 when
 * nothing was saved.
 */
#include "matches/player_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "reference/list_editor.h"
#include "reference/name_entry.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/text_conversion.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Equals the limit maxLength() gives the report name box, so a suggestion is no longer than what
// the user could type there. The two belong together when either changes.
constexpr int kReportNameSuggestionLength = 18;
constexpr int kFirstShownYear = 1851;
constexpr int kLastShownYear = 2099;
constexpr int kFirstBirthYear = 1800;

// Letter case folded as the single-byte code page folds it.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // The unsigned copy matters: where char is signed, bytes from 0x80 up are negative and would
    // miss the range tests below.
    auto u = static_cast<unsigned char>(c);
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form; adding
    // 0x20 would turn it into the division sign.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
      u = static_cast<unsigned char>(u + 0x20);
    else if (u == 0x8A || u == 0x8C || u == 0x8E)
      u = static_cast<unsigned char>(u + 0x10);
    else if (u == 0x9F)
      u = 0xFF;
    c = static_cast<char>(u);
  }
  return lower;
}

// The same in UTF-8, for the letters the code page has and the rest of Latin Extended-A: each
// capital becomes its small letter, so that no two distinct names compare alike.
char32_t lowerLatin(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // Latin Extended-A sets each capital directly before its small letter, but the capitals are even
  // in some stretches and odd in others. So 0x141 is odd in an odd-even stretch and becomes 0x142,
  // while 0x100 becomes 0x101. The gaps at 0x138 and 0x149 are small letters without a capital
  // here.
  const bool pairedEvenOdd = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool pairedOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // 0x130, the dotted capital I, is left alone because the next code is the dotless small i, a
  // different letter.
  if (pairedEvenOdd && c % 2 == 0 && c != 0x130) return c + 1;
  if (pairedOddEven && c % 2 == 1) return c + 1;
  return c;
}

// Picks the folding by the database's encoding; both sides of a comparison must be folded with the
// same one. In UTF-8 the loop steps by the decoded length, and by one byte where nothing decodes,
// so it moves forward on any input.
std::string lowerCase(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return lowerCase(text);
  std::string lower;
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = utf8CharacterAt(text, at);
    if (!decoded) {
      lower += text[at++];  // a stray byte is kept as it is
      continue;
    }
    appendUtf8(lower, lowerLatin(decoded->first));
    at += decoded->second;
  }
  return lower;
}

// A whole-number box and the range of the field it is stored in.
struct NumberBox {
  // The limits are those of the storage, not of good sense: they can be wider than numberRange(),
  // as for the rating, which is offered as 1 to 5 but checked here as a 16-bit number.
  PlayerBox box;
  std::int64_t low;
  std::int64_t high;
};
constexpr std::int64_t kInt16Low = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16High = std::numeric_limits<std::int16_t>::max();
// outOfRange() reports the first entry that fails, so this order decides which box the user hears
// about when several are wrong.
constexpr NumberBox kNumberBoxes[] = {
    {PlayerBox::Rating, kInt16Low, kInt16High},
    {PlayerBox::Matches, kInt16Low, kInt16High},
    {PlayerBox::Tries, kInt16Low, kInt16High},
    {PlayerBox::Conversions, kInt16Low, kInt16High},
    {PlayerBox::Penalties, std::numeric_limits<std::int32_t>::min(),
     std::numeric_limits<std::int32_t>::max()},
    {PlayerBox::Attempts, kInt16Low, kInt16High},
    {PlayerBox::FieldGoals, kInt16Low, kInt16High},
    {PlayerBox::YearFirstMatch, kInt16Low, kInt16High},
    {PlayerBox::YearLastMatch, kInt16Low, kInt16High},
};

// The text boxes and the width in bytes of the field each is stored in, for the refusal of a
// text too long for it.
struct TextField {
  // These widths must match the ones buildRecord() cuts to; a smaller width there would silently
  // drop text that passed the check here.
  PlayerBox box;
  int width;
  const char* label;
};
constexpr TextField kTextFields[] = {
    {PlayerBox::FirstName, 25, "The First Name"},
    {PlayerBox::LastName, 25, "The Last Name"},
    {PlayerBox::ReportName, 30, "The Report Name"},
    {PlayerBox::PictureUrl, 50, "The Picture URL"},
};

// A typed number as it is stored: its numeric value rounded, halves to even.
double wholeValue(const std::string& text) {
  // nearbyint follows the current rounding mode, to nearest even by default: 2.5 becomes 2 and 3.5
  // becomes 4.
  return std::nearbyint(numericValue(text));
}

std::string figureText(std::int64_t value) {
  return trimLeft(numberText(value));
}

}  // namespace

// The order is part of the stored data, since a record keeps the entry's index: Fullback is 1 in
// the league list and 11 in the union list. Inserting or moving a name would change the position
// of players already stored.
const std::vector<std::string>& PlayerEditor::positionNames(bool leagueMode) {
  static const std::vector<std::string> league{"Fullback", "Winger",    "Centre",     "5/8", "Half",
                                               "Hooker",   "Front Row", "Second Row", "Lock"};
  static const std::vector<std::string> union_{
      "Loosehead Prop", "Hooker",   "Tighthead Prop", "Lock",   "Flanker", "Number 8",
      "Scrum Half",     "Fly Half", "Centre",         "Winger", "Fullback"};
  return leagueMode ? league : union_;
}

// The latest year comes from the day handed over at construction, not from the clock, so it stays
// the same while the form is open.
DateEntry PlayerEditor::dateOfBirthEntry() const {
  DateRules rules{
      kFirstBirthYear, today_.year, true,
      Message{"Incorrect Date Format", MessageIcon::Critical, MessageButtons::OkCancel, "Error"},
      true};
  return DateEntry(text(PlayerBox::DateOfBirth), today_, std::move(rules));
}

PlayerEditor::PlayerEditor(Database& db, EditContext& context, bool leagueMode, CalendarDate today,
                           const TextOrder& order)
    : db_(db),
      context_(context),
      clubs_(clubChoices(db, kClubEntryGap, order)),
      separateGoals_(db.header.separateGoals() != 0),
      today_(today) {
  // The blank entry takes index 0, which makes a name's index in the list equal its stored number.
  // The list has to be complete before show() runs, because show() checks the stored position
  // against its size.
  positionEntries_.push_back("");
  for (const std::string& name : positionNames(db.header.leagueModeOr(leagueMode)))
    positionEntries_.push_back(name);
  for (PlayerBox box : {PlayerBox::Matches, PlayerBox::Tries, PlayerBox::Conversions,
                        PlayerBox::Penalties, PlayerBox::Attempts, PlayerBox::FieldGoals})
    boxes_[index(box)] = "0";
  int n = context_.currentPlayer;
  // stored_ is filled only for a number within the table; while it is empty, buildRecord() starts
  // from a blank record.
  if (n >= 1 && n <= db_.recordCount(TableKind::Players)) {
    stored_ = db_.readRecord<PlayerRecord>(n);
    show(*stored_);
  }
  changed_ = false;
}

// Writes the boxes directly rather than through setText(), so that loading a player does not count
// as an edit.
void PlayerEditor::show(const PlayerRecord& p) {
  boxes_[index(PlayerBox::ReportName)] = trimRight(p.reportName());
  boxes_[index(PlayerBox::DateOfBirth)] = trimRight(p.dateOfBirth());
  boxes_[index(PlayerBox::FirstName)] = trimRight(p.firstName());
  boxes_[index(PlayerBox::LastName)] = trimRight(p.lastName());
  boxes_[index(PlayerBox::PictureUrl)] = trimRight(p.pictureUrl());
  // A position outside the list leaves nothing chosen. The league list has 10 entries with its
  // blank one, so a stored 11 fails the test and chosenPosition_ stays -1.
  if (p.position() >= 0 && p.position() < static_cast<int>(positionEntries_.size()))
    chosenPosition_ = p.position();
  if (const int club = clubs_.indexOf(p.club()); club >= 0) chosenClub_ = club;
  active_ = p.active() == 1;
  leftOffWebSite_ = p.leftOffWebSite();
  boxes_[index(PlayerBox::Matches)] = figureText(p.histMatches());
  boxes_[index(PlayerBox::Tries)] = figureText(p.histTries());
  boxes_[index(PlayerBox::Conversions)] = figureText(p.histConversions());
  boxes_[index(PlayerBox::Penalties)] = figureText(p.histPenalties());
  boxes_[index(PlayerBox::Attempts)] = figureText(p.histAttempts());
  boxes_[index(PlayerBox::FieldGoals)] = figureText(p.histFieldGoals());
  boxes_[index(PlayerBox::Rating)] = figureText(p.rating());
  // Years outside 1851 to 2099 are shown as an empty box: 0 and 1850 give no text, 1851 is shown.
  auto year = [](int y) {
    return y >= kFirstShownYear && y <= kLastShownYear ? figureText(y) : "";
  };
  boxes_[index(PlayerBox::YearFirstMatch)] = year(p.yearFirstMatch());
  boxes_[index(PlayerBox::YearLastMatch)] = year(p.yearLastMatch());
}

void PlayerEditor::setText(PlayerBox box, std::string text) {
  std::string& current = boxes_[index(box)];
  // A view that hands back the text it was given changes nothing, so the changed mark is not set
  // and cancel() asks no needless question.
  if (current == text) return;
  current = std::move(text);
  if (box != PlayerBox::PictureUrl) changed_ = true;
}

// Limits for typing only; setText() does not apply them. The report name box takes 18 characters
// though its field holds 30 bytes, so a longer stored name can still be loaded and saved.
int PlayerEditor::maxLength(PlayerBox box) {
  switch (box) {
    case PlayerBox::FirstName:
    case PlayerBox::LastName:
      return 25;
    case PlayerBox::ReportName:
      return 18;
    case PlayerBox::DateOfBirth:
    case PlayerBox::Matches:
    case PlayerBox::Tries:
    case PlayerBox::Conversions:
    case PlayerBox::Penalties:
      return 10;
    case PlayerBox::Rating:
      return 1;
    case PlayerBox::PictureUrl:
      return 50;
    case PlayerBox::Attempts:
    case PlayerBox::FieldGoals:
      return 3;
    case PlayerBox::YearFirstMatch:
    case PlayerBox::YearLastMatch:
      return 4;
  }
  // All boxes have a case above, so this is reached only by a value outside the enum. Leaving out
  // a default lets a compiler point out a box added later without a length.
  return 0;
}

// The upper limit is the tighter of field and box: 32767 and 2147483647 are the largest 16-bit and
// 32-bit values, while 999 and 9999 come from boxes of 3 and 4 characters.
std::optional<NumberRange> PlayerEditor::numberRange(PlayerBox box) {
  switch (box) {
    case PlayerBox::Rating:
      return NumberRange{1, 5, 0};
    case PlayerBox::Matches:
    case PlayerBox::Tries:
    case PlayerBox::Conversions:
      return NumberRange::count(32767);
    case PlayerBox::Penalties:
      return NumberRange::count(2147483647);
    case PlayerBox::Attempts:
    case PlayerBox::FieldGoals:
      return NumberRange::count(999);
    case PlayerBox::YearFirstMatch:
    case PlayerBox::YearLastMatch:
      return NumberRange::count(9999);
    default:
      return std::nullopt;
  }
}

std::string PlayerEditor::label(PlayerBox box) const {
  switch (box) {
    case PlayerBox::FirstName:
      return "First Name";
    case PlayerBox::LastName:
      return "Last Name";
    case PlayerBox::ReportName:
      return "Report Name";
    case PlayerBox::DateOfBirth:
      return "Date of Birth";
    case PlayerBox::Rating:
      return "Rating (1-5)";
    case PlayerBox::PictureUrl:
      return "Picture URL";
    case PlayerBox::Matches:
      return "Matches";
    case PlayerBox::YearFirstMatch:
      return "Year of 1st Match";
    case PlayerBox::YearLastMatch:
      return "Year of Last Match";
    case PlayerBox::Tries:
      return "Tries";
    case PlayerBox::Conversions:
      // Without separate goals this one box stands for all goals, and the penalties box is hidden.
      // outOfRange() uses the same label, so its message names the box as the user sees it.
      return separateGoals_ ? "Conversions" : "Goals";
    case PlayerBox::Penalties:
      return "Penalties";
    case PlayerBox::Attempts:
      return "Attempts";
    case PlayerBox::FieldGoals:
      return "Field Goals";
  }
  return {};
}

// Hiding affects the view alone: the penalties keep their value, which is still checked and
// written on a save.
bool PlayerEditor::visible(PlayerBox box) const {
  return box != PlayerBox::Penalties || separateGoals_;
}

void PlayerEditor::setActive(bool ticked) {
  if (active_ == ticked) return;
  active_ = ticked;
  changed_ = true;
}

void PlayerEditor::setLeftOffWebSite(bool ticked) {
  // Set before the comparison, so setting the box to the value it already shows also counts as the
  // user's decision, and buildRecord() then writes the byte.
  leftOffWebSiteEdited_ = true;
  if (leftOffWebSite_ == ticked) return;
  leftOffWebSite_ = ticked;
  changed_ = true;
}

bool PlayerEditor::chooseClub(int index) {
  // -1 is accepted because it clears the choice; any other index must be an entry of the list.
  if (index < -1 || index >= static_cast<int>(clubs_.entries.size())) return false;
  if (index != chosenClub_) changed_ = true;
  chosenClub_ = index;
  return true;
}

bool PlayerEditor::choosePosition(int index) {
  // Nothing chosen (-1) and the blank entry (0) are different values, and each is stored as it
  // stands.
  if (index < -1 || index >= static_cast<int>(positionEntries_.size())) return false;
  chosenPosition_ = index;
  return true;
}

// Suggests the first name's initial and the last name: "John" and "Smith" give "J Smith", and
// without a first name the last name stands alone. A report name already entered is left as it is.
void PlayerEditor::leaveLastName() {
  if (!trimRight(text(PlayerBox::ReportName)).empty()) return;
  const std::string& last = text(PlayerBox::LastName);
  std::string first = trimLeft(text(PlayerBox::FirstName));
  const TextEncoding encoding = db_.header.textEncoding();
  std::string suggestion = first.empty() ? last : firstCharacter(first, encoding) + " " + last;
  // The initial and the cut both go by the encoding, so that a letter of several bytes is not
  // split.
  setText(PlayerBox::ReportName, cutToField(suggestion, kReportNameSuggestionLength, encoding));
}

std::optional<Message> PlayerEditor::leavePictureUrl() const {
  if (isPictureAddress(text(PlayerBox::PictureUrl))) return std::nullopt;
  return warningMessage("The Picture URL must end with a .gif or .jpg");
}

int PlayerEditor::chosenClubNumber() const {
  return clubs_.clubAt(chosenClub_);
}

// Expects the whole player table in record order, since a record's number is taken from its place
// in the vector. The required entries come first, then the lengths, and the search for a duplicate
// name last.
std::optional<Message> PlayerEditor::refusal(const std::vector<PlayerRecord>& players) const {
  std::string reportName = trim(text(PlayerBox::ReportName));
  if (reportName.empty()) return warningMessage("A report name needs to be entered");
  if (trim(text(PlayerBox::LastName)).empty())
    return warningMessage("A last name needs to be entered");
  if (chosenClubNumber() <= 0) return warningMessage("A club must be assigned to this player");
  const TextEncoding encoding = db_.header.textEncoding();
  for (const TextField& field : kTextFields)
    if (auto tooLong =
            fieldOverflow(trimRight(text(field.box)), field.width, field.label, encoding))
      return tooLong;
  std::string wanted = lowerCase(reportName, encoding);
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Skips the player being edited, who would otherwise clash with his own name. Record numbers
    // start at 1, so the 0 of a new player skips nobody.
    if (static_cast<int>(i) + 1 == context_.currentPlayer) continue;
    if (lowerCase(trimRight(players[i].reportName()), encoding) == wanted)
      return criticalMessage("A player with that report name already exists");
  }
  return std::nullopt;
}

// Numbers are stored in fields of fixed width: a value that does not fit is refused rather
// than stored wrapped round.
std::optional<Message> PlayerEditor::outOfRange() const {
  for (const NumberBox& n : kNumberBoxes) {
    double value = wholeValue(text(n.box));
    // Compared as doubles, before any conversion, because converting a double that does not fit an
    // integer type is undefined. The test asks for values inside the range, so a NaN is refused
    // too. With halves to even, 32767.4 passes as 32767 and 32767.5 is refused as 32768.
    if (value >= static_cast<double>(n.low) && value <= static_cast<double>(n.high)) continue;
    return warningMessage(label(n.box) + " must be a number from " + std::to_string(n.low) +
                          " to " + std::to_string(n.high));
  }
  return std::nullopt;
}

PlayerRecord PlayerEditor::buildRecord() const {
  // The conversion to int relies on outOfRange() having passed first, as savePlayer() ensures.
  auto whole = [this](PlayerBox box) { return static_cast<int>(wholeValue(text(box))); };
  // An edited player keeps the reserved bytes he was read with (another program's included);
  // a new one starts from zero bytes, whatever the freed slot he takes held.
  PlayerRecord r = stored_.value_or(PlayerRecord{});
  // The byte is left alone only when the box was not touched and reads unticked.
  if (leftOffWebSiteEdited_ || leftOffWebSite_) r.setLeftOffWebSite(leftOffWebSite_);
  const TextEncoding encoding = db_.header.textEncoding();
  auto stored = [&](PlayerBox box, int width) { return cutToField(text(box), width, encoding); };
  r.setReportName(stored(PlayerBox::ReportName, 30));
  r.setDateOfBirth(text(PlayerBox::DateOfBirth));
  r.setClub(chosenClubNumber());
  r.setActive(active_ ? 1 : 0);
  r.setHistMatches(whole(PlayerBox::Matches));
  r.setHistTries(whole(PlayerBox::Tries));
  r.setHistConversions(whole(PlayerBox::Conversions));
  r.setHistPenalties(static_cast<std::int64_t>(wholeValue(text(PlayerBox::Penalties))));
  r.setHistAttempts(whole(PlayerBox::Attempts));
  r.setHistFieldGoals(whole(PlayerBox::FieldGoals));
  r.setRating(whole(PlayerBox::Rating));
  r.setPosition(chosenPosition_);
  r.setLastName(trimRight(stored(PlayerBox::LastName, 25)));
  r.setFirstName(trimRight(stored(PlayerBox::FirstName, 25)));
  r.setYearFirstMatch(whole(PlayerBox::YearFirstMatch));
  r.setYearLastMatch(whole(PlayerBox::YearLastMatch));
  r.setPictureUrl(trimRight(stored(PlayerBox::PictureUrl, 50)));
  return r;
}

// Both checks come before the first write, so a refusal leaves the database and the form
// untouched. The table is read once, and the duplicate check and the search for a freed record use
// that same copy.
Result<void> PlayerEditor::savePlayer() {
  return reportStoreFailure([&]() -> Result<void> {
    std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
    if (std::optional<Message> refused = refusal(players)) return *refused;
    if (std::optional<Message> refused = outOfRange()) return *refused;
    writePlayer(players);
    return {};
  });
}

// A new player takes the first freed record, or one past the end, which is counted only once
// it is written: a failed write leaves the table and the window as they were.
void PlayerEditor::writePlayer(const std::vector<PlayerRecord>& players) {
  int number = context_.currentPlayer;
  if (number == 0) {
    auto freeSlot = std::find_if(players.begin(), players.end(), [](const PlayerRecord& p) {
      // A deleted player's record stays in the table with "#" as its report name. With 12 records
      // of which the 5th is freed, a new player becomes number 5; with none freed he becomes 13.
      return trimRight(p.reportName()) == "#";
    });
    number = freeSlot != players.end() ? static_cast<int>(freeSlot - players.begin()) + 1
                                       : db_.recordCount(TableKind::Players) + 1;
  }
  // Built before the undo step because the step's title carries the player's name. The step object
  // lives to the end of the function and so spans the write and the new record count.
  const PlayerRecord record = buildRecord();
  const UndoStep step(db_, (context_.currentPlayer == 0 ? "New Player " : "Edit Player ") +
                               trimRight(listName(record)));
  db_.writeRecord(number, record);
  if (number > db_.recordCount(TableKind::Players)) db_.setRecordCount(TableKind::Players, number);
  // Done only after the write, as writeRecord() may throw. From here on a new player counts as an
  // existing one, and the caller finds his record by this number.
  context_.currentPlayer = number;
  changed_ = false;
  db_.markModified();
  saved_ = true;
  open_ = false;
}

// Without changes the form closes at once. Otherwise it stays open, and only answerCancel() can
// finish the closing, which is why the pending question is remembered.
std::optional<Message> PlayerEditor::cancel() {
  if (!changed_) {
    closeUnsaved();
    return std::nullopt;
  }
  cancelAsked_ = true;
  // Enter keeps the window and its changes: only a deliberate OK drops them.
  return Message{"Changes will not be saved",
                 MessageIcon::Warning,
                 MessageButtons::OkCancel,
                 {},
                 {},
                 Answer::Cancel};
}

void PlayerEditor::answerCancel(Answer answer) {
  // An answer counts only while a question is pending, and only once. Any answer but OK keeps the
  // form open with its changes, and cancel() can then ask again.
  if (!cancelAsked_) return;
  cancelAsked_ = false;
  if (answer == Answer::Ok) closeUnsaved();
}

void PlayerEditor::closeUnsaved() {
  saved_ = false;
  open_ = false;
  // Clears the number of an edited player as well, so the caller does not take a form closed
  // without saving for a saved one.
  context_.currentPlayer = 0;
}

}  // namespace ovalbook
