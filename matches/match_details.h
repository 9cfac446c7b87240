#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matches/calendar_date.h"
#include "matches/edit_context.h"
#include "matches/match_report_data.h"
#include "store/database.h"
#include "store/message.h"
#include "store/number_range.h"
#include "store/pick_list.h"
#include "store/records.h"
#include "store/result.h"
#include "store/text_order.h"
#include "store/undo_step.h"

namespace ovalbook {

// A number as a text box shows it: shortest decimal text, no leading blank, "0.5" not ".5".
std::string boxText(double value);

enum class Side { Home = 0, Away = 1 };

// The whole points one side's scorecard gives, as the match window shows them: every row 1 to
// "Players per team", with or without a player, as the scorecard window shows and totals them
// and as the match report and the competition table count them. The total is rounded to a
// whole number after each row.
long long sidePoints(const Database& db, const ScorecardRecord& card);

// A match as the user knows it, "12/03/2027 Riverside v Eastwood": the date it was played and
// its teams, as an undo step and a notice name it.
std::string describeMatch(const Database& db, const MatchRecord& match);

// The record number a new match takes: the first deleted slot, else one past the count, which
// is then raised. 0 when the match table is full.
int findMatchSlot(Database& db);

// The date a new match starts with: today, unless its year is outside 1800 to 2100,
// when 2002 stands in for it (28 February for a 29 February).
CalendarDate defaultMatchDate(CalendarDate today);

// The match details window ("Match Form") without its widgets: every list, box and label it
// shows, which of them are shown and enabled, the changed mark, and one method per user event.
// Opening works on context.currentMatch (0 for a new match); "Details" fills the context for
// the scorecard window. Messages are returned for the view to show; a question is answered
// with a follow-up call. What the window writes while it is open (the scorecards, the match, a
// player added from a scorecard) is one undo step, named once the match is saved; the step
// ends with OK or when the window's model goes.
class MatchDetails {
 public:
  static constexpr int kHelpTopic = 500;
  static constexpr std::size_t kRoundLength = 5;
  static constexpr std::size_t kRefereeLength = 30;
  static constexpr std::size_t kCommentLength = 50;
  static constexpr std::size_t kBonusLength = 6;
  static constexpr double kBonusLimit = 300;
  // What the boxes take: whole points for a side's 16-bit points field, and bonus points in
  // hundredths for the 16-bit bonus field (the bonus limit above is checked as the box is left).
  static constexpr NumberRange kPointsRange = NumberRange::count(32767);
  static constexpr NumberRange kBonusRange{-327.68, 327.67, 2};

  // Opening the window. today is the default date of a new match; the lists of teams, grounds,
  // grades and players are sorted in order.
  MatchDetails(Database& db, EditContext& context, CalendarDate today,
               const TextOrder& order = storedTextOrder());

  // Lists.
  const PickList& grounds() const { return grounds_; }                       // Combo3
  const PickList& grades() const { return grades_; }                         // Combo6
  const PickList& teams(Side side) const { return teams_[at(side)]; }        // Combo2(0), (1)
  const PickList& captains(Side side) const { return captains_[at(side)]; }  // Combo5(0), (1)
  const PickList& results() const { return results_; }                       // Combo4
  const PickList& manOfMatch() const { return manOfMatch_; }                 // Combo7

  // Boxes, as typed.
  const std::string& roundText() const { return round_; }                       // Text2
  const std::string& refereeText() const { return referee_; }                   // Text4
  const std::string& commentText() const { return comment_; }                   // Text5
  const std::string& pointsText(Side side) const { return points_[at(side)]; }  // Text6
  const std::string& bonusText(Side side) const { return bonus_[at(side)]; }    // Text1
  CalendarDate date() const { return date_; }                                   // Date1
  // The picker's date as stored: "dd/mm/yyyy".
  std::string dateText() const;
  // Option1(0) / Option1(1); nothing while neither is chosen.
  std::optional<Side> tossWinner() const { return toss_; }

  // The "Captain" label, captain list and "Details" button of a side.
  bool captainShown(Side side) const { return captainShown_[at(side)]; }
  // The "Points Scored" label and box of a side.
  bool pointsBoxShown(Side side) const { return pointsShown_[at(side)]; }
  // Label8(k), k = 0 to 3: the points of scorecard slot k + 1; "" until it has one.
  const std::string& pointsLabel(int k) const {
    return pointsLabels_.at(static_cast<std::size_t>(k));
  }
  bool changed() const { return changed_; }
  // The chosen result is the one the two scores say, chosen for the user, who has not picked one
  // yet. It follows the scores until the user picks a result himself.
  bool resultSuggested() const { return resultSuggested_; }

