#pragma once

#include <array>

// The objectNames of the scorecard window's controls (Form1), for the window that names them
// and for whatever drives it by name. A line's controls are an array: line n's player list is
// controlName(kLinePlayer, n - 1).
namespace ovalbook::scorecard_names {

inline constexpr char kScorecard[] = "Form1";
inline constexpr char kLinesArea[] = "scrollLines";
inline constexpr char kLinePlayer[] = "Combo4";
inline constexpr char kLineTries[] = "Text3";
inline constexpr char kLineConversions[] = "Text6";
inline constexpr char kLinePenalties[] = "Text4";
inline constexpr char kLineAttempts[] = "Text5";
inline constexpr char kLineDropGoals[] = "Text9";
inline constexpr char kLineNumber[] = "lblLine";
// The number boxes of a line, left to right, and their column heads (one row of heads a side).
inline constexpr std::array<const char*, 5> kLineBoxes{kLineTries, kLineConversions, kLinePenalties,
                                                       kLineAttempts, kLineDropGoals};
inline constexpr std::array<const char*, 5> kColumnHeads{"lblTries", "lblCon", "lblPen", "lblAtt",
                                                         "lblDG"};
inline constexpr char kPlayerHead[] = "lblPlayer";
// A line's role (S, R, U) beside the player, and its yellow and red cards after the scores.
inline constexpr char kLineRole[] = "txtRole";
inline constexpr char kLineYellow[] = "txtYellow";
inline constexpr char kLineRed[] = "txtRed";
inline constexpr std::array<const char*, 3> kLineMarks{kLineRole, kLineYellow, kLineRed};
inline constexpr std::array<const char*, 3> kMarkHeads{"lblRole", "lblYellow", "lblRed"};
// Which players the lines offer.
inline constexpr char kShowActive[] = "optActive";
inline constexpr char kShowAll[] = "optAll";
inline constexpr char kShowGlobal[] = "optGlobal";
inline constexpr char kNewPlayer[] = "cmdNewPlayer";
inline constexpr char kTotal[] = "Label13";
inline constexpr char kOk[] = "cmdOK";
inline constexpr char kCancel[] = "cmdCancel";

}  // namespace ovalbook::scorecard_names
