/*
 * Keeps the state of the statistics window without any widgets: lists come from the database
 * tables, boxes and ticks from the header, and the result goes out as a ReportRequest. The
 * constructor fills the club, ground, grade and fixed lists before it chooses the report type,
 * because that last step fills the subject list from the club already chosen. Events change an
 * index, a text or a tick; where other controls depend on it, refillSubjectList or applyRules then
 * works them out again from the current state. A list keeps its entries and record numbers side by
 * side, so one index serves both. Editing a remembered option marks the database modified at once,
 * but the header receives the values only in close.
 */
#include "stats/statistics_form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "reference/lookups.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// The index is the report type's position: fillFixedLists copies the texts into the list in this
// order and reportType() reads the chosen index back as a type. Moving a text would therefore put
// it on another report.
constexpr std::array<std::string_view, kReportTypeCount> kReportListTexts = {
    "Individual-Complete Stats",
    "Points-Most Points",
    "Points-Best Points Average",
    "Points-Most Points in a Match",
    "Points-Most Points in a Season",
    "Tries-Most Tries",
    "Tries-Best Try Probability",
    "Tries-Most Tries in a Match",
    "Tries-Most Tries in a Season",
    "Goals-Most Goal Kicks",
    "Goals-Most Drop Goals",
    "Goals-Best Goal Kicking",
    "Goals-Most Goals in a Season",
    "Players-Complete Summary",
    "Players-Longest Serving",
    "Players-Most Matches",
    "Players-Youngest Players Today",
    "Captains-Most Wins",
    "Team-Top Game Scores",
    "Team-Greatest Winning Margin",
    "Team-Greatest Losing Margin",
    "Team-Match Results",
    "Team-Match Summary",
    "Competition Points Table",
    "**Generate Web Pages**",
};

constexpr const char* kAllClubs = ".all clubs.";
constexpr const char* kAllTeams = ".all teams.";
constexpr const char* kAllGrounds = ".all grounds.";
constexpr const char* kAllGrades = ".all grades.";
// Lies within the 5 to 2000 that leaveReportLength accepts, so the box passes its check after
// Cancel.
constexpr const char* kDefaultReportLength = "100";

// The web-page boxes kept in the header's option bits; a set bit means the box is not ticked.
struct WebBit {
  CheckId box;
  // False picks the value of statsHiddenParts, true that of statsHiddenParts2.
  bool secondByte;
  int bit;
};
// WebPagePerGrade has no bit here, which is why isRemembered leaves it out. For example, a first
// value of 5 has bits 0 and 2 set, so Players and Ladder open unticked and the other boxes of that
// value open ticked.
constexpr std::array<WebBit, 7> kWebBits = {{
    {CheckId::WebPlayers, false, 0},
    {CheckId::WebMatches, false, 1},
    {CheckId::WebLadder, false, 2},
    {CheckId::WebIndividualPoints, false, 3},
    {CheckId::WebBarCharts, false, 6},
    {CheckId::WebPieCharts, true, 1},
    {CheckId::WebYoungestPlayers, true, 2},
}};

// Ties a text to its record number while the list is sorted; fillSorted then splits the two into
// the parallel vectors of ComboModel.
struct Entry {
  std::string text;
  int recordNumber = 0;
};

// A record's entry: its name, a run of blanks and the record number, so the entry ends with it.
std::string recordEntry(std::string_view name, int blanks, int recordNumber) {
  // The number makes entries of equally named records differ, and shownName relies on finding the
  // same numberText at the end to cut it off again.
  return trimRight(name) + std::string(static_cast<std::size_t>(blanks), ' ') +
         numberText(recordNumber);
}

