#include "stats/ranked_reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reference/lookups.h"
#include "stats/filter_heading.h"
#include "stats/match_scan.h"
#include "stats/player_scans.h"
#include "store/formatting.h"
#include "store/text_conversion.h"
#include "store/text_fold.h"

namespace ovalbook {

namespace {

float asFloat(std::int64_t n) {
  return static_cast<float>(n);
}
// value / max(count, 1), in single precision.
float per(float value, std::int64_t count) {
  return value / asFloat(std::max<std::int64_t>(count, 1));
}
// Two decimals kept by cutting, not rounding, as the averages and chances are ranked.
float cutToHundredths(float value) {
  return std::trunc(value * 100.0f) / 100.0f;
}

enum class ScoreColumn { Number, Figure, None };

ScoreColumn scoreColumnOf(ReportType type) {
  switch (type) {
    case ReportType::BestPointsAverage:
    case ReportType::BestTryProbability:
    case ReportType::BestGoalKicking:
      return ScoreColumn::Figure;
    case ReportType::CompleteSummary:
    case ReportType::MostMatches:
    case ReportType::YoungestPlayers:
      return ScoreColumn::None;
    default:
      return ScoreColumn::Number;
  }
}

// The last column of a place: the score it is ranked by, where the report shows it.
void addScore(ReportRow& row, ReportType type, float score) {
  switch (scoreColumnOf(type)) {
    case ScoreColumn::Number:
      row.add(floatCell(score, NumberForm::Plain));
      break;
    case ScoreColumn::Figure:
      row.add(floatCell(score, NumberForm::Figure));
      break;
    case ScoreColumn::None:
      break;
  }
}

// A count in a column of the given width, as the player lines show counts.
ReportCell countCell(std::int64_t n, int width) {
  return integerCell(n, width, CellFit::Column);
}

// Room for the cells of a place: the longest, a player's complete summary with separate goals,
// has eleven.
constexpr std::size_t kPlaceCells = 12;
constexpr int kNameColumn = 18;

// Builds the entry cells of one run's report type.
class EntryCells {
 public:
  explicit EntryCells(const ScanContext& context) : context_(context) {}

  // Tries, goals, drop goals: the middle of the points reports.
  void appendScoring(ReportRow& row, const PlayerTotals& t) const {
    row.add(countCell(t.tries, 6));
    row.add(countCell(t.conversions, 6));
    if (context_.separateGoals()) row.add(countCell(t.penaltyGoals, 5));
    row.add(countCell(t.dropGoals, 7));
  }

  void appendPointsAndAverage(ReportRow& row, const PlayerTotals& t, float points) const {
    appendScoring(row, t);
    row.add(floatCell(per(points, t.matches), NumberForm::Figure, 6, CellFit::Column));
  }

  // Club, date, opponents and ground of a match candidate, seen from one side.
  ReportRow matchEntry(const ScannedMatch& used, int entry) const {
    const RunTables& tables = context_.tables();
    const MatchView match = tables.match(used.match);
    ReportRow row;
    row.add(textCell(tables.entityName(kClubShortName, used.sides.club(entry)), 8, CellFit::Column))
        .add(dateCell(match.datePlayed()))
        .add(spaced(textCell(tables.entityName(kTeamName, used.sides.otherTeam(entry)), 20,
                             CellFit::Column),
                    1))
        .add(spaced(textCell(tables.entityName(kGroundName, match.ground()), 24, CellFit::Column),
                    1, 1));
    row.records.match = used.match;
    return row;
  }

