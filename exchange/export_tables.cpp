/*
 * Turns the database's records into rows of cells, one table at a time, for an export to write.
 * The constructor notes which records are live, what they are called and which match owns each
 * scorecard; the row methods use these notes to leave a cell empty where a reference leads to no
 * exported record. forEachRow() finds the method by table name and hands its rows to the sink. The
 * database must stay unchanged from construction to the last row, because the notes are indexed by
 * the numbers of records read again later.
 */
#include "exchange/export_tables.h"

#include <cstdio>

#include "matches/calendar_date.h"
#include "matches/player_editor.h"
#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/records.h"

namespace ovalbook {

namespace {

using C = ColumnType;
using T = ExportTarget;

// The row methods build their cells by position, so a column added, removed or moved here needs
// the same change in the method that fills it. Those methods give a cell for the CsvOnly columns
// too: teams() passes four cells, club name included. A table stands after the tables its columns
// refer to, such as clubs before teams and matches before scorecards, so that rows written in this
// order find their targets already there.
const std::vector<ExportTable> kExportTables = {
    {"clubs",
     {{"id"},
      {"name", C::Text},
      {"abbreviation", C::Text},
      {"club_url", C::Text},
      {"logo_url", C::Text}},
     {"id"}},
    {"grades", {{"id"}, {"name", C::Text}, {"abbreviation", C::Text}}, {"id"}},
    {"grounds", {{"id"}, {"name", C::Text}, {"abbreviation", C::Text}}, {"id"}},
    {"teams",
     {{"id"},
      {"name", C::Text},
      {"club_id", C::Integer, "clubs"},
      {"club", C::Text, {}, T::CsvOnly}},
     {"id"}},
    {"players",
     {{"id"},
      {"report_name", C::Text},
      {"last_name", C::Text},
      {"first_name", C::Text},
      {"date_of_birth", C::Text},
      {"club_id", C::Integer, "clubs"},
      {"club", C::Text, {}, T::CsvOnly},
      {"position", C::Text},
      {"rating"},
      {"active"},
      {"hist_matches"},
      {"hist_tries"},
      {"hist_conversions"},
      {"hist_penalties"},
      {"hist_attempts"},
      {"hist_drop_goals"},
      {"year_first_match"},
      {"year_last_match"},
      {"picture_url", C::Text}},
     {"id"}},
    {"matches",
     {{"id"},
      {"date", C::Text},
      {"round", C::Text},
      {"grade_id", C::Integer, "grades"},
      {"grade", C::Text, {}, T::CsvOnly},
      {"ground_id", C::Integer, "grounds"},
      {"ground", C::Text, {}, T::CsvOnly},
      {"home_team_id", C::Integer, "teams"},
      {"home_team", C::Text, {}, T::CsvOnly},
      {"home_club", C::Text, {}, T::CsvOnly},
      {"away_team_id", C::Integer, "teams"},
      {"away_team", C::Text, {}, T::CsvOnly},
      {"away_club", C::Text, {}, T::CsvOnly},
      {"home_points"},
      {"away_points"},
      {"result", C::Text},
      {"home_bonus", C::Real},
      {"away_bonus", C::Real},
      {"home_captain_id", C::Integer, "players"},
      {"home_captain", C::Text, {}, T::CsvOnly},
      {"away_captain_id", C::Integer, "players"},
      {"away_captain", C::Text, {}, T::CsvOnly},
      {"man_of_match_id", C::Integer, "players"},
      {"man_of_match", C::Text, {}, T::CsvOnly},
      {"away_won_toss"},
      {"referee", C::Text},
      {"comment", C::Text}},
     {"id"}},
    {"scorecards",
     {{"id"}, {"match_id", C::Integer, "matches"}, {"side", C::Text}, {"entry"}},
     {"id"},
     T::SqliteOnly},
    {"scorecard_rows",
     {{"scorecard_id", C::Integer, "scorecards"},
      {"row"},
      {"player_id", C::Integer, "players"},
      {"tries"},
      {"conversions"},
      {"penalty_goals"},
      {"drop_goals"},
      {"kick_attempts"}},
     {"scorecard_id", "row"},
     T::SqliteOnly},
    {"appearances",
     {{"match_id"},
      {"date", C::Text},
      {"home_team", C::Text},
      {"away_team", C::Text},
      {"side", C::Text},
      {"team_id"},
      {"scorecard_id"},
      {"row"},
      {"player_id"},
      {"player", C::Text},
      {"tries"},
      {"conversions"},
      {"penalty_goals"},
      {"drop_goals"},
      {"kick_attempts"}},
     {},
     T::CsvOnly},
    {"special_events",
     {{"id"},
      {"scorecard_id", C::Integer, "scorecards"},
      {"player_id", C::Integer, "players"},
      {"event", C::Text}},
     {"id"}},
    {"dictionary", {{"id"}, {"kind", C::Text}, {"alias", C::Text}, {"target", C::Text}}, {"id"}},
    {"settings", {{"setting", C::Text}, {"value", C::Any}}, {"setting"}},
};

ExportCell number(std::int64_t value) {
  return value;
}

// A stored "dd/mm/yyyy" day as yyyy-mm-dd, which sorts by date as text; anything else as it is.
std::string isoDate(const std::string& stored) {
  // "12/03/1990" becomes "1990-03-12". Text that is no date is returned unchanged, so an odd entry
  // still reaches the export.
  const std::optional<CalendarDate> day = calendarDateOf(stored);
  if (!day) return stored;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day->year, day->month, day->day);
  return text;
}

const char* resultText(int result) {
  switch (result) {
    case 0:
      return "no result";
    case 1:
      return "home";
    case 2:
      return "away";
    case 3:
      return "draw";
    // An unknown code gives empty text, which matches() turns into an empty cell.
    default:
      return "";
  }
}

std::string dictionaryKind(const std::string& code) {
  if (code == "Tea") return "team";
  if (code == "Pla") return "player";
  if (code == "Gra") return "grade";
  if (code == "Gro") return "ground";
  if (code == "Clu") return "club";
  // A code not listed above is kept, less its outer padding, so the entry is still exported with
  // its kind.
  return trimRight(code);
}

// Fills two lists indexed by record number. Numbers start at 1, so both lists are one longer than
// the table and slot 0 stays not live: 18 teams give 19 slots, and the record at i = 0 goes to
// slot 1. The names are trimmed but keep the database's encoding; text() converts them when a cell
// is made.
template <typename Record>
void readNames(const Database& db, std::vector<bool>& live, std::vector<std::string>& names) {
  const std::vector<Record> records = db.readAll<Record>();
  live.assign(records.size() + 1, false);
  names.assign(records.size() + 1, {});
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name = records[i].name();
    live[i + 1] = !isFreedName(name);
    names[i + 1] = trimRight(name);
  }
}

}  // namespace

