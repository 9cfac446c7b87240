#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovalbook {

// The most pages one sitemap file may list; a larger site gets an index of several.
inline constexpr std::size_t kSitemapPageLimit = 50000;

// The site's sitemap files (name, bytes): "sitemap.xml" listing every .htm page of files, the
// home page first, or, for more pages than one file may list, "sitemap.xml" as the index of
// "sitemap-1.xml", "sitemap-2.xml", ..., which come before it. Each location is address + the
// page's name: absolute when the site's address is known (siteAddress), else relative to the
// sitemap itself, which a comment in the file then says.
std::vector<std::pair<std::string, std::string>> sitemapFiles(const std::vector<std::string>& files,
                                                              std::string_view homePage,
                                                              std::string_view address);

}  // namespace ovalbook
