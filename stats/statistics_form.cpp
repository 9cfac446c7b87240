/*
 * Holds the state of the statistics window and turns its choices into a ReportRequest. The
 * constructor loads the boxes from the database header and the lists from the tables; after that
 * the choose methods store a checked entry index, and a change of report type, club or list option
 * rebuilds the subject list. applyRules works out from the current choices and ticks which
 * controls are shown and enabled. Text edits and remembered ticks mark the database modified at
 * once, but their values reach the header only in close(). request() reads the state and changes
 * nothing.
 */
#include "stats/statistics_form.h"

#include <algorithm>
#include <utility>

#include "reference/lookups.h"
#include "stats/request_boxes.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

constexpr const char* kAllClubs = ".all clubs.";
constexpr const char* kAllTeams = ".all teams.";
constexpr const char* kAllGrounds = ".all grounds.";
constexpr const char* kAllGrades = ".all grades.";
constexpr const char* kDefaultReportLength = "100";

// The web-page boxes kept in the header's option bits; a set bit means the box is not ticked.
struct WebBit {
  CheckId box;
  // Picks the header value that holds the bit: statsHiddenParts2 when true, statsHiddenParts when
  // false.
  bool secondByte;
  // Counted from 0, so the mask is 1 << bit: bit 6 of the bar-chart box is mask 64.
  int bit;
};
// The constructor, applyRules and close all walk this table, so a box added here is loaded, shown
// and stored together. WebPagePerGrade and WebDatesOfBirth are absent because no bit is kept for
// them.
constexpr std::array<WebBit, 7> kWebBits = {{
    {CheckId::WebPlayers, false, 0},
    {CheckId::WebMatches, false, 1},
    {CheckId::WebLadder, false, 2},
    {CheckId::WebIndividualPoints, false, 3},
    {CheckId::WebBarCharts, false, 6},
    {CheckId::WebPieCharts, true, 1},
    {CheckId::WebYoungestPlayers, true, 2},
}};

// Text and record number travel as a pair, so that sorting by text cannot part a name from its
// record.
struct Entry {
  std::string text;
  int recordNumber = 0;
};

// Entries in byte order of their text, after the "all" entry when there is one.
void fillSorted(ComboModel& combo, const char* allText, std::vector<Entry> entries) {
  // Stable, so records that share a text stay in record order and the list looks the same on each
  // filling.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.text < b.text; });
  // The two vectors run in parallel: the record number at a position belongs to the entry at that
  // position. Whatever adds to one must add to the other.
  combo.entries.clear();
  combo.records.clear();
  // Without an "all" text, entry 0 is a real record. With one, entry 0 stands for record 0 and is
  // placed ahead of the sorted names whatever its own text would sort as.
  if (allText != nullptr) {
    combo.entries.emplace_back(allText);
    combo.records.push_back(0);
  }
  for (Entry& e : entries) {
    combo.entries.push_back(std::move(e.text));
    combo.records.push_back(e.recordNumber);
  }
}

// Changing these boxes changes a remembered option. The pie-chart box is remembered like its
// neighbours, so changing it counts too.
bool isRemembered(CheckId id) {
  return id != CheckId::WebPagePerGrade && id != CheckId::WebDatesOfBirth;
}

}  // namespace