const std::vector<ExportTable>& ExportTables::tables() {
  return kExportTables;
}

ExportTables::ExportTables(const Database& db, bool leagueMode) : db_(db), leagueMode_(leagueMode) {
  readNames<ClubRecord>(db, liveClubs_, clubNames_);
  readNames<GradeRecord>(db, liveGrades_, gradeNames_);
  readNames<GroundRecord>(db, liveGrounds_, groundNames_);
  readNames<TeamRecord>(db, liveTeams_, teamNames_);
  // Read again because readNames() keeps only the name and the live flag, while teams() and
  // clubOfTeam() also need the club number.
  const std::vector<TeamRecord> teams = db.readAll<TeamRecord>();
  teamClubs_.assign(teams.size() + 1, 0);
  for (std::size_t i = 0; i < teams.size(); ++i) teamClubs_[i + 1] = teams[i].club();
  const TableView<PlayerView> players = db.viewAll<PlayerView>();
  livePlayers_.assign(static_cast<std::size_t>(players.size()) + 1, false);
  playerNames_.assign(static_cast<std::size_t>(players.size()) + 1, {});
  for (int p = 1; p <= players.size(); ++p) {
    const PlayerView player = players.record(p);
    // The freed test takes the stored report name, whereas the name kept for the cells comes from
    // reportName().
    livePlayers_[p] = !isFreedName(player.storedReportName());
    playerNames_[p] = trimRight(player.reportName());
  }
  findCardOwners();
}

