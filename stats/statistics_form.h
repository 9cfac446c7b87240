#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/filter_entries.h"
#include "stats/report_request.h"
#include "store/database.h"
#include "store/message.h"
#include "store/number_range.h"
#include "store/pick_list.h"

namespace ovalbook {

// The drop-down lists of the statistics window, by what they hold; the comment names the
// window's control.
enum class ComboId {
  Subject,       // Combo1 "Player" / "Team": the report subject
  OpposingClub,  // Combo2 "Vs"
  ReportType,    // Combo3 "Report"
  Club,          // Combo4 "Club"
  Ground,        // Combo6 "Played at"
  Grade,         // Combo7 "Grade"
  Rating,        // Combo8 "Player Rating"
};

enum class TextBoxId {
  DateFrom,      // Text1(0), "dd/mm/yyyy"
  DateTo,        // Text1(1)
  ReportLength,  // Text3
  ChartLength,   // Text7
  GoalQualify,   // Text9: qualifying goal attempts
};

// The web-page options are only remembered with the database: no report reads them.
enum class CheckId {
  IncludeHistory,       // Check1 "Include History"
  WebPlayers,           // Check3 "Players"        (frame "Include Web Pages")
  WebMatches,           // Check4 "Matches"
  WebLadder,            // Check5 "Ladder"
  WebIndividualPoints,  // Check6 "Indiv Pts"
  WebBarCharts,         // Check9 "BarChart"
  WebPieCharts,         // Check12 "PieChart"
  WebYoungestPlayers,   // Check14 "Young Playrs"
  WebPagePerGrade,      // Check15 "Web Page for each Grade" (not remembered)
  // "Show dates of birth": not remembered, so every generation starts from the private side.
  WebDatesOfBirth,
};

// Groups of controls shown and hidden together.
enum class GroupId {
  ListOptions,      // Option1(0..2) and their label "List"
  Charts,           // frame "Charts": Command4, Command5
  Length,           // frame "Length": the report and chart length boxes
  GoalQualify,      // frame "Goal Qualify": its attempts box
  IncludeWebPages,  // frame "Include Web Pages": WebPlayers to WebYoungestPlayers
};

// One drop-down list of the window; its entries keep the records they stand for (0 for the
// "all" entry and for lists that name no records).
using ComboModel = PickList;

struct TextBoxModel {
  std::string text;
  std::size_t maxLength = 0;  // the box's length limit, for the view to apply
  bool visible = true;
  std::optional<NumberRange> numbers{};  // what a number box takes, for the view to apply
};

struct CheckModel {
  bool ticked = false;
  bool enabled = true;
  bool visible = true;
};

// The statistics window without its widgets: every list, box and tick the window shows, which of
// them are shown and enabled, and one method per user event. The view copies this state into its
// controls after each event; the command-line tool drives the same methods.
//
// Visibility is what the user can see: a control inside a hidden frame reads as hidden (the chart
// length box is seen with "**Generate Web Pages**" only, as the "Length" frame is hidden for the
// individual report). A label follows the control it names.
//
// Text set through the setters is kept as given; the limits in TextBoxModel::maxLength are for the
// view's boxes, so text from elsewhere that is too long fails the date check instead of being cut.
class StatisticsForm {
 public:
  // Opening the window: boxes from the remembered options, the lists from the tables, the
  // match index, report type 0 (or the first type a caller already knows it wants, which
  // spares filling the lists for type 0 first). Opening changes nothing in the database.
  explicit StatisticsForm(Database& db, ReportType first = ReportType::IndividualCompleteStats);

  static constexpr int kReportTypes = kReportTypeCount;
  // The text of a report type in the "Report" list; "" outside 0 to 24.
  static std::string_view reportListText(int reportType);

  // State.
  const ComboModel& combo(ComboId id) const { return combos_[index(id)]; }
  const TextBoxModel& textBox(TextBoxId id) const { return texts_[index(id)]; }
  const CheckModel& check(CheckId id) const { return checks_[index(id)]; }
  bool groupVisible(GroupId id) const;
  ReportType reportType() const {
    return reportTypeAt(combo(ComboId::ReportType).chosen)
        .value_or(ReportType::IndividualCompleteStats);
  }
  ListOption listOption() const { return listOption_; }
  // Label1, above the subject list.
  std::string subjectLabel() const;
  // User events. A choose method returns false, changing nothing, for an index outside the list.
  // They do not look at enabled or visible: the view forwards only what the user could do, and
  // the command-line tool decides for itself what to refuse.
  bool chooseReportType(int position);
  bool chooseReportType(ReportType type) { return chooseReportType(positionOf(type)); }
  bool chooseClub(int entryIndex);
  void chooseListOption(ListOption option);
  bool chooseTeamOrPlayer(int entryIndex);
  bool chooseOpposingClub(int entryIndex);
  bool chooseGround(int entryIndex);
  bool chooseGrade(int entryIndex);
  bool chooseRating(int position);  // 0 "All", 1 to 5 the rating
  // The event of whichever list is named.
  bool choose(ComboId id, int entryIndex);
  // Chooses the entry of a record list that stands for the record number, 0 meaning the list's
  // "all" entry, as choosing it by hand does. False when no entry stands for it, or for the two
  // lists that name no records (ReportType and Rating).
  bool chooseByRecordNumber(ComboId id, int recordNumber);

  void setIncludeHistory(bool ticked);
  // Any box but IncludeHistory.
  void setWebOption(CheckId id, bool ticked);

  // which: 0 for the first date, 1 for the last.
  void setDateText(int which, std::string text);
  // The focus leaves a date box: the message to show when its text is not a date.
  std::optional<Message> leaveDateBox(int which) const;
  // The user's answer to that message. Returns true when the focus goes back into the box (OK);
  // Cancel empties the box.
  bool answerDateMessage(int which, Answer answer);

  void setReportLengthText(std::string text);
  std::optional<Message> leaveReportLength() const;
  // True when the focus stays in the box (OK); Cancel puts "100" into it.
  bool answerLengthMessage(Answer answer);

  void setChartLengthText(std::string text);
  void setQualifyText(std::string text);

  // What "Generate!" hands to the run: the chosen entries' record numbers, the boxes' values
  // and ticks. reportLength is the box's value for every type (the
  // run replaces it for the complete summary); today and leagueMode are left to the caller.
  ReportRequest request() const;

  // "Close": stores the remembered options into the header. The database counts as modified
  // through the changes made while the window was open, not through storing them.
  void close();

 private:
  template <typename Id>
  static constexpr std::size_t index(Id id) {
    return static_cast<std::size_t>(id);
  }
  ComboModel& comboRef(ComboId id) { return combos_[index(id)]; }
  TextBoxModel& textRef(TextBoxId id) { return texts_[index(id)]; }
  CheckModel& checkRef(CheckId id) { return checks_[index(id)]; }

  void fillClubLists();
  void fillGroundList();
  void fillGradeList();
  void fillFixedLists();
  void refillSubjectList();
  void applyRules();
  bool setChosen(ComboId id, int entryIndex);
  void setText(TextBoxId id, std::string text);
  void setTick(CheckId id, bool ticked);
  bool allClubsChosen() const;
  bool playersListed() const;

  Database& db_;
  std::array<ComboModel, 7> combos_;
  std::array<TextBoxModel, 5> texts_;
  std::array<CheckModel, 10> checks_;
  ListOption listOption_ = ListOption::Global;
};

}  // namespace ovalbook