// Entries in byte order of their text, after the "all" entry when there is one.
void fillSorted(ComboModel& combo, const char* allText, std::vector<Entry> entries) {
  // Comparing bytes puts capitals before small letters, so "Zebras" comes before "apples". Entries
  // with the same text keep the order in which they were collected.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.text < b.text; });
  combo.entries.clear();
  combo.recordNumbers.clear();
  // The "all" entry goes in after sorting, so it is at index 0 whatever the names are. Other
  // methods depend on this when they read index 0 as "all" and an index above 0 as a real choice.
  // Its record number 0 means no filter.
  if (allText != nullptr) {
    combo.entries.emplace_back(allText);
    combo.recordNumbers.push_back(0);
  }
  for (Entry& e : entries) {
    combo.entries.push_back(std::move(e.text));
    combo.recordNumbers.push_back(e.recordNumber);
  }
}

// A number typed into a box as a stored 16-bit value: rounded half to even, and held at the
// ends of the range rather than wrapped.
int storedNumber(std::string_view text) {
  // With the default rounding mode "2.5" gives 2 and "3.5" gives 4. The clamp comes before the
  // cast, so "40000" becomes 32767 and the conversion to int stays in range.
  double rounded = std::nearbyint(numericValue(text));
  return static_cast<int>(std::clamp(rounded, -32768.0, 32767.0));
}

std::string boxNumber(int value) { return trimLeft(numberText(value)); }

// A remembered date as its box shows it. Older files hold zero bytes there, which a text box
// cannot hold: the text ends at the first of them.
std::string boxDate(std::string_view stored) {
  // With no zero byte, find returns npos and the minimum falls back to the full size, so the whole
  // text is kept.
  return trimRight(stored.substr(0, std::min(stored.find('\0'), stored.size())));
}

// Day, month and year are read by position, at offsets 0, 3 and 6, so the text must be exactly ten
// characters with leading zeros: "01/02/1999" passes, "1/2/1999" has eight characters and fails.
// Empty text fails too.
bool hasDateShape(std::string_view text) {
  if (text.size() != 10) return false;
  double day = numericValue(text.substr(0, 2));
  double month = numericValue(text.substr(3, 2));
  double year = numericValue(text.substr(6, 4));
  return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1800;
}

Message errorMessage(std::string text) {
  // Both buttons are needed: answerDateMessage and answerLengthMessage take Cancel as the wish to
  // reset the box, and other answers as the wish to go on editing.
  return Message{std::move(text), MessageIcon::Critical, MessageButtons::OkCancel, "Error"};
}

// Changing these boxes changes a remembered option. The pie-chart box is remembered like its
// neighbours, so changing it counts too.
bool isRemembered(CheckId id) { return id != CheckId::WebPagePerGrade; }

}  // namespace

std::string ComboModel::chosenText() const {
  // Nothing chosen (-1) gives an empty text instead of reading outside the vector.
  if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(chosen)];
}

std::string ComboModel::shownName(std::size_t i) const {
  if (i >= entries.size()) return {};
  const std::string& entry = entries[i];
  const int number = i < recordNumbers.size() ? recordNumbers[i] : 0;
  if (number == 0) return entry;
  const std::string suffix = numberText(number);
  // An entry that does not end with its number is shown whole, so a text built in some other way
  // is never cut at the wrong place.
  if (!entry.ends_with(suffix)) return entry;
  return trimRight(std::string_view(entry).substr(0, entry.size() - suffix.size()));
}

int ComboModel::chosenRecordNumber() const {
  if (chosen < 0 || chosen >= static_cast<int>(recordNumbers.size())) return 0;
  return recordNumbers[static_cast<std::size_t>(chosen)];
}

