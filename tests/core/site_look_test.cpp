// The site's page frame, stylesheet, script and search index.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "report/colour_contrast.h"
#include "report/html_settings_form.h"
#include "report/report_document.h"
#include "site/search_index.h"
#include "site/site_assets.h"
#include "site/site_page_renderer.h"
#include "site/site_script.h"
#include "site/site_stylesheet.h"
#include "store/header_record.h"

namespace ovalbook {
namespace {

// The elements a page opens that it never closes or closes out of order, and the ids it uses
// twice; empty for a well-formed page.
std::vector<std::string> structuralFaults(const std::string& page) {
  // These elements take no closing tag, so they are never pushed on the stack of open ones. A page
  // that starts using another such element would have it reported as left open until its name is
  // added here.
  static const std::set<std::string> kVoid = {"meta", "link", "input", "br", "img", "hr"};
  // A letter must follow "<" or "</", so the doctype and HTML comments do not match. The
  // attributes end at the first ">", so a bare ">" inside an attribute value would cut the tag
  // short.
  static const std::regex kTag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)");
  // The leading space character keeps data-id and the like from counting as ids. The pattern
  // itself contains a parenthesis followed by a quote, which would end a plain raw string, hence
  // the "re" delimiter.
  static const std::regex kId(R"re(\sid="([^"]*)")re");
  std::vector<std::string> faults;
  std::vector<std::string> open;
  std::set<std::string> ids;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), kTag); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[2];
    const std::string attributes = (*it)[3];
    std::smatch id;
    // The second member of what insert returns is false when the id was there already. This comes
    // before the void elements are skipped, so the id of an input counts as well.
    if (std::regex_search(attributes, id, kId) && !ids.insert(id[1]).second)
      faults.push_back("id used twice: " + id[1].str());
    if (kVoid.contains(name)) continue;
    if ((*it)[1] == "") {
      // Names are compared as written, so a tag opened in capitals must be closed in capitals.
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      // The stack stays as it is after a mismatch, so one misplaced tag can give two faults. With
      // <b><i></b></i>, the </b> is reported while i is open, </i> then pops i, and b is reported
      // at the end as left open.
      faults.push_back("</" + name + "> while " + (open.empty() ? "nothing" : open.back()) +
                       " is open");
    } else {
      open.pop_back();
    }
  }
  for (const std::string& name : open) faults.push_back("left open: " + name);
  return faults;
}

// The search resumes one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Holds the three inputs of a page: the settings, the report written into doc_ and the frame
// around it. A test changes any of them and then calls page(); the stylesheet tests hand settings_
// to siteStylesheet themselves.
class SiteLookTest : public ::testing::Test {
 protected:
  SiteLookTest() {
    settings_.setHtmlBackgroundColour(0xFFFFFF);
    settings_.setHtmlNormalTextColour(0x000000);
    // Colours carry red in the low byte, the reverse of the order CSS writes. This one and the
    // heading background differ when read backwards, so the stylesheet test notices swapped bytes;
    // the white, black and greys would not show it.
    settings_.setHtmlLinkColour(0x8B0000);  // #00008B
    settings_.setHtmlSelectedLinkColour(0x800080);
    settings_.setHtmlHeadingBackColour(0x1A3A6B);  // #6B3A1A
    settings_.setHtmlHeadingTextColour(0xFFFFFF);
    settings_.setHtmlTableTextColour(0x000000);
    settings_.setHtmlTableBack1Colour(0xCCCCCC);
    settings_.setHtmlTableBack2Colour(0xEEEEEE);
    settings_.setHtmlTableBack3Colour(0xF8F8F8);
    settings_.setHtmlFont("Verdana");
    settings_.setHtmlAuthorName("Pat");
    settings_.setHtmlAuthorEmail("pat@club.example");
    doc_.setPageSettings(settings_);
    // The day comes first: the footer is expected to say 01-Jun-2024, not the sixth of January.
    doc_.setToday("01/06/2024");
    frame_.siteTitle = "Riverside RFC";
    frame_.homeHref = "rivhome.htm";
    frame_.navigation = "<ul><li><a href=\"rivhome.htm\">Home</a></li></ul>";
    // An empty string means that the row has no page to link to. Player 27 gives "rivp27.htm",
    // while player 0 gives no link.
    frame_.recordLink = [](const RecordNumbers& r) {
      return r.player > 0 ? "rivp" + std::to_string(r.player) + ".htm" : std::string();
    };
  }