 private:
  const ScanContext& context_;
};

// A character of a name key (single-byte Windows-1252) in lower case with any accent taken off,
// so that "M\xFCller" files among the "Mu"s and "\xC1bel" among the "A"s.
constexpr std::array<char, 256> kNameKeyLetters = [] {
  std::array<char, 256> letters{};
  for (int c = 0; c < 256; ++c) letters[static_cast<std::size_t>(c)] = static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c)
    letters[static_cast<std::size_t>(c)] = static_cast<char>(c - 'A' + 'a');
  auto fold = [&](int from, int to, char base) {
    for (int c = from; c <= to; ++c) letters[static_cast<std::size_t>(c)] = base;
  };
  // Upper and lower case of each accented letter together: 0xC0-0xDE and 0xE0-0xFE pair up.
  for (int upper : {0x00, 0x20}) {
    fold(0xC0 + upper, 0xC6 + upper, 'a');
    fold(0xC7 + upper, 0xC7 + upper, 'c');
    fold(0xC8 + upper, 0xCB + upper, 'e');
    fold(0xCC + upper, 0xCF + upper, 'i');
    fold(0xD0 + upper, 0xD0 + upper, 'd');
    fold(0xD1 + upper, 0xD1 + upper, 'n');
    fold(0xD2 + upper, 0xD6 + upper, 'o');
    fold(0xD8 + upper, 0xD8 + upper, 'o');
    fold(0xD9 + upper, 0xDC + upper, 'u');
    fold(0xDD + upper, 0xDD + upper, 'y');
    fold(0xDE + upper, 0xDE + upper, 't');
  }
  fold(0xDF, 0xDF, 's');  // sharp s
  fold(0xFF, 0xFF, 'y');  // y diaeresis
  fold(0x9F, 0x9F, 'y');
  fold(0x8A, 0x8A, 's');  // s caron
  fold(0x9A, 0x9A, 's');
  fold(0x8C, 0x8C, 'o');  // oe ligature
  fold(0x9C, 0x9C, 'o');
  fold(0x8E, 0x8E, 'z');  // z caron
  fold(0x9E, 0x9E, 'z');
  return letters;
}();

// A UTF-8 name folded as foldText folds it (accents off every Latin letter, lower case), with
// each character that is still no plain letter made one byte above "z", so a Georgian or a
// Japanese name counts a character a key place as a Windows-1252 one counts a byte.
std::string foldedUtf8Name(std::string_view name) {
  const std::string folded = foldText(name, TextEncoding::Utf8);
  std::string key;
  for (std::size_t at = 0; at < folded.size();) {
    const auto c = static_cast<unsigned char>(folded[at]);
    if (c < 0x80) {
      key += folded[at++];
      continue;
    }
    const auto character = utf8CharacterAt(folded, at);
    at += character ? character->second : 1;
    key += '\x7F';
  }
  return key;
}

// An alphabetical order as a descending score: the first five characters of the name, each
// worth a base-26 digit counted down from "z". Letters are folded to their base letter; any
// other character above "z" counts as "z", and the key is kept above 0, so every player who
// played is listed.
float nameKey(const PlayerView& player, TextEncoding encoding) {
  std::string name = trimRight(player.storedLastName());
  if (name.empty()) name = trimRight(player.storedReportName());
  if (encoding == TextEncoding::Utf8) {
    name = foldedUtf8Name(name);
    if (auto apostrophe = name.find('\''); apostrophe != std::string::npos) name[apostrophe] = '`';
  } else {
    if (auto apostrophe = name.find('\''); apostrophe != std::string::npos) name[apostrophe] = '`';
    for (char& ch : name) ch = kNameKeyLetters[static_cast<unsigned char>(ch)];
  }
  const std::string key = fitText(name, 5);
  double score = 0;
  for (unsigned char ch : key) score = score * 26 + (122 - std::clamp<int>(ch, 32, 122));
  return static_cast<float>(score + 1);
}

// Days of birth counted from 1900: larger is younger; a blank or earlier date is not above 0.
float birthScore(const PlayerView& player) {
  const std::string dob = player.dateOfBirth();
  const double year = numericValue(dob.substr(dob.size() - 4));
  const double month = numericValue(dob.substr(3, 2));
  const double day = numericValue(dob.substr(0, 2));
  return static_cast<float>((year - 1900) * 365 + month * 31 + day);
}

// Career span in whole 365-day years from the first and last day numbers.
ReportCell spanYears(std::int64_t firstDay, std::int64_t lastDay) {
  auto year = [](std::int64_t day) {
    return std::to_string(static_cast<long long>(std::floor(asFloat(day) / 365.0f + 1950.0f)));
  };
  return spaced(textCell(year(firstDay) + "-" + year(lastDay)), 1, 1);
}

// How a career is ranked: its score, and whether it is entered by rank alone (a captain with
// caps is listed even without a win); nothing when the player is no candidate of the report.
struct CareerScore {
  float score = 0;
  bool byRankAlone = false;
};

std::optional<CareerScore> careerScore(const ScanContext& context, int p, const PlayerTotals& t) {
  const ReportRequest& r = context.request();
  const float points = totalPoints(context.points(), t);
  switch (r.reportType) {
    case ReportType::MostPoints:
      return CareerScore{points};
    case ReportType::BestPointsAverage:
      return CareerScore{cutToHundredths(per(points, t.matches))};
    case ReportType::MostTries:
      return CareerScore{asFloat(t.tries)};
    case ReportType::BestTryProbability:
      return CareerScore{cutToHundredths(per(asFloat(t.tries * 100), t.teamTries))};
    case ReportType::MostGoalKicks:
      return CareerScore{asFloat(t.conversions + t.penaltyGoals)};
    case ReportType::MostDropGoals:
      return CareerScore{asFloat(t.dropGoals)};
    case ReportType::BestGoalKicking:
      if (r.goalQualify > static_cast<double>(t.kickAttempts)) return std::nullopt;
      return CareerScore{per(asFloat(t.conversions + t.penaltyGoals), t.kickAttempts) * 100.0f};
    case ReportType::CompleteSummary: {
      if (t.matches < 1) return std::nullopt;
      const PlayerView player = context.tables().player(p);
      if (player.storedReportName().starts_with('#')) return std::nullopt;
      return CareerScore{nameKey(player, context.tables().settings().textEncoding())};
    }
    case ReportType::LongestServing:
      if (t.lastDay == 0) return std::nullopt;
      return CareerScore{asFloat(t.lastDay / 365 - t.firstDay / 365 + 1)};
    case ReportType::MostMatches:
      return CareerScore{asFloat(t.matches)};
    case ReportType::YoungestPlayers:
      if (t.matches < 1) return std::nullopt;
      return CareerScore{birthScore(context.tables().player(p))};
    case ReportType::CaptainsResults:
      if (t.capNoResultOrDrawn + t.capWins + t.capLosses < 1) return std::nullopt;
      return CareerScore{asFloat(t.capWins), true};
    default:
      return std::nullopt;
  }
}

// The entry cells of a career place, made only once the places are ranked: a complete list
// names every player, and a short one keeps few of the candidates it heard.
void appendCareerCells(const ScanContext& context, const EntryCells& cells, ReportRow& row, int p,
                       const PlayerTotals& t) {
  const ReportRequest& r = context.request();
  const float points = totalPoints(context.points(), t);
  auto matches = [&](std::int64_t m) {
    row.add(integerCell(m, 3, CellFit::Column, NumberForm::Trimmed));
  };
  switch (r.reportType) {
    case ReportType::MostPoints:
      matches(t.matches);
      cells.appendPointsAndAverage(row, t, points);
      break;
    case ReportType::BestPointsAverage:
      matches(t.matches);
      cells.appendScoring(row, t);
      row.add(floatCell(points, NumberForm::Plain, 4, CellFit::Column));
      break;
    case ReportType::BestTryProbability:
      matches(t.matches);
      row.add(countCell(t.tries, 6)).add(countCell(t.teamTries, 10));
      break;
    case ReportType::BestGoalKicking:
      matches(t.matches);
      row.add(countCell(t.conversions, 5));
      if (context.separateGoals()) row.add(countCell(t.penaltyGoals, 4));
      row.add(countCell(t.kickAttempts, 4));
      break;
    case ReportType::CompleteSummary:
      matches(t.matches);
      cells.appendScoring(row, t);
      row.add(floatCell(points, NumberForm::Plain, 4, CellFit::Column));
      row.add(floatCell(per(points, t.matches), NumberForm::Figure));
      break;
    case ReportType::LongestServing:
      matches(t.matches);
      row.add(spanYears(t.firstDay, t.lastDay));
      break;
    case ReportType::YoungestPlayers: {
      const PlayerView player = context.tables().player(p);
      matches(t.matches);
      row.add(spaced(dateCell(player.dateOfBirth()), 1))
          .add(spaced(textCell(ageText(player.dateOfBirth(), r.today)), 1));
      break;
    }
    case ReportType::CaptainsResults: {
      const std::int64_t caps = t.capNoResultOrDrawn + t.capWins + t.capLosses;
      const float winPercent = asFloat(t.capWins * 100) / asFloat(caps);
      matches(caps);
      row.add(spaced(countCell(t.capNoResultOrDrawn, 5), 1))
          .add(spaced(countCell(t.capLosses, 5), 1))
          .add(spaced(floatCell(winPercent, NumberForm::Figure, 7, CellFit::Column), 1));
      break;
    }
    default:  // the counting reports show the matches before their score
      matches(t.matches);
      break;
  }
}

// A season place as it was heard: the season and the player's totals in it.
struct SeasonPlace {
  std::string season;
  PlayerTotals totals;
};

// The score of a season candidate; nothing when the report does not take him.
std::optional<float> seasonScore(const ScanContext& context, const PlayerTotals& t) {
  if (t.matches < 1) return std::nullopt;  // no row counted: nothing to offer in any season report
  switch (context.request().reportType) {
    case ReportType::MostTriesInSeason:
      if (t.tries > 0) return asFloat(t.tries);
      return std::nullopt;
    case ReportType::MostGoalsInSeason:
      if (t.conversions + t.penaltyGoals > 0) return asFloat(t.conversions + t.penaltyGoals);
      return std::nullopt;
    case ReportType::MostPointsInSeason:
      return totalPoints(context.points(), t);
    default:
      return std::nullopt;
  }
}

void appendSeasonCells(const ScanContext& context, const EntryCells& cells, ReportRow& row,
                       const SeasonPlace& place) {
  const PlayerTotals& t = place.totals;
  row.add(textCell(place.season)).add(spaced(countCell(t.matches, 4), 1));
  switch (context.request().reportType) {
    case ReportType::MostGoalsInSeason:
      if (context.separateGoals())
        row.add(countCell(t.conversions, 6)).add(countCell(t.penaltyGoals, 5));
      break;
    case ReportType::MostPointsInSeason:
      cells.appendPointsAndAverage(row, t, totalPoints(context.points(), t));
      break;
    default:
      break;
  }
}

// A match place as it was heard: the match and the side of the player's row.
struct MatchPlace {
  const ScannedMatch* used = nullptr;
  int entry = 0;
};

// Each counted row of the scanned matches, ranked by its points or tries. The places remember
// their match and side (by the order they were entered in) for their cells.
void offerMatchRows(const ScanContext& context, TopList& list, const MatchScan& scan,
                    std::vector<MatchPlace>& entered) {
  const RunTables& tables = context.tables();
  const bool points = context.request().reportType == ReportType::MostPointsInMatch;
  for (const ScannedMatch& used : scan.matches) {
    const MatchView match = tables.match(used.match);
    for (const ScannedSide& side : used.lookedAt) {
      const ScorecardView card = tables.scorecard(match.scorecard(side.entry));
      for (int j = 1; j <= tables.playersPerTeam(); ++j) {
        const ScorecardRow row = card.row(j);
        if (row.player < 1 || row.player > tables.playerCount() || !card.cameOn(j)) continue;
        const float score = points ? context.points().pointsOf(row) : asFloat(row.tries);
        if (score > 0 && list.wouldEnter(score)) {
          list.enter(score, row.player, ReportRow{});
          entered.push_back({&used, side.entry});
        }
      }
    }
  }
}

// The club column of the player lines, made once for each club: a long report names the same
// few clubs thousands of times.
class ClubColumn {
 public:
  explicit ClubColumn(const RunTables& tables) : tables_(tables) {}
  const ReportCell& of(int club) {
    auto [at, added] = cells_.try_emplace(club);
    if (added)
      at->second =
          club < 1 ? emptyCell(8)
                   : spaced(textCell(tables_.entityName(kClubShortName, club), 7, CellFit::Column),
                            0, 1);
    return at->second;
  }

