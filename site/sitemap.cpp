/*
 * Lists the site's pages as sitemap XML, returned as names and contents without writing to disk.
 * The home page and the .htm files are gathered into one list, which becomes a single file or,
 * above the limit, numbered parts and an index. The same function writes both kinds of document.
 */
#include "site/sitemap.h"

#include <algorithm>

namespace ovalbook {

namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// XML forbids "--" inside a comment, so this wording must not contain one.
constexpr std::string_view kRelative =
    "<!-- The locations are relative to this file. For absolute ones, give the HTML settings' "
    "Home Page URL as the address of this site's home page. -->\n";

// The page names are letters, digits, "-", "_" and "."; the address was checked to hold
// nothing that needs escaping but "&".
std::string location(std::string_view address, std::string_view name) {
  std::string text;
  for (char c : address) text += c == '&' ? std::string("&amp;") : std::string(1, c);
  return "<loc>" + text + std::string(name) + "</loc>";
}

// The root and element names decide the kind: "urlset" with "url" for pages, "sitemapindex" with
// "sitemap" for parts. An empty address leaves bare names as locations.
std::string document(std::string_view root, const std::vector<std::string>& names,
                     std::string_view element, std::string_view address) {
  std::string xml(kHead);
  if (address.empty()) xml += kRelative;
  xml += "<" + std::string(root) + " xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
  for (const std::string& name : names)
    xml += "<" + std::string(element) + ">" + location(address, name) + "</" +
           std::string(element) + ">\n";
  return xml + "</" + std::string(root) + ">\n";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> sitemapFiles(const std::vector<std::string>& files,
                                                              std::string_view homePage,
                                                              std::string_view address) {
  std::vector<std::string> pages;
  // Listed even when files does not name it; the loop then skips it there, so it is not listed
  // twice.
  if (!homePage.empty()) pages.emplace_back(homePage);
  for (const std::string& name : files)
    if (name.ends_with(".htm") && name != homePage) pages.push_back(name);
  // Exactly 50000 pages still fit in one file.
  if (pages.size() <= kSitemapPageLimit)
    return {{"sitemap.xml", document("urlset", pages, "url", address)}};

  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> parts;
  // With 120000 pages, from is 0, 50000 and 100000, and the last part holds 20000.
  for (std::size_t from = 0; from < pages.size(); from += kSitemapPageLimit) {
    const auto first = pages.begin() + static_cast<std::ptrdiff_t>(from);
    // The minimum stops the last part at the end of the list.
    const auto last = pages.begin() +
                      static_cast<std::ptrdiff_t>(std::min(pages.size(), from + kSitemapPageLimit));
    // The number is taken before the name is added, so counting starts at 1.
    parts.push_back("sitemap-" + std::to_string(parts.size() + 1) + ".xml");
    out.emplace_back(parts.back(), document("urlset", {first, last}, "url", address));
  }
  // The index last, so that it never names a part not yet written.
  out.emplace_back("sitemap.xml", document("sitemapindex", parts, "sitemap", address));
  return out;
}

}  // namespace ovalbook
