/*
 * Builds the HTML for the body of a match's page, and the score and result badges. matchPageBody
 * reads the match record, puts the score and the details first, then has sideMarkup make a line-up
 * table for each side from that side's scorecard. Player names go through playerCell, which
 * applies the privacy choice. Fragments are joined as finished markup, so names and texts from
 * records pass through context.markup before they are added.
 */
#include "site/match_page.h"

#include <algorithm>

#include "matches/match_report_data.h"
#include "reference/lookups.h"
#include "report/html_renderer.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

const char* roleText(PlayerRole role) {
  switch (role) {
    case PlayerRole::Started:
      return "Started";
    case PlayerRole::Replacement:
      return "Replacement";
    case PlayerRole::UnusedReplacement:
      return "Did not come on";
    case PlayerRole::NotRecorded:
      break;
  }
  return "";
}

std::string countText(int n) {
  return n > 0 ? std::to_string(n) : "";
}

// The separator goes in only when something is there already: 2 yellow and 1 red give "2 yellow, 1
// red", 1 red alone gives "1 red".
std::string cardsText(const RowMarks& marks) {
  std::string out;
  auto add = [&](int n, const char* what) {
    if (n <= 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(n) + " " + what;
  };
  add(marks.yellowCards, "yellow");
  add(marks.redCards, "red");
  return out;
}

std::string playerCell(const MatchPageContext& c, int player, bool captain) {
  std::string name = entityName(c.db, kPlayerName, player);
  // No name, or one beginning with '#', gives an empty cell, which the callers take as no player
  // to show.
  if (name.empty() || name.starts_with('#')) return "";
  std::string cell;
  // This test comes before the page lookup, so a player left off gets neither name nor link; the
  // captain's mark is still added below.
  if (c.privacy.leftOff(player)) {
    cell = SitePrivacy::kUnnamed;
  } else {
    const std::string page = c.playerPage ? c.playerPage(player) : std::string();
    cell = page.empty() ? c.markup.text(name) : c.markup.link(page, name);
  }
  if (captain) cell += " (c)";
  return cell;
}

// One side's card: who played, what each scored, and roles and cards where recorded.
std::string sideMarkup(const MatchPageContext& c, const SiteMatch& match, const MatchView& m,
                       int side) {
  const std::int32_t cardNumber =
      m.scorecard(side == 0 ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot);
  const std::string team = match.teamNames[static_cast<std::size_t>(side)];
  std::string heading = c.markup.text(team.empty() ? (side == 0 ? "Home" : "Away") : team);
  std::string out = "<section class=\"card\">\n<h2>" + heading + " <span class=\"score\">" +
                    std::to_string(match.points[static_cast<std::size_t>(side)]) + "</span></h2>\n";
  if (cardNumber <= 0) return out + "<p class=\"muted\">No line-up recorded.</p>\n</section>";
  const ScorecardRecord card = readScorecard(c.db, cardNumber);
  // Rows count from 1, so kRows - 1 is the last one read; a larger team size in the header is cut
  // to it.
  const int rows = std::min(c.db.header.playersPerTeam(), ScorecardRecord::kRows - 1);
  const int captain = side == 0 ? m.homeCaptain() : m.awayCaptain();
  // A first pass settles which optional columns appear, since headings and cells must agree in
  // number and order. One marked row is enough to give the whole table the column.
  bool roles = false, cards = false;
  for (int j = 1; j <= rows; ++j) {
    const RowMarks marks = card.rowMarks(j);
    roles = roles || marks.role != PlayerRole::NotRecorded;
    cards = cards || marks.yellowCards > 0 || marks.redCards > 0;
  }
  MarkupTable table;
  table.caption = "Line-up";
  table.headings = {"No", "Player", "Tries", c.db.header.separateGoals() ? "Conversions" : "Goals"};
  if (c.db.header.separateGoals()) table.headings.push_back("Penalty Goals");
  table.headings.push_back("Drop Goals");
  if (roles) table.headings.push_back("Role");
  if (cards) table.headings.push_back("Cards");
  for (int j = 1; j <= rows; ++j) {
    const ScorecardRow r = card.row(j);
    const std::string name = r.player > 0 ? playerCell(c, r.player, r.player == captain) : "";
    // A row without a name stays if it has a score, shown as "(no player)". A row with neither is
    // skipped, and the others keep their own numbers.
    if (name.empty() && r.tries + r.conversions + r.penaltyGoals + r.dropGoals == 0) continue;
    const RowMarks marks = card.rowMarks(j);
    std::vector<std::string> cells{std::to_string(j), name.empty() ? "(no player)" : name,
                                   countText(r.tries), countText(r.conversions)};
    if (c.db.header.separateGoals()) cells.push_back(countText(r.penaltyGoals));
    cells.push_back(countText(r.dropGoals));
    if (roles) cells.emplace_back(roleText(marks.role));
    if (cards) cells.push_back(cardsText(marks));
    table.rows.push_back(std::move(cells));
  }
  return out + table.markup() + "\n</section>";
}

}  // namespace

