/*
 * Names a site's shared files, gathers their bytes and points a page frame at them. Both functions
 * build the names from the same constants, so they must be given the same prefix for the links to
 * reach the files.
 */
#include "site/site_assets.h"

#include "site/site_script.h"
#include "site/site_stylesheet.h"

namespace ovalbook {

namespace {

constexpr const char* kStylesheet = "site.css";
constexpr const char* kScript = "site.js";
constexpr const char* kSearchIndex = "search.json";

std::string named(std::string_view prefix, const char* name) {
  return std::string(prefix) + name;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> siteAssetFiles(
    const HeaderRecord& settings, const std::vector<SearchEntry>& entries,
    std::string_view prefix) {
  // The script twin's name is derived from this one, so the two stay a pair.
  const std::string index = named(prefix, kSearchIndex);
  return {
      {named(prefix, kStylesheet), siteStylesheet(settings)},
      {named(prefix, kScript), siteScript()},
      {index, searchIndexJson(entries)},
      {searchScriptHref(index), searchIndexScript(entries)},
  };
}

void linkSiteAssets(SitePageFrame& frame, std::string_view prefix) {
  frame.stylesheetHref = named(prefix, kStylesheet);
  frame.scriptHref = named(prefix, kScript);
  frame.searchIndexHref = named(prefix, kSearchIndex);
}

}  // namespace ovalbook
