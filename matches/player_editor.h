#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matches/calendar_date.h"
#include "matches/date_entry.h"
#include "matches/edit_context.h"
#include "reference/lookups.h"
#include "store/database.h"
#include "store/message.h"
#include "store/number_range.h"
#include "store/records.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// The text boxes of the player editor, each with the control it is shown in.
enum class PlayerBox {
  FirstName,       // Text6
  LastName,        // Text5
  ReportName,      // Text4
  DateOfBirth,     // Text1
  Rating,          // Text3
  PictureUrl,      // Text7
  Matches,         // Text2(1)
  YearFirstMatch,  // Text2(2)
  YearLastMatch,   // Text2(3)
  Tries,           // Text2(4)
  Conversions,     // Text2(5)
  Penalties,       // Text2(6)
  Attempts,        // Text2(7)
  FieldGoals,      // Text2(8)
};
inline constexpr int kPlayerBoxCount = 14;

// The player editor window without its widgets: creates the player ctx.currentPlayer names (0
// for a new one) or edits it, and writes one player record on "OK". After a save the record
// number is in ctx.currentPlayer; after closing without saving it is 0.
//
// Questions are answered by a follow-up call: cancel() then answerCancel(). The date of birth
// box is a DateEntry of its own (dateOfBirthEntry()), whose stored text comes back through
// setText(PlayerBox::DateOfBirth, ...).
class PlayerEditor {
 public:
  static constexpr const char* kCaption = "Players";
  static constexpr int kHelpTopic = 300;
  static constexpr int kClubEntryGap = 60;

  // Opening. The positions are those of the database's own rugby code; leagueMode (true: the
  // rugby league list, false: union) stands in for a database that records none. No date of
  // birth may lie in a year after today's. The club list is sorted in order.
  PlayerEditor(Database& db, EditContext& context, bool leagueMode, CalendarDate today,
               const TextOrder& order = storedTextOrder());

  // The position list after its blank entry, in stored-index order from 1.
  static const std::vector<std::string>& positionNames(bool leagueMode);
  // The date of birth box, showing the box's text: blank, or a real day from 1800 to the end of
  // today's year, typed in any form a date box reads; anything else is refused with "Incorrect
  // Date Format" (OK goes back to the box, Cancel empties it).
  DateEntry dateOfBirthEntry() const;
  // Typing in the date of birth box sets the changed mark at once, as typing in any box does,
  // though the date is taken only once the user has finished typing it.
  void typeInDateOfBirth() { changed_ = true; }

  // Boxes: text as typed, the box's length limit for the view, its label and whether it is
  // shown. Typing in a name, date, rating or historical box sets the changed mark.
  const std::string& text(PlayerBox box) const { return boxes_[index(box)]; }
  void setText(PlayerBox box, std::string text);
  static int maxLength(PlayerBox box);
  // What a number box takes: whole numbers its field holds and its length allows, a rating
  // from 1 to 5. Nothing for a box of text.
  static std::optional<NumberRange> numberRange(PlayerBox box);
  std::string label(PlayerBox box) const;
  bool visible(PlayerBox box) const;

  // "Active" (Check1(0)).
  bool active() const { return active_; }
  void setActive(bool ticked);

  // "Leave off the web site": his page is not written and other pages call him "Player".
  bool leftOffWebSite() const { return leftOffWebSite_; }
  void setLeftOffWebSite(bool ticked);

  // "Club" (Combo1): live clubs, sorted, each ending with the club's record number.
  const std::vector<std::string>& clubEntries() const { return clubs_.entries; }
  int chosenClub() const { return chosenClub_; }  // -1: none
  bool chooseClub(int index);

  // "Position" (Combo2): a blank entry, then the positions; -1 when nothing is chosen.
  const std::vector<std::string>& positionEntries() const { return positionEntries_; }
  int chosenPosition() const { return chosenPosition_; }
  bool choosePosition(int index);

  bool changed() const { return changed_; }

  // The focus leaves "Last Name": an empty report name gets a suggestion.
  void leaveLastName();
  // The focus leaves "Picture URL": the warning to show, after which the focus stays there.
  std::optional<Message> leavePictureUrl() const;

  // "OK": writes the player and closes, or returns the refusal and stays open.
  Result<void> savePlayer();
  // "Cancel" or the close box: the question to ask, or nothing when the window closed at once.
  std::optional<Message> cancel();
  void answerCancel(Answer answer);

  bool isOpen() const { return open_; }
  bool saved() const { return saved_; }

 private:
  static constexpr std::size_t index(PlayerBox box) { return static_cast<std::size_t>(box); }
  void show(const PlayerRecord& player);
  std::optional<Message> refusal(const std::vector<PlayerRecord>& players) const;
  std::optional<Message> outOfRange() const;
  int chosenClubNumber() const;
  PlayerRecord buildRecord() const;
  void closeUnsaved();
  void writePlayer(const std::vector<PlayerRecord>& players);

  Database& db_;
  EditContext& context_;
  std::array<std::string, kPlayerBoxCount> boxes_;
  bool active_ = true;
  bool leftOffWebSite_ = false;
  // Until the box is changed here, the byte keeps what it held, even another program's value.
  bool leftOffWebSiteEdited_ = false;
  // The player as stored when one is edited: what the boxes do not show is kept from it.
  std::optional<PlayerRecord> stored_;
  ClubChoices clubs_;
  int chosenClub_ = -1;
  std::vector<std::string> positionEntries_;
  int chosenPosition_ = -1;
  bool separateGoals_;
  bool changed_ = false;
  bool open_ = true;
  bool saved_ = false;
  bool cancelAsked_ = false;
  CalendarDate today_;
};

}  // namespace ovalbook