// Works out for each scorecard the one match, side and entry it belongs to. Matches are taken in
// record order and the first claim stands: if match 7 names card 12 as entry 1 and match 9 names
// it as entry 3, the card stays with match 7 as a home card. The scorecard tables and the event
// references all rely on this single owner.
void ExportTables::findCardOwners() {
  // A negative count would turn into a huge size in the assign below, so it is raised to 0.
  const std::int32_t cards = std::max(db_.recordCount(TableKind::Scorecards), 0);
  // Slot 0 is unused, and a match number of 0 marks a card without an owner.
  cardOwners_.assign(static_cast<std::size_t>(cards) + 1, CardOwner{});
  const TableView<MatchView> matches = db_.viewAll<MatchView>();
  for (int m = 1; m <= matches.size(); ++m) {
    const MatchView match = matches.record(m);
    if (match.isFreed()) continue;
    // The reports read entries 1 and 2 as the home side's and 3 as the away side's.
    for (int entry = 1; entry <= 3; ++entry) {
      const std::int32_t card = match.scorecard(entry);
      // The range is tested before the lookup, as a match may hold 0 or a number past the last
      // card. A card already owned is passed over, which keeps the first claim.
      if (card < 1 || card > cards || cardOwners_[card].match != 0) continue;
      cardOwners_[card] = CardOwner{m, entry < 3, entry};
    }
  }
}

// Makes the cell for text in the database's encoding: trimmed first, then converted to UTF-8.
ExportCell ExportTables::text(std::string_view stored) const {
  return utf8FromStored(trimRight(stored), db_.header.textEncoding());
}

// Gives the number only when it leads to a live record, and otherwise the empty cell, so an
// exported id does not point at a row that was left out. With 18 teams the list has 19 slots, so 0
// and 19 both fail the range test before the list is read. Other methods compare index() with 0 to
// use this as a plain test for a live record.
ExportCell ExportTables::reference(const std::vector<bool>& live, int number) const {
  if (number < 1 || number >= static_cast<int>(live.size()) || !live[number]) return {};
  return number;
}

// Makes the same test as reference(), so an id cell and the name cell beside it are filled or
// empty together. The names list must be as long as the live list, since only the latter is
// checked.
ExportCell ExportTables::nameOf(const std::vector<std::string>& names,
                                const std::vector<bool>& live, int number) const {
  if (number < 1 || number >= static_cast<int>(live.size()) || !live[number]) return {};
  return text(names[number]);
}

ExportCell ExportTables::clubOfTeam(int team) const {
  // This also guards the lookup below: teamClubs_ is as long as the team list, so a number that
  // passes here is a valid index into it.
  if (reference(liveTeams_, team).index() == 0) return {};
  return nameOf(clubNames_, liveClubs_, teamClubs_[team]);
}

// Calls the row method listed under the table's name. A name that is not listed produces no rows
// and no error, so a table added to kExportTables needs an entry here as well.
void ExportTables::forEachRow(const ExportTable& table, const Sink& sink) const {
  using Rows = void (ExportTables::*)(const Sink&) const;
  static const std::pair<std::string_view, Rows> kRows[] = {
      {"clubs", &ExportTables::clubs},
      {"grades", &ExportTables::namedRecords<GradeRecord>},
      {"grounds", &ExportTables::namedRecords<GroundRecord>},
      {"teams", &ExportTables::teams},
      {"players", &ExportTables::players},
      {"matches", &ExportTables::matches},
      {"scorecards", &ExportTables::scorecards},
      {"scorecard_rows", &ExportTables::scorecardRows},
      {"appearances", &ExportTables::appearances},
      {"special_events", &ExportTables::specialEvents},
      {"dictionary", &ExportTables::dictionary},
      {"settings", &ExportTables::settings},
  };
  for (const auto& [name, rows] : kRows)
    if (name == table.name) return (this->*rows)(sink);
}

