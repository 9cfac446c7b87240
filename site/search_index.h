#pragma once

#include <string>
#include <vector>

namespace ovalbook {

// One thing the site's search finds.
struct SearchEntry {
  std::string name;    // what the reader types and sees: a player's, team's or match's name
  std::string kind;    // "player", "team" or "match"
  std::string page;    // the page it links to
  std::string detail;  // a line shown under the name (a club, a date), "" for none
};

// The index as a JSON array of objects keyed "name", "kind", "page" and "detail", in UTF-8.
// The texts are UTF-8; a text that is not well-formed UTF-8 is read as Windows-1252.
std::string searchIndexJson(const std::vector<SearchEntry>& entries);

// The same index as a script that hands it to the site's script
// (window.OVALBOOK_SEARCH = [...]), which a page opened from a folder can load where a browser
// would refuse to fetch the JSON file.
std::string searchIndexScript(const std::vector<SearchEntry>& entries);

}  // namespace ovalbook
