#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "site/site_names.h"
#include "store/database.h"

namespace ovalbook {

// The most results the feed carries.
inline constexpr int kFeedResults = 30;

// "feed.xml", the site's Atom feed of its latest results: the last kFeedResults matches with a
// result (a win either way or a draw) whose page is among pages, newest first (by date, then
// by match record number), each titled "Home 24 - 10 Away" with the teams' names and the
// points the match records, dated by its day and linked to its page. The feed's own date is
// its newest result's, so the same results give the same bytes whatever day it is written.
// Links and identities are absolute under the site's address when it is known (siteAddress);
// without it the links are relative to the feed and each identity a name-based UUID that stays
// the same from one generation to the next.
std::string resultsFeed(const Database& db, const SiteNames& names,
                        const std::unordered_set<std::string>& pages, std::string_view address);

}  // namespace ovalbook