void ExportTables::clubs(const Sink& sink) const {
  const std::vector<ClubRecord> clubs = db_.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    const ClubRecord& c = clubs[i];
    // Freed records leave gaps in the ids. The rest keep their record numbers, because other
    // tables refer to them by these.
    if (!liveClubs_[i + 1]) continue;
    sink({number(static_cast<std::int64_t>(i) + 1), text(c.name()), text(c.abbreviation()),
          text(c.clubUrl()), text(c.logoUrl())});
  }
}

template <typename Record>
void ExportTables::namedRecords(const Sink& sink) const {
  const std::vector<Record> records = db_.readAll<Record>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The same test readNames() makes, so the grades and grounds written here are the ones
    // reference() accepts.
    if (isFreedName(records[i].name())) continue;
    sink({number(static_cast<std::int64_t>(i) + 1), text(records[i].name()),
          text(records[i].abbreviation())});
  }
}

void ExportTables::teams(const Sink& sink) const {
  for (std::size_t t = 1; t < liveTeams_.size(); ++t) {
    if (!liveTeams_[t]) continue;
    const int club = teamClubs_[t];
    // A team whose club is freed or missing is still written, with both club cells empty.
    sink({number(static_cast<std::int64_t>(t)), text(teamNames_[t]), reference(liveClubs_, club),
          nameOf(clubNames_, liveClubs_, club)});
  }
}

void ExportTables::players(const Sink& sink) const {
  const std::vector<std::string>& positions = PlayerEditor::positionNames(leagueMode_);
  const TableView<PlayerView> players = db_.viewAll<PlayerView>();
  for (int p = 1; p <= players.size(); ++p) {
    if (!livePlayers_[p]) continue;
    const PlayerView r = players.record(p);
    // Stored positions count from 1, after the editor's blank entry.
    const int position = r.position();
    ExportCell positionName;
    // Position 1 reads positions[0]. A position of 0 or one past the list leaves the cell empty.
    if (position >= 1 && position <= static_cast<int>(positions.size()))
      positionName = positions[position - 1];
    const std::string born = trimRight(r.dateOfBirth());
    // A missing date of birth becomes an empty cell, not empty text. The active flag is 1 only for
    // a stored 1; other values are written as 0.
    sink({number(p), text(r.reportName()), text(r.lastName()), text(r.firstName()),
          born.empty() ? ExportCell{} : text(isoDate(born)), reference(liveClubs_, r.club()),
          nameOf(clubNames_, liveClubs_, r.club()), positionName, number(r.rating()),
          number(r.active() == 1 ? 1 : 0), number(r.histMatches()), number(r.histTries()),
          number(r.histConversions()), number(r.histPenalties()), number(r.histAttempts()),
          number(r.histFieldGoals()), number(r.yearFirstMatch()), number(r.yearLastMatch()),
          text(r.pictureUrl())});
  }
}

void ExportTables::matches(const Sink& sink) const {
  const TableView<MatchView> matches = db_.viewAll<MatchView>();
  for (int m = 1; m <= matches.size(); ++m) {
    const MatchView r = matches.record(m);
    if (r.isFreed()) continue;
    const std::string result = resultText(r.result());
    // The cells follow the order of the matches columns exactly. Bonus points are stored in
    // hundredths, so 150 is written as 1.5. Dividing by 100.0 keeps the fraction, which a
    // whole-number division would cut to 1. A captain or man of the match who is no longer a live
    // player gives an empty id and an empty name, and the match itself is kept.
    sink({number(m),
          text(isoDate(trimRight(r.datePlayed()))),
          text(r.matchRound()),
          reference(liveGrades_, r.grade()),
          nameOf(gradeNames_, liveGrades_, r.grade()),
          reference(liveGrounds_, r.ground()),
          nameOf(groundNames_, liveGrounds_, r.ground()),
          reference(liveTeams_, r.homeTeam()),
          nameOf(teamNames_, liveTeams_, r.homeTeam()),
          clubOfTeam(r.homeTeam()),
          reference(liveTeams_, r.awayTeam()),
          nameOf(teamNames_, liveTeams_, r.awayTeam()),
          clubOfTeam(r.awayTeam()),
          number(r.homePoints()),
          number(r.awayPoints()),
          result.empty() ? ExportCell{} : ExportCell{result},
          r.homeBonus() / 100.0,
          r.awayBonus() / 100.0,
          reference(livePlayers_, r.homeCaptain()),
          nameOf(playerNames_, livePlayers_, r.homeCaptain()),
          reference(livePlayers_, r.awayCaptain()),
          nameOf(playerNames_, livePlayers_, r.awayCaptain()),
          reference(livePlayers_, r.manOfMatch()),
          nameOf(playerNames_, livePlayers_, r.manOfMatch()),
          number(r.awayWonToss() != 0 ? 1 : 0),
          text(r.referee()),
          text(r.comment())});
  }
}