StatisticsForm::StatisticsForm(Database& db, ReportType first) : db_(db) {
  const HeaderRecord& h = db.header;
  // The boxes are written directly and not through setText, which would mark the database modified
  // just for opening the window.
  textRef(TextBoxId::DateFrom) = {boxDate(h.statsDateFrom()), 10, true};
  textRef(TextBoxId::DateTo) = {boxDate(h.statsDateTo()), 10, true};
  // The length limit and the number range agree: four digits reach 9999, and three reach 999 for
  // the chart length. The qualifying attempts stop at 32767, the highest value storedNumber can
  // return.
  textRef(TextBoxId::ReportLength) = {boxNumber(h.statsReportLength()), 4, true,
                                          NumberRange::count(9999)};
  textRef(TextBoxId::ChartLength) = {boxNumber(h.statsChartLength()), 3, true,
                                         NumberRange::count(999)};
  textRef(TextBoxId::GoalQualify) = {boxNumber(h.statsQualifyingAttempts()), 5, true,
                                         NumberRange::count(32767)};

  checkRef(CheckId::IncludeHistory).ticked = h.statsIncludeHistory() != 0;
  for (const WebBit& w : kWebBits) {
    int bits = w.secondByte ? h.statsHiddenParts2() : h.statsHiddenParts();
    // The bit says hidden, so the test is reversed: a header value of 0 opens with all the boxes
    // of kWebBits ticked.
    checkRef(w.box).ticked = (bits & (1 << w.bit)) == 0;
  }

  fillClubLists();
  fillFixedLists();
  fillGroundList();
  fillGradeList();
  // Has to come last. It needs the entries from fillFixedLists to accept the position, and it
  // fills the subject list by the club chosen in fillClubLists. It also runs applyRules, which
  // looks at the chosen grade.
  chooseReportType(first);
}

std::string_view StatisticsForm::reportListText(int reportType) {
  if (reportType < 0 || reportType >= kReportTypeCount) return {};
  return kReportListTexts[static_cast<std::size_t>(reportType)];
}

void StatisticsForm::fillClubLists() {
  std::vector<Entry> clubs;
  std::vector<ClubRecord> records = db_.readAll<ClubRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (isFreedName(records[i].name())) continue;
    // Record numbers count from 1 in table order, and skipped records still use up theirs. If the
    // second of three records is skipped, the others stay 1 and 3.
    int n = static_cast<int>(i) + 1;
    clubs.push_back({recordEntry(records[i].name(), 50, n), n});
  }
  ComboModel& opposing = comboRef(ComboId::OpposingClub);
  // The opposing list gets a copy of the clubs, because the club list below still needs them and
  // takes them over by move.
  fillSorted(opposing, kAllClubs, clubs);
  opposing.chosen = 0;

  ComboModel& club = comboRef(ComboId::Club);
  fillSorted(club, kAllClubs, std::move(clubs));
  int allowed = db_.header.allowedClub();
  if (allowed < 1 || allowed > static_cast<int>(club.entries.size())) {
    club.chosen = 0;
  } else {
    // Sorting by name separates a club's position from its record number, so the number has to be
    // looked up. If no entry carries it, the list is left with nothing chosen.
    auto found = std::find(club.recordNumbers.begin(), club.recordNumbers.end(), allowed);
    club.chosen = found == club.recordNumbers.end()
                      ? -1
                      : static_cast<int>(found - club.recordNumbers.begin());
  }
}

void StatisticsForm::fillGroundList() {
  std::vector<Entry> grounds;
  std::vector<GroundRecord> records = db_.readAll<GroundRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string name = trimRight(records[i].name());
    if (name.empty() || name == "#") continue;
    int n = static_cast<int>(i) + 1;
    grounds.push_back({recordEntry(name, 40, n), n});
  }
  ComboModel& list = comboRef(ComboId::Ground);
  fillSorted(list, kAllGrounds, std::move(grounds));
  list.chosen = 0;
}

void StatisticsForm::fillGradeList() {
  std::vector<Entry> grades;
  std::vector<GradeRecord> records = db_.readAll<GradeRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (isFreedName(records[i].name())) continue;
    int n = static_cast<int>(i) + 1;
    grades.push_back({recordEntry(records[i].name(), 40, n), n});
  }
  ComboModel& list = comboRef(ComboId::Grade);
  fillSorted(list, kAllGrades, std::move(grades));
  // A database of one grade reports on that grade without being asked.
  list.chosen = list.entries.size() == 2 ? 1 : 0;
}