  // Penalty tries: per side, counted in the side's points (a try and its conversion in union, a
  // try in league) and in no player's figures.
  static constexpr NumberRange kPenaltyTriesRange =
      NumberRange::count(MatchDayFields::kMaxPenaltyTries);
  const std::string& penaltyTriesText(Side side) const { return penaltyTries_[at(side)]; }
  // A walkover: the winner takes the win and the rules' fixed score.
  Walkover walkover() const { return walkover_; }
  // The walkover list: "No walkover", then a walkover to each team by name, entry i standing
  // for Walkover(i); usable once both teams are chosen.
  PickList walkoverChoices() const;
  // A side's penalty tries box is shown where they count: beside a scorecard (a side recorded
  // by its points alone has them in the points typed).
  bool penaltyTriesShown(Side side) const { return captainShown_[at(side)]; }
  // The sides' own scores (penalty tries, typed points) take input unless a walkover has put its
  // fixed score in their place.
  bool scoresCount() const { return walkover_ == Walkover::None; }
  // The result list takes a choice unless a walkover has decided the result.
  bool resultChoosable() const { return results_.enabled && walkover_ == Walkover::None; }
  // The bonus box holds what the competition's rules give the side, chosen for the user, who has
  // not typed one; it follows the scores until he does.
  bool bonusSuggested(Side side) const { return bonusSuggested_[at(side)]; }
  // The rugby code the window works in (the database's own unless the window hands another):
  // it sets what a penalty try is worth.
  void useRugbyCode(bool leagueMode);

  // The team entry of the side a scorecard slot belongs to: home for slots 1 and 2.
  std::string teamEntryForSlot(int slot) const;
  // What the match report shows of the window as it stands.
  MatchReportData reportData() const;
  const EditContext& context() const { return context_; }

  // User events. A choose method returns false, changing nothing, for an index outside the list.
  bool chooseGround(int index);
  bool chooseGrade(int index);
  bool chooseTeam(Side side, int index);  // runs the "Team chosen" rules
  bool chooseCaptain(Side side, int index);
  bool chooseManOfMatch(int index);
  bool chooseResult(int index);  // also redraws the points labels
  void chooseToss(Side side);
  void setDate(CalendarDate date);
  void setRoundText(std::string text);
  void setRefereeText(std::string text);
  void setCommentText(std::string text);
  void setPointsText(Side side, std::string text);
  void setBonusText(Side side, std::string text);
  void setPenaltyTriesText(Side side, std::string text);  // redraws the points
  void chooseWalkover(Walkover walkover);                 // chooses the winner's result
  // The focus leaves a bonus box: the message to show, the focus then staying in the box.
  std::optional<Message> leaveBonusBox(Side side) const;

  // "Details": refused with a message unless both teams are chosen; otherwise the context
  // holds the side's slot and clubs and the view opens the scorecard window.
  Result<void> pressDetails(Side side);
  // The window is shown again (the scorecard window closed) or redrawn: the points labels
  // follow the scorecards.
  void redraw();

  // OK: writes the match. A message means nothing was written and the window stays open;
  // otherwise the view refreshes the match list and closes the window.
  Result<void> saveMatch();

  // Cancel or the close box: the question to ask first when the changed mark is set.
  std::optional<Message> requestClose() const;
  // The answer to that question: true when the window closes (without saving).
  static bool answerClose(Answer answer) { return answer == Answer::Ok; }

  // Fills the window from a stored match (opening does this for context.currentMatch).
  void loadStoredMatch(int matchNumber);
  // Rebuilds the result list: disabled while a team is missing, else the four result choices
  // with none chosen.
  void rebuildResultList();

 private:
  static std::size_t at(Side side) { return static_cast<std::size_t>(side); }
  static Side other(Side side) { return side == Side::Home ? Side::Away : Side::Home; }

  void fillRecordLists();
  void teamChosen(Side side);
  void chooseOrAddPlayer(PickList& list, int player);
  std::array<int, 2> chosenTeamClubs() const;
  std::optional<Message> checkStoredRanges() const;
  // A side's score once it has one: its scorecard's points, or the points typed for it.
  std::optional<long long> sideScore(Side side) const;
  void suggestResult();
  void suggestBonus();
  // A side's tries (penalty tries included) when its scorecard is recorded; nullopt otherwise.
  std::optional<int> sideTries(Side side) const;
  long long penaltyPoints(Side side) const;
  MatchDayFields matchDayFields() const;
  Result<void> writeMatch();

  Database& db_;
  EditContext& context_;
  const TextOrder& order_;

  PickList grounds_;
  PickList grades_;
  std::array<PickList, 2> teams_;
  std::array<PickList, 2> captains_;
  PickList results_;
  PickList manOfMatch_;

  std::string round_;
  std::string referee_;
  std::string comment_;
  std::array<std::string, 2> points_{"0", "0"};
  std::array<std::string, 2> bonus_{"0", "0"};
  CalendarDate date_;
  std::optional<Side> toss_;

  std::array<bool, 2> captainShown_{false, false};
  std::array<bool, 2> pointsShown_{false, false};
  std::array<std::string, 4> pointsLabels_;
  bool changed_ = false;
  bool resultSuggested_ = false;
  std::array<bool, 2> pointsTyped_{false, false};
  std::optional<UndoStep> editing_;

  std::array<std::string, 2> penaltyTries_{"0", "0"};
  Walkover walkover_ = Walkover::None;
  std::array<bool, 2> bonusSuggested_{false, false};
  // A bonus typed here or stored nonzero is the user's own, never replaced by a suggestion.
  std::array<bool, 2> bonusOwn_{false, false};
  // Whether penalty tries or the walkover were changed here: until they are, the stored match's
  // reserved field keeps what it holds, even a value this program cannot read.
  bool matchDayEdited_ = false;
  MatchRecord stored_;
  bool leagueMode_ = false;
};

}  // namespace ovalbook