 private:
  const RunTables& tables_;
  std::unordered_map<int, ReportCell> cells_;
};

// The rank, name and club column of a player place: the first 18 characters of the report
// name, blank after its end; the club where the report shows it.
void startPlayerPlace(const ScanContext& context, ClubColumn& clubs, ReportRow& row, int rank,
                      int subject) {
  const PlayerView player = context.tables().player(subject);
  row.add(rankCell(rank));
  row.add(spaced(textCell(player.storedReportName(), kNameColumn, CellFit::Cut), 0, 1));
  if (!reportTypeInfo(context.request().reportType).ranksMatches())
    row.add(clubs.of(player.club()));
}

// Title, subtitle and heading of a ranked report.
void writeRankedHead(ReportDocument& report, const std::string& title, const std::string& subtitle,
                     const std::string& heading) {
  report.writeTitle(title, subtitle);
  report.writeHeading(heading);
}

// One row per place of a player report, made only now that the places are ranked: the rank,
// name and club, the entry cells appendEntry(row, slot) adds, the score and the records.
// One row is reused for every place, so a list of tens of thousands of players makes no row of
// its own a player.
template <typename AppendEntry>
void writePlayerPlaces(const ScanContext& context, ReportDocument& report, const TopList& list,
                       AppendEntry&& appendEntry) {
  const ReportType type = context.request().reportType;
  ClubColumn clubs(context.tables());
  // The rows, and the few parts that close the page after them.
  report.reserveParts(list.slots().size() + 4, kPlaceCells);
  ReportRow row;
  row.cells.reserve(kPlaceCells + 3);
  int rank = 0;
  for (const TopListSlot& place : list.slots()) {
    ++rank;
    if (place.subject <= 0) continue;
    row.cells.clear();
    row.records = RecordNumbers{};
    startPlayerPlace(context, clubs, row, rank, place.subject);
    appendEntry(row, place);
    addScore(row, type, place.score);
    row.records.player = place.subject;
    report.writeRow(row);
  }
}

}  // namespace