StatisticsForm::StatisticsForm(Database& db, ReportType first) : db_(db) {
  const HeaderRecord& h = db.header;
  // Set directly in the models instead of through setText, which would mark the database modified
  // merely for opening the window. The values are the text, the length limit, visibility and, for
  // number boxes, the accepted range.
  textRef(TextBoxId::DateFrom) = {boxDate(h.statsDateFrom()), 10, true};
  textRef(TextBoxId::DateTo) = {boxDate(h.statsDateTo()), 10, true};
  textRef(TextBoxId::ReportLength) = {boxNumber(h.statsReportLength()), 4, true,
                                      NumberRange::count(9999)};
  textRef(TextBoxId::ChartLength) = {boxNumber(h.statsChartLength()), 3, true,
                                     NumberRange::count(999)};
  textRef(TextBoxId::GoalQualify) = {boxNumber(h.statsQualifyingAttempts()), 5, true,
                                     NumberRange::count(32767)};

  checkRef(CheckId::IncludeHistory).ticked = h.statsIncludeHistory() != 0;
  // The bits are stored inverted. With statsHiddenParts at 2, only bit 1 is set, so WebMatches
  // opens unticked and the other boxes of that value open ticked.
  for (const WebBit& w : kWebBits) {
    int bits = w.secondByte ? h.statsHiddenParts2() : h.statsHiddenParts();
    checkRef(w.box).ticked = (bits & (1 << w.bit)) == 0;
  }

  // The lists must be filled before the report type is chosen: choosing it builds the subject list
  // from the chosen club and sets the ladder box from the chosen grade.
  fillClubLists();
  fillFixedLists();
  fillGroundList();
  fillGradeList();
  chooseReportType(first);
}

std::string_view StatisticsForm::reportListText(int reportType) {
  const std::optional<ReportType> type = reportTypeAt(reportType);
  return type ? reportTypeInfo(*type).listName : std::string_view();
}

// Reads the club table once for both lists. The opposing list gets a copy of the entries and the
// club list takes the originals, so the copy has to come first.
void StatisticsForm::fillClubLists() {
  std::vector<Entry> clubs;
  std::vector<ClubRecord> records = db_.readAll<ClubRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!offersClub(records[i])) continue;
    // Record numbers count from 1 and follow the position in the table, not in the list: if the
    // second club is not offered, the third still gets number 3.
    int n = static_cast<int>(i) + 1;
    clubs.push_back({filterEntry(FilterList::Club, records[i].name(), n), n});
  }
  ComboModel& opposing = comboRef(ComboId::OpposingClub);
  fillSorted(opposing, kAllClubs, clubs);
  opposing.chosen = 0;

  ComboModel& club = comboRef(ComboId::Club);
  fillSorted(club, kAllClubs, std::move(clubs));
  int allowed = db_.header.allowedClub();
  if (allowed < 1 || allowed > static_cast<int>(club.entries.size())) {
    club.chosen = 0;
  } else {
    // Sorting has separated list positions from record numbers, so the allowed club is looked up
    // by number. If no entry stands for it the choice becomes -1, which is neither a club nor "all
    // clubs".
    auto found = std::find(club.records.begin(), club.records.end(), allowed);
    club.chosen = found == club.records.end() ? -1 : static_cast<int>(found - club.records.begin());
  }
}

void StatisticsForm::fillGroundList() {
  std::vector<Entry> grounds;
  std::vector<GroundRecord> records = db_.readAll<GroundRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!offersGround(records[i])) continue;
    int n = static_cast<int>(i) + 1;
    grounds.push_back({filterEntry(FilterList::Ground, records[i].name(), n), n});
  }
  ComboModel& list = comboRef(ComboId::Ground);
  fillSorted(list, kAllGrounds, std::move(grounds));
  list.chosen = 0;
}

// The starting choice also drives applyRules. With one grade offered the list has two entries and
// entry 1 is chosen, so WebLadder starts enabled and WebPagePerGrade disabled.
void StatisticsForm::fillGradeList() {
  std::vector<Entry> grades;
  std::vector<GradeRecord> records = db_.readAll<GradeRecord>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!offersGrade(records[i])) continue;
    int n = static_cast<int>(i) + 1;
    grades.push_back({filterEntry(FilterList::Grade, records[i].name(), n), n});
  }
  ComboModel& list = comboRef(ComboId::Grade);
  fillSorted(list, kAllGrades, std::move(grades));
  // A database of one grade reports on that grade without being asked.
  list.chosen = list.entries.size() == 2 ? 1 : 0;
}