void StatisticsForm::fillFixedLists() {
  ComboModel& rating = comboRef(ComboId::Rating);
  rating.entries = {"All"};
  // The index in this list equals the rating itself, and request passes it on as such; an entry
  // placed between these would shift the ratings after it.
  for (int r = 1; r <= 5; ++r) rating.entries.push_back("Rating" + numberText(r));
  rating.recordNumbers.assign(rating.entries.size(), 0);
  rating.chosen = 0;

  ComboModel& types = comboRef(ComboId::ReportType);
  types.entries.assign(kReportListTexts.begin(), kReportListTexts.end());
  // Zeros keep the two vectors the same length although the entries stand for no records. The
  // chosen type stays at -1 until the constructor chooses one.
  types.recordNumbers.assign(types.entries.size(), 0);
}

// Nothing chosen (-1) does not count as all clubs. The record number is then 0, and
// refillSubjectList keeps to records whose club is 0 wherever it filters by club.
bool StatisticsForm::allClubsChosen() const { return combo(ComboId::Club).chosen == 0; }

bool StatisticsForm::playersListed() const {
  return listsPlayers(reportType());
}

// Builds the subject list anew for the current report type, club and list option, and drops the
// earlier choice, since its index could now mean another record.
void StatisticsForm::refillSubjectList() {
  ComboModel& list = comboRef(ComboId::Subject);
  int club = combo(ComboId::Club).chosenRecordNumber();
  bool allClubs = allClubsChosen();
  std::vector<Entry> entries;
  if (playersListed()) {
    // Seen in place: the largest list of the window is refilled on every change of report
    // type, club or list option.
    const TableView<PlayerView> players = db_.viewAll<PlayerView>();
    entries.reserve(static_cast<std::size_t>(players.size()));
    for (int n = 1; n <= players.size(); ++n) {
      const PlayerView p = players.record(n);
      if (p.byteAt(0) == '#') continue;
      // Active needs both the active mark and the club, All needs only the club, and Global skips
      // both tests. With club 3 chosen, an inactive player of club 3 is listed under All and
      // Global, and an active player of club 4 only under Global.
      if (listOption_ == ListOption::Active && p.active() <= 0) continue;
      if (listOption_ != ListOption::Global && !allClubs && p.club() != club) continue;
      entries.push_back({playerEntry(p, n), n});
    }
    fillSorted(list, nullptr, std::move(entries));
    // The player list has no "all" entry, so index 0 would be a real player. With -1 the request
    // carries player 0, which runStatistics answers with "Select a player first" for the
    // individual report.
    list.chosen = -1;
  } else {
    std::vector<TeamRecord> teams = db_.readAll<TeamRecord>();
    for (std::size_t i = 0; i < teams.size(); ++i) {
      if (isFreedName(teams[i].name())) continue;
      if (!allClubs && teams[i].club() != club) continue;
      int n = static_cast<int>(i) + 1;
      entries.push_back({recordEntry(teams[i].name(), 50, n), n});
    }
    fillSorted(list, kAllTeams, std::move(entries));
    list.chosen = 0;
  }
  // Whether the subject list is enabled depends on the report type and the club, which are what
  // usually lead here.
  applyRules();
}

