/*
 * Builds test databases record by record in a working store inside a temporary folder, and writes
 * them out as a file on request. The adding methods each fill a record and hand it to append,
 * which numbers it within its own table. Later records refer to earlier ones by those numbers, so
 * clubs usually come before their teams and players; the builder passes such references on without
 * checking them.
 */
#include "tests/support/database_builder.h"

#include <cstdlib>
#include <stdexcept>

#include "store/database_file.h"

namespace ovalbook::testing {

// mkdtemp overwrites the X's in place, so pattern is the template before the call and the real
// folder name after it.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ovalbook-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Taking the error code keeps a failed removal from throwing out of a destructor; the folder is
// then simply left behind.
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// The store lives inside folder_, so folder_ must stay declared before db_: it is then created
// first and removed last.
DatabaseBuilder::DatabaseBuilder(bool leagueMode, TextEncoding encoding)
    : db_(std::make_unique<Database>(folder_.path() / "work")) {
  db_->header = HeaderRecord::newDatabaseValues(leagueMode, kProgramVersion, encoding);
}

// With 2 records in the table the new one becomes number 3. The count goes up first, so the number
// is already within the table when the record is written.
template <typename Record>
int DatabaseBuilder::append(const Record& record) {
  int n = db_->recordCount(Record::kTable) + 1;
  db_->setRecordCount(Record::kTable, n);
  db_->writeRecord(n, record);
  return n;
}

int DatabaseBuilder::club(const std::string& name, const std::string& abbreviation) {
  ClubRecord r;
  r.setName(name);
  r.setAbbreviation(abbreviation);
  r.setClubUrl("");
  r.setLogoUrl("");
  return append(r);
}

int DatabaseBuilder::grade(const std::string& name, const std::string& abbreviation) {
  GradeRecord r;
  r.setName(name);
  r.setAbbreviation(abbreviation);
  return append(r);
}

int DatabaseBuilder::ground(const std::string& name, const std::string& abbreviation) {
  GroundRecord r;
  r.setName(name);
  r.setAbbreviation(abbreviation);
  return append(r);
}

int DatabaseBuilder::team(const std::string& name, int club) {
  TeamRecord r;
  r.setName(name);
  r.setClub(club);
  return append(r);
}

int DatabaseBuilder::player(const PlayerSpec& s) {
  PlayerRecord r;
  r.setReportName(s.reportName);
  r.setDateOfBirth(s.dateOfBirth);
  r.setClub(s.club);
  r.setActive(s.active);
  r.setHistMatches(s.histMatches);
  r.setHistTries(s.histTries);
  r.setHistConversions(s.histConversions);
  r.setHistPenalties(s.histPenalties);
  r.setHistAttempts(s.histAttempts);
  r.setHistFieldGoals(s.histFieldGoals);
  r.setRating(s.rating);
  r.setPosition(s.position);
  r.setLastName(s.lastName);
  r.setFirstName(s.firstName);
  r.setYearFirstMatch(s.yearFirstMatch);
  r.setYearLastMatch(s.yearLastMatch);
  r.setPictureUrl("");
  return append(r);
}

int DatabaseBuilder::player(const std::string& reportName, int club) {
  return player(PlayerSpec{.reportName = reportName, .club = club});
}

// Scorecard rows count from 1, so rows[0] goes to row 1. An empty list still appends a card, which
// is how a match gets an empty one.
int DatabaseBuilder::scorecard(const std::vector<ScorecardRow>& rows) {
  ScorecardRecord card;
  for (std::size_t j = 0; j < rows.size(); ++j) card.setRow(static_cast<int>(j) + 1, rows[j]);
  return append(card);
}

int DatabaseBuilder::match(const MatchSpec& s) {
  MatchRecord m;
  m.setHomeTeam(s.homeTeam);
  m.setAwayTeam(s.awayTeam);
  m.setGrade(s.grade);
  m.setDatePlayed(s.date);
  m.setGround(s.ground);
  // Each card is appended before the match that holds its number, home first: in a database
  // without scorecards, a match with both sides gets cards 1 and 2.
  if (!s.home.empty() || s.emptyHomeCard) m.setScorecard(MatchRecord::kHomeSlot, scorecard(s.home));
  if (!s.away.empty() || s.emptyAwayCard) m.setScorecard(MatchRecord::kAwaySlot, scorecard(s.away));
  m.setResult(s.result);
  m.setHomeCaptain(s.homeCaptain);
  m.setAwayCaptain(s.awayCaptain);
  m.setHomeBonus(s.homeBonus);
  m.setAwayBonus(s.awayBonus);
  m.setAwayWonToss(s.awayWonToss);
  m.setMatchRound(s.round);
  m.setReferee(s.referee);
  m.setManOfMatch(s.manOfMatch);
  // Points are stored as given, never added up from the rows, so a test can make them disagree
  // with the card.
  m.setHomePoints(s.homePoints);
  m.setAwayPoints(s.awayPoints);
  m.setComment(s.comment);
  return append(m);
}

int DatabaseBuilder::dictionaryEntry(const std::string& kindCode, const std::string& alias,
                                     const std::string& target) {
  DictionaryRecord r;
  r.setKindCode(kindCode);
  r.setAliasName(alias);
  r.setTargetName(target);
  return append(r);
}

// The file lies in the builder's own folder and goes when the builder does, so the path is good
// only during its lifetime. A failed write becomes an exception carrying the failure's text.
std::string DatabaseBuilder::save(const std::string& name) {
  std::string path = folder_.file(name);
  FileOutcome outcome = writeDatabaseFile(*db_, path);
  if (!isDone(outcome)) throw std::runtime_error(outcome.failure().text);
  return path;
}

}  // namespace ovalbook::testing