std::string scoreMarkup(const SiteMatch& match) {
  if (!match.played()) return "<span class=\"score\">v</span>";
  return "<span class=\"score\">" + std::to_string(match.points[0]) + " &ndash; " +
         std::to_string(match.points[1]) + "</span>";
}

namespace {

std::string letterBadge(char letter) {
  // Anything but W or L reads as drawn, so callers pass only W, L or D.
  const char* cls = letter == 'W' ? "result-win" : letter == 'L' ? "result-loss" : "result-draw";
  const char* words = letter == 'W' ? "Won" : letter == 'L' ? "Lost" : "Drawn";
  return std::string("<span class=\"") + cls + "\" title=\"" + words + "\">" + letter + "</span>";
}

}  // namespace

std::string resultLetterMarkup(const MatchPageContext& context, const SiteMatch& match) {
  if (context.ourClub <= 0 || match.result < 1 || match.result > 3) return "";
  const bool home = clubOfTeam(context.db, match.teams[0]) == context.ourClub;
  const bool away = clubOfTeam(context.db, match.teams[1]) == context.ourClub;
  // Equal means our club is on neither side or on both, so there is no one side to judge the
  // result for.
  if (home == away) return "";
  if (match.result == 3) return letterBadge('D');
  // Result 1 is a home win and 2 an away win. With result 2 and our club away, both sides of the
  // comparison are false, so they match and give 'W'; with our club at home the same result gives
  // 'L'.
  return letterBadge((match.result == 1) == home ? 'W' : 'L');
}

std::string formMarkup(std::string_view letters) {
  std::string out = "<span class=\"form\">";
  // Other characters are skipped: "W-L" gives two badges.
  for (char c : letters)
    if (c == 'W' || c == 'L' || c == 'D') out += letterBadge(c);
  return out + "</span>";
}

std::string matchPageBody(const MatchPageContext& c, const SiteMatch& match) {
  const MatchRecord record = c.db.readRecord<MatchRecord>(match.number);
  const MatchView m = record.view();
  std::string out = "<p class=\"match-score\">" + c.markup.text(match.teamNames[0]) + " " +
                    scoreMarkup(match) + " " + c.markup.text(match.teamNames[1]) + "</p>\n";
  std::vector<std::pair<const char*, std::string>> details{
      {"Date", formatLongDate(match.date)},
      {"Grade", c.markup.text(match.gradeName)},
      {"Ground", c.markup.text(match.groundName)},
      {"Round", c.markup.text(match.round)},
      {"Referee", c.markup.text(m.referee())}};
  const int best = m.manOfMatch();
  // A number outside the player table is passed over before any lookup. Passing false leaves the
  // captain's mark out of the details.
  if (best >= 1 && best <= c.db.recordCount(TableKind::Players))
    if (std::string name = playerCell(c, best, false); !name.empty())
      details.emplace_back("Man of the Match", name);
  details.emplace_back("Comment", c.markup.text(m.comment()));
  out += "<dl class=\"match-details\">\n";
  for (const auto& [label, value] : details)
    if (!value.empty()) out += "<dt>" + std::string(label) + "</dt><dd>" + value + "</dd>\n";
  out += "</dl>\n<div class=\"cards\">\n" + sideMarkup(c, match, m, 0) + "\n" +
         sideMarkup(c, match, m, 1) + "\n</div>";
  return out;
}

}  // namespace ovalbook