// Sets only the visible and enabled flags and works them out from scratch, so it can run after any
// change and in any number. Texts and ticks are left alone: a hidden box keeps its value, and
// close still stores it.
void StatisticsForm::applyRules() {
  ReportType type = reportType();
  bool players = listsPlayers(type);
  bool lengthShown = groupVisible(GroupId::Length);

  comboRef(ComboId::OpposingClub).visible = type != ReportType::CompetitionTable;
  comboRef(ComboId::Rating).visible = type != ReportType::IndividualCompleteStats;
  // A team list narrows to one club's teams; with no club chosen there is nothing to pick.
  const ComboModel& club = combo(ComboId::Club);
  comboRef(ComboId::Subject).enabled = players || club.chosen > 0;

  textRef(TextBoxId::ReportLength).visible =
      lengthShown && type != ReportType::MatchResults && type != ReportType::MatchSummary;
  textRef(TextBoxId::ChartLength).visible = lengthShown && players;
  textRef(TextBoxId::GoalQualify).visible = groupVisible(GroupId::GoalQualify);

  checkRef(CheckId::IncludeHistory).visible = takesHistory(type);
  bool webShown = groupVisible(GroupId::IncludeWebPages);
  for (const WebBit& w : kWebBits) checkRef(w.box).visible = webShown;
  checkRef(CheckId::WebPagePerGrade).visible = webShown;

  // The ladder box needs one particular grade, while the page-per-grade box needs "all grades", so
  // the two are not enabled together. With no grade chosen (-1) both are disabled.
  bool gradeChosen = combo(ComboId::Grade).chosen > 0;
  checkRef(CheckId::WebLadder).enabled = gradeChosen;
  checkRef(CheckId::WebPagePerGrade).enabled = combo(ComboId::Grade).chosen == 0;
  // The chart boxes follow the Players tick, which is why setTick runs these rules again. Their
  // own ticks survive while they are disabled.
  bool playerPages = check(CheckId::WebPlayers).ticked;
  checkRef(CheckId::WebBarCharts).enabled = playerPages;
  checkRef(CheckId::WebPieCharts).enabled = playerPages;
}

bool StatisticsForm::groupVisible(GroupId id) const {
  ReportType type = reportType();
  switch (id) {
    case GroupId::ListOptions:
      return listsPlayers(type);
    case GroupId::Charts:
      return type == ReportType::IndividualCompleteStats;
    case GroupId::Length:
      return type != ReportType::IndividualCompleteStats;
    case GroupId::GoalQualify:
      return type == ReportType::BestGoalKicking || type == ReportType::WebPages;
    case GroupId::IncludeWebPages:
      return type == ReportType::WebPages;
  }
  // Reached only by a value outside the enumeration, as the switch covers the named groups.
  return false;
}

std::string StatisticsForm::subjectLabel() const { return playersListed() ? "Player" : "Team"; }

bool StatisticsForm::setChosen(ComboId id, int entryIndex) {
  ComboModel& c = comboRef(id);
  // An index of -1 is refused as well, so an event can replace a choice but not clear it. The
  // choose methods return early on false, before any refilling.
  if (entryIndex < 0 || entryIndex >= static_cast<int>(c.entries.size())) return false;
  c.chosen = entryIndex;
  return true;
}

bool StatisticsForm::chooseReportType(int position) {
  if (!setChosen(ComboId::ReportType, position)) return false;
  applyRules();
  refillSubjectList();
  return true;
}

bool StatisticsForm::chooseClub(int entryIndex) {
  if (!setChosen(ComboId::Club, entryIndex)) return false;
  refillSubjectList();
  return true;
}

void StatisticsForm::chooseListOption(ListOption option) {
  listOption_ = option;
  // Also clears the chosen player, even when the option is the one already set.
  refillSubjectList();
}

bool StatisticsForm::chooseTeamOrPlayer(int entryIndex) {
  return setChosen(ComboId::Subject, entryIndex);
}

bool StatisticsForm::chooseOpposingClub(int entryIndex) {
  return setChosen(ComboId::OpposingClub, entryIndex);
}

bool StatisticsForm::chooseGround(int entryIndex) { return setChosen(ComboId::Ground, entryIndex); }

bool StatisticsForm::chooseGrade(int entryIndex) {
  if (!setChosen(ComboId::Grade, entryIndex)) return false;
  // The grade decides whether the ladder and page-per-grade boxes are enabled; ground, rating and
  // opposing club have no such dependants and need no rules run.
  applyRules();
  return true;
}