  // A ranked list, a table of labels and values and a section of lines, as reports write them.
  void writeReport() {
    doc_.writeTitle("Top Points Scorers", "all grades");
    // The places of the words in this line are the columns of the table. The plain line written
    // further down is lined up with them by its spaces and is expected to come out as four cells.
    doc_.writeHeading("#  Name      Date         Pts");
    // This row is built from typed cells, so the page can carry sort values the visible text does
    // not have: the date sorts as 2021-04-09, and the nought is shown as "-" but sorts as 0.
    ReportRow first;
    first.add(integerCell(1, 3, CellFit::Place))
        .add(textCell("D Hall", 10, CellFit::Column))
        .add(spaced(dateCell("09/04/2021"), 0, 2))
        .add(integerCell(0, 3, CellFit::Column));
    // The row holds only the record's number. The address comes from the frame's recordLink when
    // the page is rendered, so the report itself knows nothing of file names.
    first.records.player = 27;
    doc_.writeRow(first);
    // The blank line produces no row; it closes one tbody and lets the next line open another.
    doc_.writeLine("");
    doc_.writeLine("2  B Ward    10-Apr-2021   12");
    doc_.writeSectionHeading("Career");
    doc_.beginLabelValueTable();
    // Columns count from 1. "Matches" takes 7 characters and 6 spaces follow, so "37" starts in
    // column 14.
    doc_.setColumnStarts({1, 14});
    doc_.writeLine("Matches      37");
    doc_.endLabelValueTable();
    doc_.endPage();
  }

  // Renders afresh from the current doc_ and frame_, so a test can write one report, change the
  // frame and compare two pages.
  std::string page() { return renderSitePage(doc_, frame_); }

  HeaderRecord settings_;
  ReportDocument doc_;
  SitePageFrame frame_;
};

TEST_F(SiteLookTest, PageIsWellFormedHtml5WithItsLandmarks) {
  writeReport();
  // Breadcrumbs, body and navigation are given as finished markup, unlike the report's texts, so
  // the tags and the entity here must reach the page unchanged.
  frame_.breadcrumbs = "<a href=\"rivhome.htm\">Home</a> &rsaquo; Points";
  frame_.body = "<section class=\"cards\"><div class=\"card\"><h2>Form</h2></div></section>";
  const std::string html = page();
  EXPECT_EQ(structuralFaults(html), std::vector<std::string>{}) << html;
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\r\n")) << html;
  EXPECT_TRUE(html.ends_with("</body>\r\n</html>\r\n"));
  for (const char* part :
       {"<html lang=\"en\">",
        "<meta charset=\"utf-8\">",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
        "<title>Top Points Scorers</title>",
        "<link rel=\"stylesheet\" href=\"site.css\">",
        "<script src=\"site.js\" defer></script>",
        "<a class=\"skip\" href=\"#main\">Skip to content</a>",
        "<p class=\"site-title\"><a href=\"rivhome.htm\">Riverside RFC</a></p>",
        "role=\"search\" data-index=\"search.js\"",
        "<label for=\"site-search\">Search players, teams and matches</label>",
        "<input id=\"site-search\" type=\"search\"",
        "<nav class=\"site-nav\" aria-label=\"Site\"><ul>",
        "<nav class=\"breadcrumbs\" aria-label=\"Breadcrumb\"><a href=\"rivhome.htm\">",
        "<main id=\"main\">",
        "<h1 id=\"page-title\">Top Points Scorers</h1>",
        "<p class=\"subtitle\">all grades</p>",
        "<h2 id=\"section-1\">Career</h2>",
        "<footer class=\"site-footer\">",
        "Last updated 01-Jun-2024.",
        "Send comments to <a href=\"mailto:pat@club.example\">Pat</a> about this web page."})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // The report's title takes the page's single h1; the section heading and the card in the body
  // are h2.
  EXPECT_EQ(count(html, "<h1"), 1u);
  EXPECT_EQ(count(html, "<footer"), 1u);
  // The body comes after the report, inside main; nothing of the old page's markup remains.
  EXPECT_LT(html.find("Career"), html.find("<section class=\"cards\">"));
  EXPECT_LT(html.find("<section class=\"cards\">"), html.find("</main>"));
  // The leading space in " width=" matters: the viewport tag rightly contains width=device-width,
  // but there a quote comes before the word, so only a width attribute would match.
  for (const char* old :
       {"<center", "bgcolor", "BGCOLOR", "<font", " width=", " align=", " border="})
    EXPECT_EQ(html.find(old), std::string::npos) << old;
}

