/*
 * Fixes the strings by which the statistics window's controls can be found at run time. The
 * constants are inline, so the files that include them share one definition. The number in a
 * string tells nothing about position or purpose, so go by the constant and do not work a name out
 * from its neighbour.
 */
#pragma once

// The objectNames of the statistics window's controls (Form6), for the window that names them
// and for whatever drives it by name.
namespace ovalbook::statistics_names {

inline constexpr char kStatistics[] = "Form6";
inline constexpr char kReportType[] = "Combo3";
inline constexpr char kProgress[] = "Gauge1";
inline constexpr char kSubjectFrame[] = "Frame1";  // "Report Subject"
inline constexpr char kFilterFrame[] = "Frame2";
inline constexpr char kLengthFrame[] = "Frame3";
inline constexpr char kQualifyFrame[] = "Frame4";
inline constexpr char kChartsFrame[] = "Frame5";
inline constexpr char kWebFrame[] = "Frame6";
inline constexpr char kClub[] = "Combo4";
inline constexpr char kSubject[] = "Combo1";
inline constexpr char kSubjectLabel[] = "Label1";
// The window names these three buttons with controlName("Option1", i) for i from 0 to 2, not with
// these constants, so a rename has to be made in both places.
inline constexpr char kListActive[] = "Option1_0";
inline constexpr char kListAll[] = "Option1_1";
inline constexpr char kListGlobal[] = "Option1_2";
// "Filter"
inline constexpr char kOpposingClub[] = "Combo2";
inline constexpr char kDateFrom[] = "Text1_0";
inline constexpr char kDateTo[] = "Text1_1";
inline constexpr char kGround[] = "Combo6";
inline constexpr char kGrade[] = "Combo7";
inline constexpr char kRating[] = "Combo8";
inline constexpr char kIncludeHistory[] = "Check1";
// "Length", "Goal Qualify", "Charts"
inline constexpr char kReportLength[] = "Text3";
inline constexpr char kChartLength[] = "Text7";
inline constexpr char kGoalQualify[] = "Text9";
inline constexpr char kBarChart[] = "Command4";
inline constexpr char kPieChart[] = "Command5";
// "Include Web Pages"
inline constexpr char kWebPlayers[] = "Check3";
inline constexpr char kWebMatches[] = "Check4";
inline constexpr char kWebLadder[] = "Check5";
inline constexpr char kWebIndividualPoints[] = "Check6";
inline constexpr char kWebBarCharts[] = "Check9";
inline constexpr char kWebPieCharts[] = "Check12";
inline constexpr char kWebYoungestPlayers[] = "Check14";
inline constexpr char kWebPagePerGrade[] = "Check15";
inline constexpr char kGenerate[] = "Command2_0";
inline constexpr char kCancel[] = "Command6";
inline constexpr char kHelp[] = "Command3";
// Unique within this window only: the Setup window has a "Command1" too, its "Add New" button.
inline constexpr char kClose[] = "Command1";

}  // namespace ovalbook::statistics_names
