#include "stats/ranked_reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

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

  // Matches first, as the career reports begin their entries.
  static ReportRow matches(std::int64_t m) {
    ReportRow row;
    row.cells.reserve(kPlaceCells);
    row.add(integerCell(m, 3, CellFit::Column, NumberForm::Trimmed));
    return row;
  }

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

void offerCareer(const ScanContext& context, const EntryCells& cells, TopList& list, int p,
                 const PlayerTotals& t) {
  const ReportRequest& r = context.request();
  const PlayerView player = context.tables().player(p);
  // Most candidates never get in, so their cells are made only when they do.
  auto matches = [&] { return EntryCells::matches(t.matches); };
  const float points = totalPoints(context.points(), t);
  switch (r.reportType) {
    case ReportType::MostPoints:
      list.offerCandidate(points, p, [&] {
        ReportRow row = matches();
        cells.appendPointsAndAverage(row, t, points);
        return row;
      });
      break;
    case ReportType::BestPointsAverage:
      list.offerCandidate(cutToHundredths(per(points, t.matches)), p, [&] {
        ReportRow row = matches();
        cells.appendScoring(row, t);
        row.add(floatCell(points, NumberForm::Plain, 4, CellFit::Column));
        return row;
      });
      break;
    case ReportType::MostTries:
      list.offerCandidate(asFloat(t.tries), p, matches);
      break;
    case ReportType::BestTryProbability: {
      const float chance = per(asFloat(t.tries * 100), t.teamTries);
      list.offerCandidate(cutToHundredths(chance), p, [&] {
        ReportRow row = matches();
        row.add(countCell(t.tries, 6)).add(countCell(t.teamTries, 10));
        return row;
      });
      break;
    }
    case ReportType::MostGoalKicks:
      list.offerCandidate(asFloat(t.conversions + t.penaltyGoals), p, matches);
      break;
    case ReportType::MostDropGoals:
      list.offerCandidate(asFloat(t.dropGoals), p, matches);
      break;
    case ReportType::BestGoalKicking: {
      if (r.goalQualify > static_cast<double>(t.kickAttempts)) break;
      const float success = per(asFloat(t.conversions + t.penaltyGoals), t.kickAttempts) * 100.0f;
      list.offerCandidate(success, p, [&] {
        ReportRow row = matches();
        row.add(countCell(t.conversions, 5));
        if (context.separateGoals()) row.add(countCell(t.penaltyGoals, 4));
        row.add(countCell(t.kickAttempts, 4));
        return row;
      });
      break;
    }
    case ReportType::CompleteSummary: {
      if (player.storedReportName().starts_with('#') || t.matches < 1) break;
      list.offerCandidate(nameKey(player, context.tables().settings().textEncoding()), p, [&] {
        ReportRow row = matches();
        cells.appendScoring(row, t);
        row.add(floatCell(points, NumberForm::Plain, 4, CellFit::Column));
        row.add(floatCell(per(points, t.matches), NumberForm::Figure));
        return row;
      });
      break;
    }
    case ReportType::LongestServing: {
      if (t.lastDay == 0) break;
      const auto years = asFloat(t.lastDay / 365 - t.firstDay / 365 + 1);
      list.offerCandidate(years, p, [&] {
        ReportRow row = matches();
        row.add(spanYears(t.firstDay, t.lastDay));
        return row;
      });
      break;
    }
    case ReportType::MostMatches:
      list.offerCandidate(asFloat(t.matches), p, matches);
      break;
    case ReportType::YoungestPlayers: {
      if (t.matches < 1) break;
      list.offerCandidate(birthScore(player), p, [&] {
        ReportRow row = matches();
        row.add(spaced(dateCell(player.dateOfBirth()), 1))
            .add(spaced(textCell(ageText(player.dateOfBirth(), r.today)), 1));
        return row;
      });
      break;
    }
    case ReportType::CaptainsResults: {
      const std::int64_t caps = t.capNoResultOrDrawn + t.capWins + t.capLosses;
      if (caps < 1) break;
      const float score = asFloat(t.capWins);
      // A captain with caps is listed even without a win.
      if (!list.wouldEnter(score)) break;
      const float winPercent = asFloat(t.capWins * 100) / asFloat(caps);
      ReportRow row = EntryCells::matches(caps);
      row.add(spaced(countCell(t.capNoResultOrDrawn, 5), 1))
          .add(spaced(countCell(t.capLosses, 5), 1))
          .add(spaced(floatCell(winPercent, NumberForm::Figure, 7, CellFit::Column), 1));
      list.enter(score, p, std::move(row));
      break;
    }
    default:
      break;
  }
}