std::string rankedTitle(const ReportRequest& request) {
  switch (request.reportType) {
    case ReportType::MostPoints:
      return "Top Points Scorers";
    case ReportType::BestPointsAverage:
      return "Top Points Average per Game";
    case ReportType::MostPointsInMatch:
      return "Most Points in a Match";
    case ReportType::MostPointsInSeason:
      return "Most Points in a Season";
    case ReportType::MostTries:
      return "Top Try Scorers";
    case ReportType::BestTryProbability:
      return "Best Try Scoring Probabilities";
    case ReportType::MostTriesInMatch:
      return "Most Tries in a Match";
    case ReportType::MostTriesInSeason:
      return "Most Tries in a Season";
    case ReportType::MostGoalKicks:
      return "Top Goal Kicks";
    case ReportType::MostDropGoals:
      return "Top Drop Goals";
    case ReportType::BestGoalKicking:
      return "Top Goal Kicking min:" + numberText(request.goalQualify) + " attempts";
    case ReportType::MostGoalsInSeason:
      return "Most Goals in a Season";
    case ReportType::CompleteSummary:
      return "Complete Player Summary";
    case ReportType::LongestServing:
      return "Longest Serving Players";
    case ReportType::MostMatches:
      return "Most Matches Played";
    case ReportType::YoungestPlayers:
      return "Youngest Players Today";
    case ReportType::CaptainsResults:
      return "Captain's Results";
    default:
      return "";
  }
}

