#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "site/search_index.h"
#include "site/site_page_renderer.h"
#include "store/header_record.h"

namespace ovalbook {

// The files every page of a site uses besides itself, as (file name, bytes): the stylesheet
// "site.css", the script "site.js", the search index "search.json" and its script twin
// "search.js", the names SitePageFrame links to by default. With a prefix (the site's file
// prefix) each name starts with it, so two databases' sites can share a folder without one's
// theme or search taking the other's place; linkSiteAssets points a frame at those names.
std::vector<std::pair<std::string, std::string>> siteAssetFiles(
    const HeaderRecord& settings, const std::vector<SearchEntry>& entries,
    std::string_view prefix = {});

// The frame's stylesheet, script and search index links set to the files siteAssetFiles
// writes with this prefix.
void linkSiteAssets(SitePageFrame& frame, std::string_view prefix);

}  // namespace ovalbook