bool StatisticsForm::chooseRating(int position) { return setChosen(ComboId::Rating, position); }

// Goes through the separate event methods instead of setChosen, so that a club or report type
// chosen this way refills the subject list as well.
bool StatisticsForm::choose(ComboId id, int entryIndex) {
  switch (id) {
    case ComboId::Subject:
      return chooseTeamOrPlayer(entryIndex);
    case ComboId::OpposingClub:
      return chooseOpposingClub(entryIndex);
    case ComboId::ReportType:
      return chooseReportType(entryIndex);
    case ComboId::Club:
      return chooseClub(entryIndex);
    case ComboId::Ground:
      return chooseGround(entryIndex);
    case ComboId::Grade:
      return chooseGrade(entryIndex);
    case ComboId::Rating:
      return chooseRating(entryIndex);
  }
  return false;
}

bool StatisticsForm::chooseByRecordNumber(ComboId id, int recordNumber) {
  // These lists hold only zeros as record numbers, so a search for 0 would find their first entry
  // by mistake.
  if (id == ComboId::ReportType || id == ComboId::Rating) return false;
  const std::vector<int>& numbers = combo(id).recordNumbers;
  auto found = std::find(numbers.begin(), numbers.end(), recordNumber);
  if (found == numbers.end()) return false;
  // For record numbers 0, 7, 3 and a wanted 3, the index is 2. Asking for 0 fails on a player
  // list, which has no "all" entry.
  return choose(id, static_cast<int>(found - numbers.begin()));
}

void StatisticsForm::setTick(CheckId id, bool ticked) {
  CheckModel& box = checkRef(id);
  // Setting the same state again must not mark the database modified, for example when a view
  // hands back a value it has just been given. setText returns early for the same reason.
  if (box.ticked == ticked) return;
  box.ticked = ticked;
  if (isRemembered(id)) db_.markModified();
  applyRules();
}

void StatisticsForm::setIncludeHistory(bool ticked) { setTick(CheckId::IncludeHistory, ticked); }

void StatisticsForm::setWebOption(CheckId id, bool ticked) { setTick(id, ticked); }

void StatisticsForm::setText(TextBoxId id, std::string text) {
  TextBoxModel& box = textRef(id);
  if (box.text == text) return;
  box.text = std::move(text);
  db_.markModified();
}

void StatisticsForm::setDateText(int which, std::string text) {
  if (which != 0 && which != 1) return;
  setText(which == 0 ? TextBoxId::DateFrom : TextBoxId::DateTo, std::move(text));
}

std::optional<Message> StatisticsForm::leaveDateBox(int which) const {
  if (which != 0 && which != 1) return std::nullopt;
  const TextBoxModel& box = textBox(which == 0 ? TextBoxId::DateFrom : TextBoxId::DateTo);
  if (hasDateShape(box.text)) return std::nullopt;
  return errorMessage("Incorrect Date Format");
}

bool StatisticsForm::answerDateMessage(int which, Answer answer) {
  if (answer != Answer::Cancel) return true;
  // Goes through setText, so emptying a filled box counts as a change to a remembered option.
  setDateText(which, "");
  return false;
}

void StatisticsForm::setReportLengthText(std::string text) {
  setText(TextBoxId::ReportLength, std::move(text));
}

std::optional<Message> StatisticsForm::leaveReportLength() const {
  double length = numericValue(textBox(TextBoxId::ReportLength).text);
  // Both ends are allowed, and the value is tested before rounding: 4.6 is refused, although
  // storedNumber would make it 5.
  if (length >= 5 && length <= 2000) return std::nullopt;
  return errorMessage("Value must be between 5 and 2000 entries");
}

