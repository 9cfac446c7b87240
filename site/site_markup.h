#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/text_encoding.h"

namespace ovalbook {

// The generator's own markup around the reports: texts from the database made safe and UTF-8
// (the pages are UTF-8 whatever the database keeps), links, tables and cards in the site's
// class vocabulary (table-wrap, table.data, cards, card, muted).
class SiteMarkup {
 public:
  explicit SiteMarkup(TextEncoding encoding) : encoding_(encoding) {}

  // A database text as page text: UTF-8, trailing blanks gone, escaped.
  std::string text(std::string_view databaseText) const;
  // A link to a page of the site (or an address), its text a database text.
  std::string link(std::string_view href, std::string_view databaseText) const;
  // A database text in UTF-8, unescaped: for the search index.
  std::string utf8(std::string_view databaseText) const;

 private:
  TextEncoding encoding_;
};

// A table of the site: headings (plain text) and rows of cells (markup), in a box that scrolls
// sideways on its own on a narrow screen.
struct MarkupTable {
  std::string caption;  // plain text, "" for none
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> rowClasses;  // per row, "" or a class name; may be shorter
  std::string markup() const;
};

// A section of the home page: a heading and what is under it.
// wide: the card takes a row of its own (tables that read across, as results do).
std::string cardMarkup(std::string_view heading, std::string_view inner, bool wide = false);

// Links, one a line, as a list.
struct SiteLink {
  std::string page;
  std::string text;  // markup-safe plain text (the generator's words or already escaped)
};
std::string linkListMarkup(const std::vector<SiteLink>& links);
// The same links in a row, for navigation; "" for none.
std::string navigationMarkup(const std::vector<SiteLink>& links);
// "Home > Results > 2021": every part but the last a link.
std::string breadcrumbMarkup(const std::vector<SiteLink>& trail);

}  // namespace ovalbook