void ExportTables::scorecards(const Sink& sink) const {
  for (std::size_t card = 1; card < cardOwners_.size(); ++card) {
    const CardOwner& owner = cardOwners_[card];
    // A card no live match claims is left out here and in scorecardRows(), so the rows written
    // there have their scorecard in this table.
    if (owner.match == 0) continue;
    sink({number(static_cast<std::int64_t>(card)), number(owner.match),
          std::string(owner.home ? "home" : "away"), number(owner.entry)});
  }
}

// Writes the rows of owned cards as they are stored. A row whose player is freed or unknown keeps
// its scores and gets an empty player_id, and rows past the number of players per team are
// included; forEachAppearance() leaves out both.
void ExportTables::scorecardRows(const Sink& sink) const {
  for (std::size_t card = 1; card < cardOwners_.size(); ++card) {
    if (cardOwners_[card].match == 0) continue;
    const auto record = db_.readRecord<ScorecardRecord>(static_cast<int>(card));
    for (int j = 1; j < ScorecardRecord::kRows; ++j) {
      const ScorecardRow row = record.row(j);
      // A row equal to a default one holds nothing and is skipped. The row numbers of the others
      // do not close up, so a blank row 3 leaves 2 followed by 4.
      if (row == ScorecardRow{}) continue;
      sink({number(static_cast<std::int64_t>(card)), number(j), reference(livePlayers_, row.player),
            number(row.tries), number(row.conversions), number(row.penaltyGoals),
            number(row.dropGoals), number(row.kickAttempts)});
    }
  }
}

// Visits the scorecard rows that have a live player, ordered by match, then entry, then row. The
// visitor may therefore use the player number as an index into the player lists without testing it
// again.
void ExportTables::forEachAppearance(
    const std::function<void(const CardOwner&, int, int, const ScorecardRow&)>& visit) const {
  // The header's team size is capped at the last row a card record has, so a large setting cannot
  // read beyond it.
  const int rows = std::min(db_.header.playersPerTeam(), ScorecardRecord::kRows - 1);
  // A match's cards in entry order, as a scorecard import reads one side's rows together.
  const TableView<MatchView> matches = db_.viewAll<MatchView>();
  // Slot 0 of the owner list is no card, hence one less than its size.
  const auto cards = static_cast<std::int32_t>(cardOwners_.size()) - 1;
  for (int m = 1; m <= matches.size(); ++m) {
    const MatchView match = matches.record(m);
    if (match.isFreed()) continue;
    for (int entry = 1; entry <= 3; ++entry) {
      const std::int32_t card = match.scorecard(entry);
      // Reads a card only from the match and entry that own it, so its rows are visited once. If
      // match 4 names card 9 as entries 1 and 2, the owner's entry is 1 and the second is skipped.
      if (card < 1 || card > cards || cardOwners_[card].match != m ||
          cardOwners_[card].entry != entry)
        continue;
      const auto record = db_.readRecord<ScorecardRecord>(card);
      for (int j = 1; j <= rows; ++j) {
        const ScorecardRow row = record.row(j);
        if (reference(livePlayers_, row.player).index() == 0) continue;
        visit(cardOwners_[card], card, j, row);
      }
    }
  }
}