// The frame's choices: its own title, links to the files a prefixed site writes, and a page
// without the script has no search box that could do nothing.
TEST_F(SiteLookTest, FrameChoosesTitleAssetsAndSearch) {
  writeReport();
  frame_.pageTitle = "Most points";
  // Puts the prefix before each of the three linked names, so site.css becomes rivsite.css. The
  // names without a prefix are what the frame holds by default, as the test above expects.
  linkSiteAssets(frame_, "riv");
  std::string html = page();
  for (const char* part : {"<title>Most points</title>", "href=\"rivsite.css\"",
                           "src=\"rivsite.js\"", "data-index=\"rivsearch.js\""})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // An empty script address drops the script tag and the search form together, since the form is
  // of no use without the script. The page must still balance its tags afterwards.
  frame_.scriptHref = "";
  html = page();
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("site-search"), std::string::npos);
  EXPECT_EQ(structuralFaults(html), std::vector<std::string>{});
}

TEST_F(SiteLookTest, ReportTablesScrollInTheirBoxWithHeadedSortableColumns) {
  writeReport();
  std::string html = page();
  // The scrolling box can be reached from the keyboard through its tabindex, and both the box and
  // the table take their name from the h1. The section's table further on is named by its own h2
  // instead.
  EXPECT_NE(html.find("<div class=\"table-wrap\" role=\"region\" tabindex=\"0\" "
                      "aria-labelledby=\"page-title\">\r\n"
                      "<table class=\"data sortable\" aria-labelledby=\"page-title\">\r\n"
                      "<thead>\r\n<tr>\r\n<th scope=\"col\">#</th>\r\n<th scope=\"col\">Name</th>"),
            std::string::npos)
      << html;
  // The name links to the player, the day sorts by its ISO form and a nought shown as "-" as
  // a number; the line after the blank one starts a group of its own.
  EXPECT_NE(html.find("<tr><td class=\"num\">1</td><td><a href=\"rivp27.htm\">D Hall</a></td>"
                      "<td data-sort-value=\"2021-04-09\">09-Apr-2021</td>"
                      "<td class=\"num\" data-sort-value=\"0\">-</td></tr>\r\n</tbody>\r\n"
                      "<tbody>\r\n<tr><td>2</td><td>B Ward</td><td>10-Apr-2021</td><td>12</td>"),
            std::string::npos)
      << html;
  // Labels head their rows in a table of labels and values, which does not sort.
  EXPECT_NE(html.find("<table class=\"pairs\" aria-labelledby=\"section-1\">\r\n<tbody>\r\n"
                      "<tr><th scope=\"row\">Matches</th><td>37</td></tr>"),
            std::string::npos)
      << html;
  // The same report is rendered a second time with only the frame changed. The word must vanish
  // from the whole page, not just from this table's class.
  frame_.sortable = false;
  html = page();
  EXPECT_EQ(html.find("sortable"), std::string::npos);
  EXPECT_NE(html.find("<table class=\"data\" aria-labelledby=\"page-title\">"), std::string::npos);
}

