#pragma once

#include <functional>
#include <string>

#include "site/site_markup.h"
#include "site/site_matches.h"
#include "site/site_privacy.h"
#include "store/database.h"

namespace ovalbook {

// What a match's page and the lists of results need to name and link.
struct MatchPageContext {
  const Database& db;
  const SitePrivacy& privacy;
  const SiteMarkup& markup;
  std::function<std::string(int player)> playerPage;  // "" when he has no page
  int ourClub = 0;  // the club the site is of, whose results read as won or lost; 0 for none
};

// "18 - 6" as the site shows a score; "v" for a match without one.
std::string scoreMarkup(const SiteMatch& match);
// Our club's result as a letter badge ("W", "L", "D"), "" where it is neither side or the match
// has no result.
std::string resultLetterMarkup(const MatchPageContext& context, const SiteMatch& match);
// Letters of results ("WWLDW") as badges, for a team's form.
std::string formMarkup(std::string_view letters);

// The body of a match's page: the score, the match's details, and each side's line-up with its
// scorers, and its replacements and cards where the card records them.
std::string matchPageBody(const MatchPageContext& context, const SiteMatch& match);

}  // namespace ovalbook