void ExportTables::appearances(const Sink& sink) const {
  const TableView<MatchView> matches = db_.viewAll<MatchView>();
  forEachAppearance([&](const CardOwner& owner, int card, int j, const ScorecardRow& row) {
    const MatchView match = matches.record(owner.match);
    // The team cell names the player's own side, while the two name cells give both sides of the
    // match, so a line can be read without the matches table.
    const int team = owner.home ? match.homeTeam() : match.awayTeam();
    sink({number(owner.match), text(isoDate(trimRight(match.datePlayed()))),
          nameOf(teamNames_, liveTeams_, match.homeTeam()),
          nameOf(teamNames_, liveTeams_, match.awayTeam()),
          std::string(owner.home ? "home" : "away"), reference(liveTeams_, team), number(card),
          number(j), number(row.player), text(playerNames_[row.player]), number(row.tries),
          number(row.conversions), number(row.penaltyGoals), number(row.dropGoals),
          number(row.kickAttempts)});
  });
}

void ExportTables::specialEvents(const Sink& sink) const {
  const std::vector<SpecialEventRecord> events = db_.readAll<SpecialEventRecord>();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SpecialEventRecord& e = events[i];
    const std::string whole = e.eventScorecard() + e.eventPlayer() + e.eventType();
    // The three fields are joined so that an entry counts as removed only when they are blank
    // together; one with just an event type is still written.
    if (trimRight(whole).empty()) continue;  // a removed entry
    // The numbers are stored as text. A card number that is out of range or has no owner leaves
    // the cell empty, and the event keeps its row.
    const auto card = static_cast<std::int64_t>(numericValue(e.eventScorecard()));
    ExportCell cardCell;
    if (card >= 1 && card < static_cast<std::int64_t>(cardOwners_.size()) &&
        cardOwners_[card].match != 0)
      cardCell = card;
    sink({number(static_cast<std::int64_t>(i) + 1), cardCell,
          reference(livePlayers_, static_cast<int>(numericValue(e.eventPlayer()))),
          text(e.eventType())});
  }
}

void ExportTables::dictionary(const Sink& sink) const {
  const std::vector<DictionaryRecord> entries = db_.readAll<DictionaryRecord>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DictionaryRecord& d = entries[i];
    // Free entries are skipped, and the ids of those after them still follow the record position.
    if (d.isFree()) continue;
    sink({number(static_cast<std::int64_t>(i) + 1), dictionaryKind(d.kindCode()),
          text(d.aliasName()), text(d.targetName())});
  }
}

// Writes the header as name and value pairs, one setting to a row. The values mix text, whole
// numbers and reals, which is why the value column is declared as Any.
void ExportTables::settings(const Sink& sink) const {
  const HeaderRecord& h = db_.header;
  auto put = [&](const char* name, ExportCell value) {
    sink({std::string(name), std::move(value)});
  };
  put("title", text(h.databaseTitle()));
  // Names the encoding the database itself uses; the text cells of the export have already been
  // converted to UTF-8.
  put("text_encoding",
      std::string(h.textEncoding() == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252"));
  // Comes from the header and not from leagueMode_, which only chooses the position names. A
  // database that records no code gives an empty cell.
  const std::optional<bool> code = h.recordedLeagueMode();
  put("rugby_code", code ? ExportCell{std::string(*code ? "league" : "union")} : ExportCell{});
  put("players_per_team", number(h.playersPerTeam()));
  put("separate_goals", number(h.separateGoals() != 0 ? 1 : 0));
  put("two_year_seasons", number(h.twoYearSeasons() != 0 ? 1 : 0));
  put("allowed_club_id", reference(liveClubs_, h.allowedClub()));
  // The cast makes the four scoring values real-number cells, even when they are whole. The index
  // runs try, conversion, penalty goal, drop goal.
  put("points_try", static_cast<double>(h.scorePoints(0)));
  put("points_conversion", static_cast<double>(h.scorePoints(1)));
  put("points_penalty_goal", static_cast<double>(h.scorePoints(2)));
  put("points_drop_goal", static_cast<double>(h.scorePoints(3)));
  // The index runs win, draw, defeat, no result, so the names must stay in step with it.
  put("competition_points_win", number(h.competitionPoints(0)));
  put("competition_points_draw", number(h.competitionPoints(1)));
  put("competition_points_defeat", number(h.competitionPoints(2)));
  put("competition_points_no_result", number(h.competitionPoints(3)));
}

}  // namespace ovalbook
