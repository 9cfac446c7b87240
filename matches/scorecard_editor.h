#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matches/edit_context.h"
#include "matches/match_details.h"
#include "store/database.h"
#include "store/message.h"
#include "store/number_range.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// "List Players": which players a line's list offers.
enum class PlayerFilter {
  Active,  // active players of the scoring club
  All,     // every player of the scoring club
  Global,  // every player of every club
};

// The number boxes of a line, left to right: "Tries", "Con", "Pen", "Att", "DG".
enum class ScoreColumn { Tries = 0, Conversions, PenaltyGoals, KickAttempts, DropGoals };

// The boxes of a line after the scores: "Role" (S started, R replacement, U replacement who did
// not come on, blank not recorded), "Yellow" and "Red" (cards, blank for none).
enum class MarkColumn { Role = 0, Yellow, Red };

// The letter a role is typed and shown as; "" for NotRecorded.
std::string roleLetter(PlayerRole role);
// The role a typed letter stands for (either case); nullopt for anything else.
std::optional<PlayerRole> roleOfLetter(std::string_view text);

// The scorecard record of the open side: context.matchScorecards[context.scorecardSlot],
// allocated first (the count raised, a blank record written) when the side has none yet.
std::int32_t openScorecard(Database& db, EditContext& context);

// The entries a line's list offers when it is opened: a blank entry, the line's player when it
// has one (currentPlayer > 0, shown as currentEntry), then the live players the filter admits.
// The blank entry first, the players sorted in the given order of their entries.
PickList playerChoices(const Database& db, int currentPlayer, std::string_view currentEntry,
                       PlayerFilter filter, int scoringClub,
                       const TextOrder& order = storedTextOrder());

// The line to report when a player is on two lines (1-based), or 0. entries holds lines 1 to N.
int findListedTwice(const std::vector<std::string>& entries);

// The scorecard window (Form1) for one side without its widgets: 30 lines of a player list and
// five number boxes (as many as the record has rows), which of them are shown, the headings and
// legend of the goals mode, the total, the changed mark, and one method per user event. Opening
// allocates the side's scorecard when it has none.
class ScorecardEditor {
 public:
  static constexpr int kLines = ScorecardRecord::kRows - 1;
  static constexpr int kColumns = 5;
  static constexpr int kMarkColumns = 3;
  // Characters each box takes ("DG" takes any number).
  static constexpr std::array<std::size_t, kColumns> kBoxLength{5, 3, 3, 3, 0};
  // What each box takes: counts that fit the box and the row's 16-bit field.
  static constexpr std::array<NumberRange, kColumns> kBoxRange{
      NumberRange::count(32767), NumberRange::count(999), NumberRange::count(999),
      NumberRange::count(999), NumberRange::count(32767)};

  // The entry of a line whose stored row has figures but no player (0, a freed slot or a
  // number outside the player table), and the record number it carries in the line's list.
  static constexpr const char* kNoPlayerEntry = "(no player)";
  static constexpr int kNoPlayerRecord = -1;

  struct Line {
    PickList player;                              // Combo4(line - 1)
    std::array<std::string, kColumns> boxes;      // Text3, Text6, Text4, Text5, Text9
    std::array<std::string, kMarkColumns> marks;  // Role, Yellow, Red
    // Whether the role or cards were changed here: until they are, the row keeps what its
    // reserved words held, even values this program cannot read.
    bool marksEdited = false;
    const std::string& mark(MarkColumn c) const { return marks[static_cast<std::size_t>(c)]; }
    bool visible = true;  // list, boxes and line number
    // The line opened with figures and no player: its list keeps offering kNoPlayerEntry.
    bool openedWithoutPlayer = false;
    const std::string& box(ScoreColumn c) const { return boxes[static_cast<std::size_t>(c)]; }
    bool showsNoPlayer() const { return player.chosenRecordNumber() == kNoPlayerRecord; }
  };

  // Where the user is sent to put right what OK refused: a line's player list, or one of its
  // boxes. line 0: nowhere.
  struct Focus {
    int line = 0;
    std::optional<ScoreColumn> column;
    bool operator==(const Focus&) const = default;
  };

  // Opening for the side in context.scorecardSlot. teamEntry is the match window's entry of
  // that side's team, which gives the caption. The lines' lists sort their players in order.
  ScorecardEditor(Database& db, EditContext& context, std::string_view teamEntry,
                  const TextOrder& order = storedTextOrder());