bool StatisticsForm::answerLengthMessage(Answer answer) {
  if (answer != Answer::Cancel) return true;
  setReportLengthText(kDefaultReportLength);
  return false;
}

void StatisticsForm::setChartLengthText(std::string text) {
  setText(TextBoxId::ChartLength, std::move(text));
}

void StatisticsForm::setQualifyText(std::string text) {
  setText(TextBoxId::GoalQualify, std::move(text));
}

// Reads the state without changing it. It does not check the dates or the length; those checks
// belong to leaveDateBox and leaveReportLength, which the caller runs as the focus moves.
ReportRequest StatisticsForm::request() const {
  ReportRequest r;
  ReportType type = reportType();
  r.reportType = type;
  r.reportLength = storedNumber(textBox(TextBoxId::ReportLength).text);
  r.dateFrom = dateKey(textBox(TextBoxId::DateFrom).text);
  r.dateTo = dateKey(textBox(TextBoxId::DateTo).text);
  r.groundFilter = combo(ComboId::Ground).chosenRecordNumber();
  r.clubFilter = combo(ComboId::Club).chosenRecordNumber();
  r.opposingClubFilter = combo(ComboId::OpposingClub).chosenRecordNumber();
  r.gradeFilter = combo(ComboId::Grade).chosenRecordNumber();
  const ComboModel& subject = combo(ComboId::Subject);
  // The subject list holds players or teams depending on the report type, so its record number
  // must go to the matching field. Passing a player's number as the team filter would select an
  // unrelated team.
  if (!listsPlayers(type)) r.teamFilter = subject.chosenRecordNumber();
  if (type == ReportType::IndividualCompleteStats) r.reportPlayer = subject.chosenRecordNumber();
  // A list with nothing chosen (-1) counts as rating 0, "All".
  r.ratingFilter = std::max(combo(ComboId::Rating).chosen, 0);
  const CheckModel& history = check(CheckId::IncludeHistory);
  // A tick remembered from another report type stays set while its box is hidden, so it counts
  // only if the present type shows the box.
  r.includeHistory = history.ticked && history.visible;
  r.goalQualify = numericValue(textBox(TextBoxId::GoalQualify).text);

  r.gradeText = combo(ComboId::Grade).chosenText();
  r.subjectText = subject.chosenText();
  r.clubText = combo(ComboId::Club).chosenText();
  r.opposingClubText = combo(ComboId::OpposingClub).chosenText();
  r.groundText = combo(ComboId::Ground).chosenText();
  return r;
}

void StatisticsForm::close() {
  HeaderRecord& h = db_.header;
  h.setStatsIncludeHistory(check(CheckId::IncludeHistory).ticked ? 1 : 0);
  // The text is stored as it stands, even if it fails the date check; only the number boxes below
  // are brought into the 16-bit range.
  h.setStatsDateFrom(textBox(TextBoxId::DateFrom).text);
  h.setStatsDateTo(textBox(TextBoxId::DateTo).text);
  h.setStatsReportLength(storedNumber(textBox(TextBoxId::ReportLength).text));
  h.setStatsChartLength(storedNumber(textBox(TextBoxId::ChartLength).text));
  h.setStatsQualifyingAttempts(storedNumber(textBox(TextBoxId::GoalQualify).text));
  // Starting from the stored values keeps the bits that kWebBits does not name. With 16 stored and
  // only Players unticked, bit 0 is added and 17 is written back.
  int bits = h.statsHiddenParts();
  int bits2 = h.statsHiddenParts2();
  for (const WebBit& w : kWebBits) {
    int& target = w.secondByte ? bits2 : bits;
    int mask = 1 << w.bit;
    // The reverse of the constructor's reading: a tick clears the bit and a missing tick sets it.
    target = check(w.box).ticked ? (target & ~mask) : (target | mask);
  }
  h.setStatsHiddenParts(bits);
  h.setStatsHiddenParts2(bits2);
}

}  // namespace ovalbook