// Every text from a record is escaped wherever it lands, and a Windows-1252 database's names
// reach the UTF-8 page as the letters they are.
TEST_F(SiteLookTest, RecordTextIsEscapedAndWrittenAsUtf8) {
  // One name holds a quote, a tag, an ampersand and a byte above 127, so each place it lands in is
  // tested for all of them at once. The byte E9 has to become the two bytes C3 A9.
  const std::string name = "O\"Brien <b>&\xE9";  // "é" in Windows-1252
  const std::string escaped = "O&quot;Brien &lt;b&gt;&amp;\xC3\xA9";
  doc_.writeTitle(name, name);
  doc_.writeHeading("Name                 Club");
  ReportRow row;
  row.add(textCell(name, 21, CellFit::Column)).add(textCell("<script>"));
  // A player number is needed for the name cell to become a link, which puts the address returned
  // below to the test too.
  row.records.player = 3;
  doc_.writeRow(row);
  doc_.writeSectionHeading(name);
  doc_.endPage();
  // The quote in this address would end the href attribute early, so it is expected as &quot; in
  // the page.
  frame_.recordLink = [](const RecordNumbers&) { return std::string("a\"b.htm"); };
  frame_.pageTitle = "Player " + name;
  frame_.navigation = "<a href=\"x.htm\">\xE9</a>";  // markup kept, its letters made UTF-8
  const std::string html = page();
  for (const std::string& part :
       {"<title>Player " + escaped + "</title>", "<h1 id=\"page-title\">" + escaped + "</h1>",
        "<p class=\"subtitle\">" + escaped + "</p>", "<h2 id=\"section-1\">" + escaped + "</h2>",
        "<td><a href=\"a&quot;b.htm\">" + escaped + "</a></td><td>&lt;script&gt;</td>",
        std::string("<a href=\"x.htm\">\xC3\xA9</a>")})
    EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // The page's own script tag has attributes and so does not match this text; only the cell's text
  // written raw would.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(structuralFaults(html), std::vector<std::string>{});
}

// A report that leaves its page open (the player's record) and one with a second title still
// make a whole page with one h1; a page without a title is titled all the same.
TEST_F(SiteLookTest, UnfinishedAndUntitledReportsStillMakeAWholePage) {
  // Both the title element and the h1 fall back to "Statistics" when the report gives an empty
  // title.
  doc_.writeTitle("", "");
  doc_.beginLabelValueTable();
  doc_.setColumnStarts({2, 15});
  doc_.writeLine(" Matches      37");
  // The second title arrives while the table is still open and endPage is never called. The
  // renderer has to close the table itself, and the title becomes an h2 so that the page keeps a
  // single h1.
  doc_.writeTitle("Second", "");
  const std::string html = page();
  EXPECT_EQ(structuralFaults(html), std::vector<std::string>{}) << html;
  EXPECT_NE(html.find("<title>Statistics</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1 id=\"page-title\">Statistics</h1>"), std::string::npos);
  EXPECT_NE(html.find("<h2 id=\"section-1\">Second</h2>"), std::string::npos);
  EXPECT_EQ(count(html, "<h1"), 1u);
  EXPECT_EQ(count(html, "</html>"), 1u);
}

TEST(ColourContrast, RatiosOfKnownPairs) {
  struct Case {
    // Both colours have red in the low byte, so 0x0000FF is red. The order of the two makes no
    // difference to the ratio, as the first two cases show.
    std::uint32_t a, b;
    double ratio;
  };
  // Black on white is the largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. The greys 0x777777
  // and 0x767676 lie on either side of the 4.5 limit, at 4.478 and 4.542.
  const Case cases[] = {
      {0x000000, 0xFFFFFF, 21.0},  {0xFFFFFF, 0x000000, 21.0}, {0x777777, 0xFFFFFF, 4.478},
      {0x767676, 0xFFFFFF, 4.542}, {0x123456, 0x123456, 1.0},  {0x0000FF, 0xFFFFFF, 3.998},
      {0xFF0000, 0xFFFFFF, 8.592},  // blue (red in the low byte) on white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " on " + std::to_string(c.b));
    // The tolerance is smaller than the gap between 4.478 and 4.5, so a grey that just misses the
    // limit cannot pass for one that meets it.
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005);
  }
  EXPECT_EQ(readableTextOn(0xFFFFFF), 0x000000u);
  EXPECT_EQ(readableTextOn(0x6B3A1A), 0xFFFFFFu);
  EXPECT_EQ(readableTextOn(0x01CCFF), 0x000000u);  // orange
}