  const std::string& caption() const { return caption_; }
  std::int32_t scorecardNumber() const { return scorecard_; }
  // Lines 1 to kLines.
  const Line& line(int j) const { return lines_.at(static_cast<std::size_t>(j - 1)); }
  // N, the "Players per team" lines that are shown and saved.
  int linesUsed() const { return linesUsed_; }
  PlayerFilter filter() const { return filter_; }
  bool changed() const { return changed_; }

  // Goals mode: conversions and penalty goals counted together as goals.
  bool goalsCombined() const { return goalsCombined_; }
  std::string conversionHeading() const { return goalsCombined_ ? " G" : "Con"; }
  std::string conversionLegend() const { return goalsCombined_ ? "G=Goals" : "Con=Conversions"; }
  // The "Pen" boxes, both "Pen" headings and the "Pen=Penalty Goals" legend.
  bool penaltyShown() const { return !goalsCombined_; }

  // Label13: the points the boxes of lines 1 to N add up to, every line counted (a
  // "(no player)" line as well: the match window and the reports count its row too).
  double total() const;
  std::string totalText() const { return boxText(total()); }

  // User events.
  // The user opens a line's list: it is rebuilt from the players the filter admits.
  void openPlayerList(int line);
  // Choosing the blank entry clears the line, its boxes included.
  bool choosePlayer(int line, int index);
  void setBoxText(int line, ScoreColumn column, std::string text);
  // A key typed into a Role, Yellow or Red box replaces what it holds: a role letter (S, R, U,
  // either case) or a count of cards (0 to RowMarks::kMaxCards); Delete or Backspace give "".
  // False, changing nothing, for anything else, so the box never holds what cannot be stored.
  bool setMarkText(int line, MarkColumn column, std::string text);
  // The role and cards a line's boxes stand for.
  RowMarks marksOf(int line) const;
  // A replacement who did not come on: his line is shown apart, as no appearance.
  bool didNotComeOn(int line) const;
  // Such a line's number boxes take nothing while they hold no scores; scores already in them
  // stay open to be cleared (OK refuses them).
  bool scoresLocked(int line) const;
  void chooseFilter(PlayerFilter filter) { filter_ = filter; }
  // Letters typed into a line's closed list: the list is rebuilt as when it opens, and the
  // player whose name the letters start (or a word of it: "bri" finds "Ó Briain"), letter case
  // and accents aside, is chosen as a choice from the list would be. Typed again and again, one
  // letter steps through the names it starts. False when nothing matches: the line keeps its
  // player.
  bool typeInPlayerList(int line, std::string_view typed);
  // Down and Up arrows in a number box, and Enter anywhere on a line (to the next line's
  // player list): the line the focus moves to.
  int lineBelow(int line) const { return line >= linesUsed_ ? 1 : line + 1; }
  int lineAbove(int line) const { return line <= 1 ? linesUsed_ : line - 1; }

  // "New Player": the player editor opens for a new player.
  void pressNewPlayer();
  // The player editor closed: the shown lines' lists offer the players as they now are.
  void playerEditorClosed();

  // OK: writes the scorecard. A message means nothing was written and the window stays open,
  // with refusalFocus() saying where to put it right. A line with figures needs a player (a
  // "(no player)" line is kept as it was stored, its player written as 0).
  Result<void> saveScorecard();
  const Focus& refusalFocus() const { return refusal_; }

  // Cancel or the close box: the question to ask first when the changed mark is set.
  std::optional<Message> requestClose() const;
  // The answer to that question: true when the window closes, the record as it was.
  static bool answerClose(Answer answer) { return answer == Answer::Ok; }

 private:
  Line& lineRef(int j) { return lines_.at(static_cast<std::size_t>(j - 1)); }
  bool validLine(int j) const { return j >= 1 && j <= kLines; }
  void loadLines();
  std::optional<Message> checkFiguresHavePlayers();
  std::optional<Message> checkStoredRanges();
  // A replacement who did not come on (role U) cannot have scored; cards he may have.
  std::optional<Message> checkUnusedDidNotScore();

  Database& db_;
  EditContext& context_;
  const TextOrder& order_;
  std::string caption_;
  std::int32_t scorecard_ = 0;
  std::array<Line, kLines> lines_;
  int linesUsed_ = 0;
  PlayerFilter filter_ = PlayerFilter::Active;
  bool goalsCombined_ = false;
  bool changed_ = false;
  Focus refusal_;
  ScorecardRecord stored_;
};

}  // namespace ovalbook