// These two lists name no records, so their record numbers are filled with 0 and the position
// itself carries the meaning. The report type is left unchosen here; the constructor picks it
// last.
void StatisticsForm::fillFixedLists() {
  ComboModel& rating = comboRef(ComboId::Rating);
  rating.entries = {"All"};
  // Entry r is rating r because "All" takes position 0. request() relies on this and passes the
  // position on as the rating.
  for (int r = 1; r <= 5; ++r) rating.entries.push_back("Rating" + numberText(r));
  rating.records.assign(rating.entries.size(), 0);
  rating.chosen = 0;

  ComboModel& types = comboRef(ComboId::ReportType);
  types.entries.clear();
  for (const ReportTypeInfo& type : reportTypes()) types.entries.emplace_back(type.listName);
  types.records.assign(types.entries.size(), 0);
}

// A choice of -1 does not count as all clubs, so the subject list is then filtered by club.
bool StatisticsForm::allClubsChosen() const {
  return combo(ComboId::Club).chosen == 0;
}

bool StatisticsForm::playersListed() const {
  return reportTypeInfo(reportType()).listsPlayers();
}

// Rebuilds the list from the report type, the club and, for players, the list option. The earlier
// choice is dropped, since the same position may now stand for another record.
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
    // Views are addressed by record number from 1, so n can be stored in the entry as it is.
    for (int n = 1; n <= players.size(); ++n) {
      const PlayerView p = players.record(n);
      if (!offersPlayer(p, listOption_, allClubs, club)) continue;
      entries.push_back({playerEntry(p, n), n});
    }
    // There is no "all players" entry, so nothing is chosen until the user picks a player. The
    // team list below starts on its "all" entry instead.
    fillSorted(list, nullptr, std::move(entries));
    list.chosen = -1;
  } else {
    std::vector<TeamRecord> teams = db_.readAll<TeamRecord>();
    for (std::size_t i = 0; i < teams.size(); ++i) {
      if (!offersTeam(teams[i], allClubs, club)) continue;
      int n = static_cast<int>(i) + 1;
      entries.push_back({filterEntry(FilterList::Team, teams[i].name(), n), n});
    }
    fillSorted(list, kAllTeams, std::move(entries));
    list.chosen = 0;
  }
  // The subject box depends on both the club and the kind of list, so its enabled state is settled
  // after each refill.
  applyRules();
}

// Derives visible and enabled flags entirely from the present choices and ticks, so it can be
// called after any event and repeated without harm. It leaves choices, ticks and texts alone: a
// hidden or disabled box keeps its value.
void StatisticsForm::applyRules() {
  const ReportTypeInfo& type = reportTypeInfo(reportType());
  bool players = type.listsPlayers();
  bool lengthShown = groupVisible(GroupId::Length);

  comboRef(ComboId::OpposingClub).visible = type.takesOpposingClub();
  comboRef(ComboId::Rating).visible = type.takesRating();
  // A team list narrows to one club's teams; with no club chosen there is nothing to pick.
  const ComboModel& club = combo(ComboId::Club);
  // Entry 0 is all clubs and -1 is no choice; both leave a team list disabled, while a player list
  // can be used with any club.
  comboRef(ComboId::Subject).enabled = players || club.chosen > 0;

  // A box inside a frame needs two conditions: the frame is shown and the report type uses the
  // box.
  textRef(TextBoxId::ReportLength).visible = lengthShown && type.takesLength();
  textRef(TextBoxId::ChartLength).visible = lengthShown && players;
  textRef(TextBoxId::GoalQualify).visible = groupVisible(GroupId::GoalQualify);

  checkRef(CheckId::IncludeHistory).visible = type.takesHistory();
  bool webShown = groupVisible(GroupId::IncludeWebPages);
  for (const WebBit& w : kWebBits) checkRef(w.box).visible = webShown;
  checkRef(CheckId::WebPagePerGrade).visible = webShown;
  checkRef(CheckId::WebDatesOfBirth).visible = webShown;

  // The ladder box needs one chosen grade and the page-per-grade box needs "all grades", so the
  // two are not enabled together.
  bool gradeChosen = combo(ComboId::Grade).chosen > 0;
  checkRef(CheckId::WebLadder).enabled = gradeChosen;
  checkRef(CheckId::WebPagePerGrade).enabled = combo(ComboId::Grade).chosen == 0;
  // Charts go with the player pages. Unticking WebPlayers disables both chart boxes but keeps
  // their ticks, which close() still stores.
  bool playerPages = check(CheckId::WebPlayers).ticked;
  checkRef(CheckId::WebBarCharts).enabled = playerPages;
  checkRef(CheckId::WebPieCharts).enabled = playerPages;
}