// The form works out its problems from the current colours, so the note follows each change. Two
// pairs fail at first, two changes clear them, and a third change breaks two others.
TEST(ColourContrast, SettingsNoteNamesTheHardToReadPairs) {
  HeaderRecord settings;
  settings.setHtmlBackgroundColour(0xFFFFFF);
  settings.setHtmlNormalTextColour(0x777777);
  settings.setHtmlLinkColour(0x000000);
  settings.setHtmlSelectedLinkColour(0x000000);
  settings.setHtmlHeadingBackColour(0x000000);
  settings.setHtmlHeadingTextColour(0x000000);
  // White for all three table backgrounds keeps the table's pairs out of the first note.
  for (auto set : {&HeaderRecord::setHtmlTableBack1Colour, &HeaderRecord::setHtmlTableBack2Colour,
                   &HeaderRecord::setHtmlTableBack3Colour})
    (settings.*set)(0xFFFFFF);
  HtmlSettingsForm form(settings);
  using F = HtmlSettingsForm;
  EXPECT_EQ(form.contrastProblems().size(), 2u);
  // The grey's ratio of 4.478 is shown as 4.4, cut off rather than rounded. Rounding would print
  // 4.5 beside the words "below 4.5:1".
  EXPECT_EQ(form.contrastNote(),
            "Hard to read (contrast below 4.5:1): Heading Text on Heading Back 1.0:1; Normal Text "
            "Colour on Background Colour 4.4:1. The web site shows such text in a colour that "
            "reads instead.");
  form.changeColour(F::HeadingText, 0xFFFFFF);
  form.changeColour(F::NormalText, 0x767676);
  // With every pair readable there is no note at all, rather than an empty one.
  EXPECT_EQ(form.contrastNote(), std::nullopt);
  form.changeColour(F::TableBack2, 0x000000);  // table text and the link on it
  // The lines below index the list, so a wrong size must stop the test here.
  ASSERT_EQ(form.contrastProblems().size(), 2u);
  EXPECT_EQ(form.contrastProblems()[0].background, F::TableBack2);
  EXPECT_EQ(form.contrastProblems()[1].text, F::Link);
}

TEST_F(SiteLookTest, StylesheetIsThemedByTheSettingsAndKeepsTextReadable) {
  // The setting 0x8B0000 comes out as #00008B, as the bytes are turned round for CSS.
  std::string css = siteStylesheet(settings_);
  for (const char* part :
       {"@charset \"UTF-8\";", "--bg: #FFFFFF;", "--text: #000000;", "--link: #00008B;",
        "--head-bg: #6B3A1A;", "--head-text: #FFFFFF;", "--th-bg: #CCCCCC;", "--row: #F8F8F8;",
        "--row-alt: #EEEEEE;", "--font: \"Verdana\", system-ui",
        "@media (prefers-color-scheme: dark)", "@media print", ".table-wrap {", "overflow-x: auto;",
        "position: sticky;"})
    EXPECT_NE(css.find(part), std::string::npos) << part;

  // Text that would not read on its background gives way to black or white; a link that would
  // not read, to the text colour.
  settings_.setHtmlNormalTextColour(0xEEEEEE);
  // In CSS order this is #7B4A2A on a heading background of #6B3A1A, two browns too close to read.
  // White is chosen there because the background is dark, while the light page background gets
  // black.
  settings_.setHtmlHeadingTextColour(0x2A4A7B);
  // This link falls back to the text colour after that has itself been corrected: the result is
  // black, not the #EEEEEE of the setting. The order of the two corrections therefore matters.
  settings_.setHtmlLinkColour(0xF0F0F0);
  settings_.setHtmlTableTextColour(0xDDDDDD);
  css = siteStylesheet(settings_);
  for (const char* part : {"--text: #000000;", "--head-text: #FFFFFF;", "--link: #000000;",
                           "--table-text: #000000;", "--table-link: #000000;"})
    EXPECT_NE(css.find(part), std::string::npos) << part;
}