std::string rankedHeading(ReportType reportType, bool separateGoals) {
  auto goals = [&](const char* separate, const char* combined) {
    return std::string(separateGoals ? separate : combined);
  };
  switch (reportType) {
    case ReportType::MostPoints:
      return goals("Mts Tries Conv. Pen. FGoals Avg   Points",
                   "Mts Tries Goals FGoals Avg   Points");
    case ReportType::BestPointsAverage:
    case ReportType::CompleteSummary:
      return goals("Mts Tries Conv. Pen. FGoals Pts Average", "Mts Tries Goals FGoals Pts Average");
    case ReportType::MostPointsInMatch:
      return "Date        Opposition           Ground                    Pts";
    case ReportType::MostPointsInSeason:
      return goals("Season   Mts Tries Conv. Pen. FGoals Avg   Points",
                   "Season   Mts Tries Goals FGoals Avg   Points");
    case ReportType::MostTries:
      return "Mts Tries";
    case ReportType::BestTryProbability:
      return "Mts Tries TeamTries %Chance";
    case ReportType::MostTriesInMatch:
      return "Date        Opposition           Ground                    Tries";
    case ReportType::MostTriesInSeason:
      return "Season   Mts Tries";
    case ReportType::MostGoalKicks:
      return "Mts Goals";
    case ReportType::MostDropGoals:
      return "Mts DG";
    case ReportType::BestGoalKicking:
      return goals("Mts Con  Pen Att Success%", "Mts Goal Att Success%");
    case ReportType::MostGoalsInSeason:
      return goals("Season   Mts Conv. Pen. Total", "Season   Mts Goals");
    case ReportType::LongestServing:
      return "Mts Duration   Years";
    case ReportType::MostMatches:
      return "Matches";
    case ReportType::YoungestPlayers:
      return "Mts DOB         Age";
    case ReportType::CaptainsResults:
      return "Caps NR/Dr Lost  WIN%   Wins";
    default:
      return "";
  }
}

