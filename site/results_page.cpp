/*
 * Builds two pieces of page markup as strings: a table of match results and a list of links
 * between seasons. The table's headings and its rows' cells are put together separately under the
 * same two conditions, compact and ours, so a column added to one must be added to the other at
 * the same place.
 */
#include "site/results_page.h"

#include "report/html_renderer.h"
#include "store/formatting.h"

namespace ovalbook {

std::string resultsTableMarkup(const MatchPageContext& context, const SiteNames& names,
                               const std::vector<SiteMatch>& matches, bool matchPages,
                               const std::string& caption, bool compact) {
  const SiteMarkup& m = context.markup;
  const bool ours = context.ourClub > 0;
  MarkupTable table;
  table.caption = caption;
  table.headings = {"Date", "Home", "Score", "Away"};
  // The table has 4 columns at the least and 4 + 3 + 1 = 8 at the most.
  if (!compact) table.headings.insert(table.headings.end(), {"Grade", "Round", "Ground"});
  if (ours) table.headings.emplace_back("Result");
  for (const SiteMatch& match : matches) {
    // The score is already markup, so unlike the names it does not go through m.text.
    std::string score = scoreMarkup(match);
    if (matchPages) score = "<a href=\"" + names.match(match.number) + "\">" + score + "</a>";
    std::vector<std::string> cells{formatLongDate(match.date), m.text(match.teamNames[0]), score,
                                   m.text(match.teamNames[1])};
    if (!compact)
      cells.insert(cells.end(),
                   {m.text(match.gradeName), m.text(match.round), m.text(match.groundName)});
    if (ours) cells.push_back(resultLetterMarkup(context, match));
    table.rows.push_back(std::move(cells));
  }
  return table.markup();
}

std::string seasonNavigationMarkup(const SiteNames& names,
                                   const std::vector<std::pair<int, std::string>>& seasons,
                                   int current) {
  // With fewer than two seasons there is nothing to choose between.
  if (seasons.size() < 2) return "";
  std::string out = "<nav class=\"seasons\" aria-label=\"Seasons\">\n<ul>";
  // Page and text go in unescaped, so a label must be escaped before it is passed.
  auto item = [&](const std::string& page, const std::string& text, bool here) {
    out += here ? "<li><a href=\"" + page + "\" aria-current=\"page\">" + text + "</a></li>"
                : "<li><a href=\"" + page + "\">" + text + "</a></li>";
  };
  item(names.sectionPage(0, "results"), "All seasons", current == 0);
  for (const auto& [year, label] : seasons)
    item(names.seasonResults(year), htmlEscaped(label), year == current);
  return out + "</ul>\n</nav>";
}

}  // namespace ovalbook