// Settings are the database's, which may come from anyone: nothing in them ends a rule, and a
// background image comes only from an address a page may use.
TEST_F(SiteLookTest, StylesheetSettingsCannotBreakOutOfTheirRule) {
  struct Case {
    std::string image;
    bool used;
  };
  // The second address is allowed but holds a quote and a bracket, which must be escaped inside
  // url(). The script address with a leading space and capitals must be refused just like the
  // plain one.
  const Case cases[] = {{"images/grass.jpg", true},
                        {"https://club.example/a\").jpg", true},
                        {"javascript:alert(1)", false},
                        {" JavaScript:alert(1)", false},
                        {"data:image/png;base64,AAAA", false}};
  settings_.setHtmlFont("x;}</style>\"");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    settings_.setHtmlBackgroundImageUrl(c.image);
    const std::string css = siteStylesheet(settings_);
    // Each character that could end the string or the rule becomes a CSS hex escape, as ";"
    // becomes \3b. The space after it ends the escape; without it, a following hex digit would be
    // read as part of the number.
    EXPECT_NE(css.find(R"(--font: "x\3b \7d \3c /style\3e \22 ", system-ui)"), std::string::npos);
    // A refused image leaves no url() anywhere in the stylesheet, not even an empty one.
    EXPECT_EQ(count(css, "url("), c.used ? 1u : 0u);
    EXPECT_EQ(count(css, "body { background-image: url(\""), c.used ? 1u : 0u);
    // This is the quote and bracket of the second address followed by its dot. Finding them
    // unescaped would mean that the address had closed url() early.
    EXPECT_EQ(css.find("\")."), std::string::npos);
  }
}

TEST(SearchIndex, JsonIsEscapedUtf8) {
  // The encoding is chosen for each text as a whole. The lone E9 in the second name is not valid
  // UTF-8, so all of that name is read as Windows-1252 and its C3 A9 becomes two letters. The
  // third name is valid UTF-8 and keeps its bytes.
  const std::vector<SearchEntry> entries = {
      {"O\"Brien \\ <b> &", "player", "p1.htm", "Riverside"},
      {"Ren\xE9\tL\xC3\xA9", "player", "p2.htm", ""},  // Windows-1252 é read as such
      {"Zo\xC3\xAB \xE2\x80\xA8 Ng\x01", "team", "t1.htm", "A\nB"},
  };
  EXPECT_EQ(searchIndexJson(entries),
            "[\n{\"name\":\"O\\\"Brien \\\\ \\u003cb\\u003e "
            "\\u0026\",\"kind\":\"player\",\"page\":\"p1.htm\","
            "\"detail\":\"Riverside\"},\n"
            "{\"name\":\"Ren\xC3\xA9\\tL\xC3\x83\xC2\xA9\",\"kind\":\"player\",\"page\":\"p2.htm\","
            "\"detail\":\"\"},\n"
            "{\"name\":\"Zo\xC3\xAB \\u2028 Ng\\u0001\",\"kind\":\"team\",\"page\":\"t1.htm\","
            "\"detail\":\"A\\nB\"}\n]\n");
  // With no entries the result is still a complete array, and the script below still defines its
  // variable.
  EXPECT_EQ(searchIndexJson({}), "[\n]\n");
  EXPECT_EQ(searchIndexScript({}), "window.OVALBOOK_SEARCH = [\n]\n;\n");
}

TEST_F(SiteLookTest, AssetsAreTheFilesThePagesLinkTo) {
  const std::vector<SearchEntry> entries = {{"D Hall", "player", "rivp27.htm", ""}};
  std::map<std::string, std::string> files;
  // The map makes looking up by name easy but loses the order of the files, which the second call
  // checks with a vector.
  for (const auto& [name, bytes] : siteAssetFiles(settings_, entries, "riv")) files[name] = bytes;
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files.at("rivsite.css"), siteStylesheet(settings_));
  EXPECT_EQ(files.at("rivsite.js"), siteScript());
  EXPECT_EQ(files.at("rivsearch.json"), searchIndexJson(entries));
  EXPECT_EQ(files.at("rivsearch.js"), searchIndexScript(entries));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : siteAssetFiles(settings_, entries)) names.push_back(name);
  // Without a prefix these are the names that the frame links to by default.
  EXPECT_EQ(names, (std::vector<std::string>{"site.css", "site.js", "search.json", "search.js"}));
  // The script reads the index the index script defines.
  EXPECT_NE(siteScript().find("window.OVALBOOK_SEARCH"), std::string::npos);
}

}  // namespace
}  // namespace ovalbook
