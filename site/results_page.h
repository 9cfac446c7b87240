#pragma once

#include <string>
#include <utility>
#include <vector>

#include "site/match_page.h"
#include "site/site_names.h"

namespace ovalbook {

// The results as a table with their scores, each linked to its match's page when the site has
// match pages, and our club's result as a letter where the site is of a club. Compact: only
// the date, the teams and the score, for the home page's boxes.
std::string resultsTableMarkup(const MatchPageContext& context, const SiteNames& names,
                               const std::vector<SiteMatch>& matches, bool matchPages,
                               const std::string& caption, bool compact = false);

// The links between the results of all seasons and of each one; the current page is marked.
// current: the season year shown, 0 for all seasons.
std::string seasonNavigationMarkup(const SiteNames& names,
                                   const std::vector<std::pair<int, std::string>>& seasons,
                                   int current);

}  // namespace ovalbook
