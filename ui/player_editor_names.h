#pragma once

// The objectNames of the player editor's controls (Form5), for the window that names them and
// for whatever drives it by name.
namespace ovalbook::player_editor_names {

inline constexpr char kPlayerEditor[] = "Form5";
inline constexpr char kFirstName[] = "Text6";
inline constexpr char kLastName[] = "Text5";
inline constexpr char kReportName[] = "Text4";
inline constexpr char kDateOfBirth[] = "Text1";
inline constexpr char kRating[] = "Text3";
inline constexpr char kPictureUrl[] = "Text7";
inline constexpr char kActive[] = "Check1_0";
inline constexpr char kLeaveOffWebSite[] = "chkLeaveOffWebSite";
inline constexpr char kClub[] = "Combo1";
inline constexpr char kPosition[] = "Combo2";
// The figures from before the database, Text2(1) to Text2(8): matches, first and last year,
// tries, conversions, penalties, attempts, field goals.
inline constexpr char kHistoryFrame[] = "Frame1";
inline constexpr char kHistory[] = "Text2";
inline constexpr char kHistoryMatches[] = "Text2_1";
inline constexpr char kHistoryFirstYear[] = "Text2_2";
inline constexpr char kHistoryLastYear[] = "Text2_3";
inline constexpr char kHistoryTries[] = "Text2_4";
inline constexpr char kHistoryConversions[] = "Text2_5";
inline constexpr char kHistoryPenalties[] = "Text2_6";
inline constexpr char kHistoryAttempts[] = "Text2_7";
inline constexpr char kHistoryFieldGoals[] = "Text2_8";
inline constexpr char kOk[] = "Command1_0";
inline constexpr char kCancel[] = "Command2";
inline constexpr char kHelp[] = "Command3";

}  // namespace ovalbook::player_editor_names