ReportCell rankCell(int place) {
  return integerCell(place, 5, CellFit::Place, NumberForm::Trimmed);
}

std::string rankedSubtitle(const ScanContext& context, const DateSpan& dates) {
  return filterHeading(namesOf(context.tables()), headingFilters(context.request(), true),
                       dates.earliest(), dates.latest());
}

void startRankedReport(ReportDocument& report, const std::string& title,
                       const std::string& subtitle, const std::string& heading,
                       const TopList& list) {
  writeRankedHead(report, title, subtitle, heading);
  // The rows, and the few parts that close the page after them.
  report.reserveParts(list.slots().size() + 4, kPlaceCells);
}

void runPlayerReport(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  report.setReportType(static_cast<int>(r.reportType));
  const EntryCells cells(context);
  TopList list(r.reportLength);
  const ReportTypeInfo& type = reportTypeInfo(r.reportType);
  const std::string heading =
      "#    Name               Club    " + rankedHeading(r.reportType, context.separateGoals());
  // The candidates are ranked on their scores alone; what each place shows is made once the
  // list is settled, from what the place was heard with (kept in the order of entry).
  if (type.ranksMatches()) {
    const MatchScan scan = scanMatches(context);
    std::vector<MatchPlace> entered;
    offerMatchRows(context, list, scan, entered);
    writeRankedHead(report, rankedTitle(r), rankedSubtitle(context, scan.dates), heading);
    writePlayerPlaces(context, report, list, [&](ReportRow& row, const TopListSlot& place) {
      const MatchPlace& heard = entered[static_cast<std::size_t>(place.offer)];
      const ReportRow entry = cells.matchEntry(*heard.used, heard.entry);
      row.append(entry);
      row.records = entry.records;
    });
  } else if (type.ranksSeasons()) {
    std::vector<SeasonPlace> entered;
    const DateSpan dates =
        scanSeasons(context, [&](const std::string& season, int p, const PlayerTotals& t) {
          const std::optional<float> score = seasonScore(context, t);
          if (!score || !(*score > 0) || !list.wouldEnter(*score)) return;
          list.enter(*score, p, ReportRow{});
          entered.push_back({season, t});
        });
    writeRankedHead(report, rankedTitle(r), rankedSubtitle(context, dates), heading);
    writePlayerPlaces(context, report, list, [&](ReportRow& row, const TopListSlot& place) {
      appendSeasonCells(context, cells, row, entered[static_cast<std::size_t>(place.offer)]);
    });
  } else {
    list.reserveFor(context.tables().playerCount());  // one candidate a player at most
    const CareerTotals careers = gatherCareers(context);
    visitCareers(context, careers.totals, [&](int p, const PlayerTotals& t) {
      const std::optional<CareerScore> score = careerScore(context, p, t);
      if (!score || (!score->byRankAlone && !(score->score > 0))) return;
      list.enter(score->score, p, ReportRow{});
    });
    writeRankedHead(report, rankedTitle(r), rankedSubtitle(context, careers.dates), heading);
    writePlayerPlaces(context, report, list, [&](ReportRow& row, const TopListSlot& place) {
      appendCareerCells(context, cells, row, place.subject,
                        careers.totals[static_cast<std::size_t>(place.subject)]);
    });
  }
}

}  // namespace ovalbook
