#pragma once

#include <array>

// The objectNames of the match window's controls (MatchForm), for the window that names them and
// for whatever drives it by name. A pair is home first, as Side::Home is 0.
namespace ovalbook::match_form_names {

inline constexpr char kMatchForm[] = "MatchForm";
inline constexpr char kGround[] = "Combo3";
inline constexpr char kDate[] = "Date1";
inline constexpr char kGrade[] = "Combo6";
inline constexpr char kRound[] = "Text2";
inline constexpr char kReferee[] = "Text4";
inline constexpr char kComment[] = "Text5";
inline constexpr char kResult[] = "Combo4";
inline constexpr char kManOfMatch[] = "Combo7";
inline constexpr char kOk[] = "Command1";
inline constexpr char kCancel[] = "Command2";
inline constexpr char kHelp[] = "cmdHelp";
inline constexpr char kReport[] = "Summary_1";
// None, a walkover to the home team or to the away team (entry i is Walkover(i)).
inline constexpr char kWalkover[] = "cboWalkover";

inline constexpr char kHomeTeam[] = "Combo2_0";
inline constexpr char kAwayTeam[] = "Combo2_1";
inline constexpr char kHomeToss[] = "Option1_0";
inline constexpr char kAwayToss[] = "Option1_1";
inline constexpr char kHomeCaptain[] = "Combo5_0";
inline constexpr char kAwayCaptain[] = "Combo5_1";
inline constexpr char kHomePoints[] = "Text6_0";  // the points box of a side without scorecards
inline constexpr char kAwayPoints[] = "Text6_1";
inline constexpr char kHomeBonus[] = "Text1_0";
inline constexpr char kAwayBonus[] = "Text1_1";
// Beside a bonus box while it holds what the competition's rules suggest.
inline constexpr char kHomeBonusSuggested[] = "lblBonusSuggested_0";
inline constexpr char kAwayBonusSuggested[] = "lblBonusSuggested_1";
// Tries awarded to the side as a team, counted in its scorecard's points.
inline constexpr char kHomePenaltyTries[] = "txtPenaltyTries_0";
inline constexpr char kAwayPenaltyTries[] = "txtPenaltyTries_1";
// A side's scorecard button and the points its scorecard gives (Command3 and Label8 of the
// side's first scorecard slot: slots 0 and 1 are the home side's, 2 and 3 the away side's).
inline constexpr char kHomeDetails[] = "Command3_0";
inline constexpr char kAwayDetails[] = "Command3_2";
inline constexpr char kHomeCardPoints[] = "Label8_0";
inline constexpr char kAwayCardPoints[] = "Label8_2";

inline constexpr std::array<const char*, 2> kTeam{kHomeTeam, kAwayTeam};
inline constexpr std::array<const char*, 2> kToss{kHomeToss, kAwayToss};
inline constexpr std::array<const char*, 2> kCaptain{kHomeCaptain, kAwayCaptain};
inline constexpr std::array<const char*, 2> kPoints{kHomePoints, kAwayPoints};
inline constexpr std::array<const char*, 2> kBonus{kHomeBonus, kAwayBonus};
inline constexpr std::array<const char*, 2> kBonusSuggested{kHomeBonusSuggested,
                                                            kAwayBonusSuggested};
inline constexpr std::array<const char*, 2> kPenaltyTries{kHomePenaltyTries, kAwayPenaltyTries};
inline constexpr std::array<const char*, 4> kDetails{kHomeDetails, "Command3_1", kAwayDetails,
                                                     "Command3_3"};
inline constexpr std::array<const char*, 4> kCardPoints{kHomeCardPoints, "Label8_1",
                                                        kAwayCardPoints, "Label8_3"};

}  // namespace ovalbook::match_form_names
