#include "stats/ranked_reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "reference/lookups.h"
#include "stats/column_text.h"
#include "stats/individual_report.h"
#include "stats/match_scan.h"
#include "stats/player_scans.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

std::string lead(std::string_view text) {
  return trimLeft(text);
}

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

std::string scoreText(ReportType type, float score) {
  switch (scoreColumnOf(type)) {
    case ScoreColumn::Number:
      return num(score);
    case ScoreColumn::Figure:
      return formatFigure(score);
    case ScoreColumn::None:
      break;
  }
  return "";
}

// Room for an entry text: the longest, a player's complete summary with separate goals, is
// about 45 characters.
constexpr std::size_t kEntryRoom = 48;
constexpr std::size_t kNameColumn = 18;

// Builds the entry texts of one run's report type.
class EntryTexts {
 public:
  explicit EntryTexts(const ScanContext& context) : context_(context) {}

  // Matches first, as the career reports begin their entries.
  static std::string matches(std::int64_t m) { return fit(lead(num(m)), 3); }

  std::string penalties(std::int64_t g) const {
    return context_.separateGoals() ? fit(num(g), 5) : "";
  }

  // Tries, goals, drop goals: the middle of the points reports.
  void appendScoring(std::string& entry, const PlayerTotals& t) const {
    entry += fit(num(t.tries), 6);
    entry += fit(num(t.conversions), 6);
    entry += penalties(t.penaltyGoals);
    entry += fit(num(t.dropGoals), 7);
  }
  std::string scoring(const PlayerTotals& t) const {
    std::string entry;
    appendScoring(entry, t);
    return entry;
  }

  std::string pointsAndAverage(const PlayerTotals& t, float points) const {
    return scoring(t) + fit(formatFigure(per(points, t.matches)), 6);
  }