void offerSeason(const ScanContext& context, const EntryCells& cells, TopList& list,
                 const std::string& season, int p, const PlayerTotals& t) {
  if (t.matches < 1) return;  // no row counted: nothing to offer in any season report
  // Most candidates never get in, so their cells are made only when they do.
  auto start = [&] {
    ReportRow row;
    row.cells.reserve(kPlaceCells);
    row.add(textCell(season)).add(spaced(countCell(t.matches, 4), 1));
    return row;
  };
  switch (context.request().reportType) {
    case ReportType::MostTriesInSeason:
      if (t.tries > 0) list.offerCandidate(asFloat(t.tries), p, start);
      break;
    case ReportType::MostGoalsInSeason:
      if (t.conversions + t.penaltyGoals > 0)
        list.offerCandidate(asFloat(t.conversions + t.penaltyGoals), p, [&] {
          ReportRow row = start();
          if (context.separateGoals())
            row.add(countCell(t.conversions, 6)).add(countCell(t.penaltyGoals, 5));
          return row;
        });
      break;
    case ReportType::MostPointsInSeason:
      if (t.matches >= 1) {
        const float points = totalPoints(context.points(), t);
        list.offerCandidate(points, p, [&] {
          ReportRow row = start();
          cells.appendPointsAndAverage(row, t, points);
          return row;
        });
      }
      break;
    default:
      break;
  }
}

void offerMatchRows(const ScanContext& context, const EntryCells& cells, TopList& list,
                    const MatchScan& scan) {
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
        list.offerCandidate(score, row.player, [&] { return cells.matchEntry(used, side.entry); });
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

// Name, club column, entry cells and score column of a player place.
ReportRow playerPlaceRow(const ScanContext& context, ClubColumn& clubs, const TopListSlot& slot) {
  const ReportType type = context.request().reportType;
  const PlayerView player = context.tables().player(slot.subject);
  ReportRow row;
  row.cells.reserve(slot.entry.cells.size() + 3);
  // The name column: the first 18 characters of the report name, blank after its end.
  row.add(spaced(textCell(player.storedReportName(), kNameColumn, CellFit::Cut), 0, 1));
  if (!reportTypeInfo(type).ranksMatches()) row.add(clubs.of(player.club()));
  row.append(slot.entry);
  addScore(row, type, slot.score);
  row.records = slot.entry.records;
  row.records.player = slot.subject;
  return row;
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

void writeRankedReport(ReportDocument& report, const std::string& title,
                       const std::string& subtitle, const std::string& heading, const TopList& list,
                       const PlaceRow& placeRow) {
  report.writeTitle(title, subtitle);
  report.writeHeading(heading);
  // The rows, and the few parts that close the page after them.
  report.reserveParts(list.slots().size() + 4, kPlaceCells);
  int rank = 0;
  ReportRow row;
  for (const TopListSlot& place : list.slots()) {
    ++rank;
    if (place.entry.empty() || place.subject <= 0) continue;
    ReportRow own = placeRow(place);
    row.cells.clear();
    row.add(rankCell(rank)).append(own);
    row.records = own.records;
    report.writeRow(row);
  }
}

void runPlayerReport(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  report.setReportType(static_cast<int>(r.reportType));
  const EntryCells texts(context);
  ClubColumn clubs(context.tables());
  TopList list(r.reportLength);
  DateSpan dates;
  const ReportTypeInfo& type = reportTypeInfo(r.reportType);
  if (type.ranksMatches()) {
    const MatchScan scan = scanMatches(context);
    offerMatchRows(context, texts, list, scan);
    dates = scan.dates;
  } else if (type.ranksSeasons()) {
    dates = scanSeasons(context, [&](const std::string& season, int p, const PlayerTotals& t) {
      offerSeason(context, texts, list, season, p, t);
    });
  } else {
    list.reserveFor(context.tables().playerCount());  // one candidate a player at most
    dates = scanCareers(
        context, [&](int p, const PlayerTotals& t) { offerCareer(context, texts, list, p, t); });
  }
  writeRankedReport(
      report, rankedTitle(r), rankedSubtitle(context, dates),
      "#    Name               Club    " + rankedHeading(r.reportType, context.separateGoals()),
      list, [&](const TopListSlot& slot) { return playerPlaceRow(context, clubs, slot); });
}

}  // namespace ovalbook
