#pragma once

#include <functional>
#include <optional>
#include <string>

#include "report/report_cell.h"
#include "report/report_document.h"

namespace ovalbook {

// What a page of a published site adds to a report: the site's frame around it. The page is
// HTML5 in UTF-8 whatever the database's encoding, so it validates and a chart's or a search
// result's text needs no converting; its look comes from the site's stylesheet
// (site/site_stylesheet.h) and its sorting and search from the site's script
// (site/site_script.h), and it reads and works without either.
//
// The markup fields (siteTitle, navigation, breadcrumbs, body) are the generator's own markup:
// written as they are, in UTF-8; markup that is not well-formed UTF-8 is read as Windows-1252,
// so a name copied from such a database still shows as it should.
struct SitePageFrame {
  std::string pageTitle;  // the <title>; "" for the document's title
  std::string siteTitle;  // the site's name in the page's header; "" for none
  std::string homeHref;   // where the site's name links to; "" for no link
  std::string stylesheetHref = "site.css";
  std::string scriptHref = "site.js";  // "" for a page without the script
  // The search index; the script loads its twin ".js" file (site/search_index.h), which a
  // browser reads from a folder as well as from a web server. "" for a page without search.
  std::string searchIndexHref = "search.json";
  std::string navigation;   // markup: the links home and around, in the site's navigation
  std::string breadcrumbs;  // markup: where the page sits in the site, "" for none
  bool sortable = true;     // the tables of report rows sort by any column
  // The page a row's records have, "" for none; its first cell links there.
  std::function<std::string(const RecordNumbers& records)> recordLink;
  std::string body;                       // markup after the report, before the foot
  std::optional<std::string> headerFile;  // copied at the top of the page, as the user allowed
  // The comment the foot copies as HTML, as the user allowed it; any other is plain text.
  std::optional<std::string> markupComment;
};

// A report as a page of a published site, in the frame.
std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame);

// The script file the search loads for an index file name: "search.json" gives "search.js".
std::string searchScriptHref(const std::string& searchIndexHref);

}  // namespace ovalbook
