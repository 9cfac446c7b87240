/*
 * Builds HTML fragments as strings, which the caller places in a page. Database text passes
 * through one chain, cut and trimmed, then made UTF-8, then escaped, and the link and text helpers
 * share it. The table, card, list and breadcrumb builders escape headings, captions and page names
 * themselves, but insert cells, card contents and link texts as they are, so those must be
 * markup-safe before they arrive.
 */
#include "site/site_markup.h"

#include "report/html_renderer.h"
#include "store/formatting.h"
#include "store/text_conversion.h"

namespace ovalbook {

std::string SiteMarkup::utf8(std::string_view databaseText) const {
  // Whatever follows the first NUL in a field is dropped before trimming; without a NUL, find
  // gives npos and the whole field is kept.
  const std::string trimmed = trimRight(databaseText.substr(0, databaseText.find('\0')));
  return encoding_ == TextEncoding::Utf8 ? trimmed : utf8FromSingleByte(trimmed);
}

std::string SiteMarkup::text(std::string_view databaseText) const {
  return htmlEscaped(utf8(databaseText));
}

std::string SiteMarkup::link(std::string_view href, std::string_view databaseText) const {
  return "<a href=\"" + htmlEscaped(href) + "\">" + text(databaseText) + "</a>";
}

std::string MarkupTable::markup() const {
  // A table that may scroll sideways is a region the keyboard can reach and scroll.
  const std::string label = caption.empty() ? "Table" : caption;
  std::string out = "<div class=\"table-wrap\" role=\"region\" tabindex=\"0\" aria-label=\"" +
                    htmlEscaped(label) + "\">\n<table class=\"data\">\n";
  if (!caption.empty()) out += "<caption>" + htmlEscaped(caption) + "</caption>\n";
  out += "<thead><tr>";
  for (const std::string& h : headings) out += "<th scope=\"col\">" + htmlEscaped(h) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A row beyond the end of rowClasses gets an empty class instead of reading out of range. The
    // conditional makes a temporary string, which the reference keeps alive for this pass of the
    // loop.
    const std::string& cls = r < rowClasses.size() ? rowClasses[r] : std::string();
    out += cls.empty() ? "<tr>" : "<tr class=\"" + cls + "\">";
    for (const std::string& cell : rows[r]) out += "<td>" + cell + "</td>";
    out += "</tr>\n";
  }
  return out + "</tbody>\n</table>\n</div>";
}

std::string cardMarkup(std::string_view heading, std::string_view inner, bool wide) {
  return std::string(wide ? "<section class=\"card wide\">" : "<section class=\"card\">") +
         "\n<h2>" + htmlEscaped(heading) + "</h2>\n" + std::string(inner) + "\n</section>";
}

std::string linkListMarkup(const std::vector<SiteLink>& links) {
  std::string out = "<ul>";
  for (const SiteLink& l : links)
    out += "\n<li><a href=\"" + htmlEscaped(l.page) + "\">" + l.text + "</a></li>";
  return out + "\n</ul>";
}

std::string navigationMarkup(const std::vector<SiteLink>& links) {
  if (links.empty()) return "";
  std::string out = "<ul>";
  for (const SiteLink& l : links)
    out += "<li><a href=\"" + htmlEscaped(l.page) + "\">" + l.text + "</a></li>";
  return out + "</ul>";
}

std::string breadcrumbMarkup(const std::vector<SiteLink>& trail) {
  std::string out;
  for (std::size_t i = 0; i < trail.size(); ++i) {
    if (i > 0) out += " &rsaquo; ";
    // With three parts, i + 1 < 3 holds for 0 and 1, so the third is plain text even if it names a
    // page.
    if (i + 1 < trail.size() && !trail[i].page.empty()) {
      out += "<a href=\"" + htmlEscaped(trail[i].page) + "\">" + trail[i].text + "</a>";
    } else {
      out += "<span aria-current=\"page\">" + trail[i].text + "</span>";
    }
  }
  return out;
}

}  // namespace ovalbook