  // Club, date, opponents and ground of a match candidate, seen from one side.
  std::string matchEntry(const ScannedMatch& used, int entry) const {
    const RunTables& tables = context_.tables();
    const MatchView match = tables.match(used.match);
    return fit(tables.entityName(kClubShortName, used.sides.club(entry)), 8) +
           formatLongDate(match.datePlayed()) + " " +
           fit(tables.entityName(kTeamName, used.sides.otherTeam(entry)), 20) + " " +
           fit(tables.entityName(kGroundName, match.ground()), 24) + " ";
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

// An alphabetical order as a descending score: the first five characters of the name, each
// worth a base-26 digit counted down from "z". Letters are folded to their base letter; any
// other character above "z" counts as "z", and the key is kept above 0, so every player who
// played is listed.
float nameKey(const PlayerView& player) {
  std::string name = trimRight(player.storedLastName());
  if (name.empty()) name = trimRight(player.storedReportName());
  if (auto apostrophe = name.find('\''); apostrophe != std::string::npos) name[apostrophe] = '`';
  for (char& ch : name) ch = kNameKeyLetters[static_cast<unsigned char>(ch)];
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
std::string spanYears(std::int64_t firstDay, std::int64_t lastDay) {
  auto year = [](std::int64_t day) {
    return std::to_string(static_cast<long long>(std::floor(asFloat(day) / 365.0f + 1950.0f)));
  };
  return " " + year(firstDay) + "-" + year(lastDay) + " ";
}

void offerCareer(const ScanContext& context, const EntryTexts& texts, TopList& list, int p,
                 const PlayerTotals& t) {
  const ReportRequest& r = context.request();
  const PlayerView player = context.tables().player(p);
  // Most candidates never get in, so their texts are built only when they do.
  auto matches = [&] { return EntryTexts::matches(t.matches); };
  const float points = totalPoints(context.points(), t);
  switch (r.reportType) {
    case ReportType::MostPoints:
      list.offerCandidate(points, p, [&] { return matches() + texts.pointsAndAverage(t, points); });
      break;
    case ReportType::BestPointsAverage:
      list.offerCandidate(cutToHundredths(per(points, t.matches)), p,
                          [&] { return matches() + texts.scoring(t) + fit(num(points), 4); });
      break;
    case ReportType::MostTries:
      list.offerCandidate(asFloat(t.tries), p, matches);
      break;
    case ReportType::BestTryProbability: {
      const float chance = per(asFloat(t.tries * 100), t.teamTries);
      list.offerCandidate(cutToHundredths(chance), p, [&] {
        return matches() + fit(num(t.tries), 6) + fit(num(t.teamTries), 10);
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
        return matches() + fit(num(t.conversions), 5) +
               (context.separateGoals() ? fit(num(t.penaltyGoals), 4) : "") +
               fit(num(t.kickAttempts), 4);
      });
      break;
    }
    case ReportType::CompleteSummary: {
      if (player.storedReportName().starts_with('#') || t.matches < 1) break;
      list.offerCandidate(nameKey(player), p, [&] {
        std::string entry = matches();
        entry.reserve(kEntryRoom);  // one allocation for a list of every player
        texts.appendScoring(entry, t);
        entry += fit(num(points), 4);
        entry += formatFigure(per(points, t.matches));
        return entry;
      });
      break;
    }
    case ReportType::LongestServing: {
      if (t.lastDay == 0) break;
      const auto years = asFloat(t.lastDay / 365 - t.firstDay / 365 + 1);
      list.offerCandidate(years, p, [&] { return matches() + spanYears(t.firstDay, t.lastDay); });
      break;
    }
    case ReportType::MostMatches:
      list.offerCandidate(asFloat(t.matches), p, matches);
      break;
    case ReportType::YoungestPlayers: {
      if (t.matches < 1) break;
      list.offerCandidate(birthScore(player), p, [&] {
        return matches() + " " + formatLongDate(player.dateOfBirth()) + " " +
               ageText(player.dateOfBirth(), r.today);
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
      list.enter(score, p,
                 EntryTexts::matches(caps) + " " + fit(num(t.capNoResultOrDrawn), 5) + " " +
                     fit(num(t.capLosses), 5) + " " + fit(formatFigure(winPercent), 7));
      break;
    }
    default:
      break;
  }
}

void offerSeason(const ScanContext& context, const EntryTexts& texts, TopList& list,
                 const std::string& season, int p, const PlayerTotals& t) {
  if (t.matches < 1) return;  // no row counted: nothing to offer in any season report
  // Most candidates never get in, so their texts are built only when they do.
  auto start = [&] { return season + " " + fit(num(t.matches), 4); };
  switch (context.request().reportType) {
    case ReportType::MostTriesInSeason:
      if (t.tries > 0) list.offerCandidate(asFloat(t.tries), p, start);
      break;
    case ReportType::MostGoalsInSeason:
      if (t.conversions + t.penaltyGoals > 0)
        list.offerCandidate(asFloat(t.conversions + t.penaltyGoals), p, [&] {
          return start() + (context.separateGoals()
                                ? fit(num(t.conversions), 6) + fit(num(t.penaltyGoals), 5)
                                : "");
        });
      break;
    case ReportType::MostPointsInSeason:
      if (t.matches >= 1) {
        const float points = totalPoints(context.points(), t);
        list.offerCandidate(points, p, [&] { return start() + texts.pointsAndAverage(t, points); });
      }
      break;
    default:
      break;
  }
}

void offerMatchRows(const ScanContext& context, const EntryTexts& texts, TopList& list,
                    const MatchScan& scan) {
  const RunTables& tables = context.tables();
  const bool points = context.request().reportType == ReportType::MostPointsInMatch;
  for (const ScannedMatch& used : scan.matches) {
    const MatchView match = tables.match(used.match);
    for (const ScannedSide& side : used.lookedAt) {
      const ScorecardView card = tables.scorecard(match.scorecard(side.entry));
      for (int j = 1; j <= tables.playersPerTeam(); ++j) {
        const ScorecardRow row = card.row(j);
        if (row.player < 1 || row.player > tables.playerCount()) continue;
        const float score = points ? context.points().pointsOf(row) : asFloat(row.tries);
        list.offerCandidate(score, row.player, [&] { return texts.matchEntry(used, side.entry); });
      }
    }
  }
}

// The club column of the player lines, built once for each club: a long report names the same
// few clubs thousands of times.
class ClubColumn {
 public:
  explicit ClubColumn(const RunTables& tables) : tables_(tables) {}
  const std::string& of(int club) {
    auto [at, added] = texts_.try_emplace(club);
    if (added)
      at->second =
          club < 1 ? std::string(8, ' ') : fit(tables_.entityName(kClubShortName, club), 7) + " ";
    return at->second;
  }

 private:
  const RunTables& tables_;
  std::unordered_map<int, std::string> texts_;
};

// Name, club column, entry text and score column of a player place.
std::string playerPlaceLine(const ScanContext& context, ClubColumn& clubs,
                            const TopListSlot& slot) {
  const ReportType type = context.request().reportType;
  const PlayerView player = context.tables().player(slot.subject);
  // The name column: the first 18 characters of the report name, blank after its end.
  const std::string_view name = player.storedReportName().substr(0, 18);
  std::string line;
  line.reserve(kNameColumn + 9 + slot.entryText.size() + 12);
  line += name;
  line.append(kNameColumn - name.size(), ' ');
  line += ' ';
  if (!ranksMatches(type)) line += clubs.of(player.club());
  line += slot.entryText;
  line += scoreText(type, slot.score);
  return line;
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

std::string rankText(int place) {
  std::string text = lead(numberText(place));
  return text + std::string(text.size() < 4 ? 5 - text.size() : 1, ' ');
}

std::string rankedSubtitle(const ReportRequest& request, const DateSpan& dates) {
  return filterHeading(request, request.gradeFilter, request.teamFilter, request.clubFilter,
                       request.opposingClubFilter, request.groundFilter, dates.earliest(),
                       dates.latest());
}

void writeRankedReport(ReportDocument& report, const std::string& title,
                       const std::string& subtitle, const std::string& heading, const TopList& list,
                       const PlaceLine& line) {
  report.writeTitle(title, subtitle);
  report.writeHeading(heading);
  // The lines, about as long as their heading, and the few parts that close the page after them.
  report.reserveParts(list.slots().size() + 4, heading.size());
  int rank = 0;
  std::string text;
  for (const TopListSlot& place : list.slots()) {
    ++rank;
    if (place.entryText.empty() || place.subject <= 0) continue;
    text = rankText(rank);
    text += line(place);
    report.writeLine(text);
  }
}

void runPlayerReport(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  const EntryTexts texts(context);
  ClubColumn clubs(context.tables());
  TopList list(r.reportLength);
  DateSpan dates;
  if (ranksMatches(r.reportType)) {
    const MatchScan scan = scanMatches(context);
    offerMatchRows(context, texts, list, scan);
    dates = scan.dates;
  } else if (ranksSeasons(r.reportType)) {
    dates = scanSeasons(context, [&](const std::string& season, int p, const PlayerTotals& t) {
      offerSeason(context, texts, list, season, p, t);
    });
  } else {
    list.reserveFor(context.tables().playerCount());  // one candidate a player at most
    dates = scanCareers(
        context, [&](int p, const PlayerTotals& t) { offerCareer(context, texts, list, p, t); });
  }
  writeRankedReport(
      report, rankedTitle(r), rankedSubtitle(r, dates),
      "#    Name               Club    " + rankedHeading(r.reportType, context.separateGoals()),
      list, [&](const TopListSlot& slot) { return playerPlaceLine(context, clubs, slot); });
}

}  // namespace ovalbook