bool StatisticsForm::groupVisible(GroupId id) const {
  const ReportTypeInfo& type = reportTypeInfo(reportType());
  switch (id) {
    case GroupId::ListOptions:
      return type.listsPlayers();
    case GroupId::Charts:
      return type.family == ReportFamily::Individual;
    // The frame stays up for the two result lists, which hide only the report length in it.
    case GroupId::Length:
      return type.family != ReportFamily::Individual;
    case GroupId::GoalQualify:
      return type.takesGoalQualify();
    case GroupId::IncludeWebPages:
      return type.family == ReportFamily::WebSite;
  }
  return false;
}

std::string StatisticsForm::subjectLabel() const {
  return playersListed() ? "Player" : "Team";
}

// The common bounds check of the choose methods. It stores the index and nothing else; refilling
// lists and applying rules is up to the caller. An empty list refuses every index, and -1 cannot
// be set this way.
bool StatisticsForm::setChosen(ComboId id, int entryIndex) {
  ComboModel& c = comboRef(id);
  if (entryIndex < 0 || entryIndex >= static_cast<int>(c.entries.size())) return false;
  c.chosen = entryIndex;
  return true;
}

// The subject list is refilled even if the same type is chosen again, so a player or team picked
// before is lost and has to be chosen afterwards.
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

// The option filters players only, but it is kept while a team report is chosen and takes effect
// at the next player list.
void StatisticsForm::chooseListOption(ListOption option) {
  listOption_ = option;
  refillSubjectList();
}

bool StatisticsForm::chooseTeamOrPlayer(int entryIndex) {
  return setChosen(ComboId::Subject, entryIndex);
}

bool StatisticsForm::chooseOpposingClub(int entryIndex) {
  return setChosen(ComboId::OpposingClub, entryIndex);
}

bool StatisticsForm::chooseGround(int entryIndex) {
  return setChosen(ComboId::Ground, entryIndex);
}

// No list is filtered by grade, so nothing needs refilling; the two web boxes that depend on the
// grade do need the rules.
bool StatisticsForm::chooseGrade(int entryIndex) {
  if (!setChosen(ComboId::Grade, entryIndex)) return false;
  applyRules();
  return true;
}

bool StatisticsForm::chooseRating(int position) {
  return setChosen(ComboId::Rating, position);
}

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

// ReportType and Rating are refused first because their record numbers are all 0: a search for 0
// would find their first entry. The position found goes through choose(), so the list's own
// follow-up work runs. In a player list 0 finds nothing and gives false.
bool StatisticsForm::chooseByRecordNumber(ComboId id, int recordNumber) {
  if (id == ComboId::ReportType || id == ComboId::Rating) return false;
  const std::vector<int>& numbers = combo(id).records;
  auto found = std::find(numbers.begin(), numbers.end(), recordNumber);
  if (found == numbers.end()) return false;
  return choose(id, static_cast<int>(found - numbers.begin()));
}

void StatisticsForm::setTick(CheckId id, bool ticked) {
  CheckModel& box = checkRef(id);
  // Setting a tick to the value it already has must not mark the database modified.
  if (box.ticked == ticked) return;
  box.ticked = ticked;
  if (isRemembered(id)) db_.markModified();
  applyRules();
}

void StatisticsForm::setIncludeHistory(bool ticked) {
  setTick(CheckId::IncludeHistory, ticked);
}

void StatisticsForm::setWebOption(CheckId id, bool ticked) {
  setTick(id, ticked);
}

// An unchanged text is ignored for the same reason as an unchanged tick. No rule depends on a
// box's text, so applyRules is not needed.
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
  return dateBoxMessage(box.text);
}

// Any answer but Cancel leaves the text as typed. Emptying the box goes through the normal setter,
// so it counts as a change unless the box was already empty.
bool StatisticsForm::answerDateMessage(int which, Answer answer) {
  if (answer != Answer::Cancel) return true;
  setDateText(which, "");
  return false;
}

void StatisticsForm::setReportLengthText(std::string text) {
  setText(TextBoxId::ReportLength, std::move(text));
}

std::optional<Message> StatisticsForm::leaveReportLength() const {
  return reportLengthMessage(textBox(TextBoxId::ReportLength).text);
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

ReportRequest StatisticsForm::request() const {
  ReportRequest r;
  const ReportType type = reportType();
  r.reportType = type;
  r.reportLength = storedNumber(textBox(TextBoxId::ReportLength).text);
  r.dateFrom = dateKey(textBox(TextBoxId::DateFrom).text);
  r.dateTo = dateKey(textBox(TextBoxId::DateTo).text);
  r.groundFilter = combo(ComboId::Ground).chosenRecordNumber();
  r.clubFilter = combo(ComboId::Club).chosenRecordNumber();
  r.opposingClubFilter = combo(ComboId::OpposingClub).chosenRecordNumber();
  r.gradeFilter = combo(ComboId::Grade).chosenRecordNumber();
  const ComboModel& subject = combo(ComboId::Subject);
  // One list serves teams and players, so its record number is passed on only under the matching
  // meaning; otherwise player 12 would also filter on team 12.
  if (!reportTypeInfo(type).listsPlayers()) r.teamFilter = subject.chosenRecordNumber();
  if (reportTypeInfo(type).needsPlayer()) r.reportPlayer = subject.chosenRecordNumber();
  // With no rating chosen the position is -1, which becomes 0, the same as "All".
  r.ratingFilter = std::max(combo(ComboId::Rating).chosen, 0);
  const CheckModel& history = check(CheckId::IncludeHistory);
  // A type that does not take history hides the box but keeps its tick, so the tick counts only
  // while the box is visible. close() stores the tick either way.
  r.includeHistory = history.ticked && history.visible;
  r.goalQualify = numericValue(textBox(TextBoxId::GoalQualify).text);
  return r;
}

void StatisticsForm::close() {
  HeaderRecord& h = db_.header;
  h.setStatsIncludeHistory(check(CheckId::IncludeHistory).ticked ? 1 : 0);
  h.setStatsDateFrom(textBox(TextBoxId::DateFrom).text);
  h.setStatsDateTo(textBox(TextBoxId::DateTo).text);
  h.setStatsReportLength(storedNumber(textBox(TextBoxId::ReportLength).text));
  h.setStatsChartLength(storedNumber(textBox(TextBoxId::ChartLength).text));
  h.setStatsQualifyingAttempts(storedNumber(textBox(TextBoxId::GoalQualify).text));
  // Starting from the stored values keeps the bits that kWebBits does not name.
  int bits = h.statsHiddenParts();
  int bits2 = h.statsHiddenParts2();
  for (const WebBit& w : kWebBits) {
    int& target = w.secondByte ? bits2 : bits;
    int mask = 1 << w.bit;
    // A tick clears the bit and no tick sets it. For the pie-chart box the mask is 2: a stored 4
    // becomes 6 when unticked and stays 4 when ticked.
    target = check(w.box).ticked ? (target & ~mask) : (target | mask);
  }
  h.setStatsHiddenParts(bits);
  h.setStatsHiddenParts2(bits2);
}

}  // namespace ovalbook
