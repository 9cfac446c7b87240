/*
 * Builds small report documents call by call and compares the rendered text, byte for byte in most
 * cases, with what the viewer, an HTML page or a CSV file should hold. The fixture owns the
 * document, the page settings and a count of bytes already seen, so a test can start a document,
 * write parts, and ask just for the text those parts added. Lines are cut into cells by character
 * position, so the spacing inside the sample strings is part of each test. Later tests cover how
 * stored text is escaped for HTML, style sheets and CSV, and two of them also check site pages and
 * their stylesheet.
 */
#include "report/report_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "site/site_page_renderer.h"
#include "site/site_stylesheet.h"
#include "store/header_record.h"

namespace ovalbook {
namespace {

using namespace std::string_literals;

// Each piece as one written line, CR LF ended.
std::string crlf(std::initializer_list<std::string_view> lines) {
  // Each piece gets its own CR LF, the last one too, so results can be joined with + to build
  // longer expectations.
  std::string out;
  for (auto line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// The lines of a written file, without their CR LF.
std::vector<std::string> splitLines(const std::string& text) {
  // A bare LF does not end a line here and stays inside the entry. Text after the final CR LF is
  // dropped, so a rendering that lost its last line end would show up as one line too few.
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  return lines;
}

// Held without a line end, because crlf() adds it.
constexpr std::string_view kTableStart =
    R"(<table style="font-size: x-small" border=0 cellpadding=3 cellspacing=1>)";

// Writes a document part by part as a report does, and renders it in the mode chosen last.
class ReportRendererTest : public ::testing::Test {
 protected:
  // The settings differ from one another, so a renderer that took the wrong one would show in the
  // output. As an example of the byte order, 0x0000FF is written as #FF0000.
  ReportRendererTest() {
    // Red is the low byte, so the first three show the byte order of the written colours.
    settings_.setHtmlBackgroundColour(0x0000FF);
    settings_.setHtmlLinkColour(0x00FF00);
    settings_.setHtmlSelectedLinkColour(0xFF0000);
    settings_.setHtmlTableTextColour(0x111111);
    settings_.setHtmlNormalTextColour(0x222222);
    settings_.setHtmlHeadingTextColour(0x333333);
    settings_.setHtmlHeadingBackColour(0x444444);
    settings_.setHtmlTableBack1Colour(0xB1B1B1);
    settings_.setHtmlTableBack2Colour(0xB2B2B2);
    settings_.setHtmlTableBack3Colour(0xB3B3B3);
    settings_.setHtmlFont("Verdana");
  }

  // A new document, rendered as a page or as CSV.
  void html() { start(OutputMode::Html); }
  void csv() { start(OutputMode::Csv); }
  // Must come before the parts are written, since it throws away the document and anything set on
  // it. The count goes back to zero with it, or the start of the new rendering would be cut off.
  // The settings are kept, so a test may fill them in before or after this call.
  void start(OutputMode mode) {
    mode_ = mode;
    doc_ = ReportDocument();
    rendered_ = 0;
  }
  // What the parts written since the last call add to the rendering, with the settings as
  // they are now.
  std::string written() {
    // Passed on at each call rather than in start(), so a setting changed after html() still
    // reaches the page.
    if (withSettings_) doc_.setPageSettings(settings_);
    doc_.setToday("05/03/2004");
    const std::string all = renderReport(doc_, mode_);
    // The whole document is rendered again each time and the part already returned is skipped. The
    // minimum keeps substr from throwing when a rendering comes out shorter than the one before;
    // the result is then empty.
    std::string added = all.substr(std::min(rendered_, all.size()));
    rendered_ = all.size();
    return added;
  }
  // Independent of the chosen mode and of the byte count: it returns all lines of the document on
  // each call.
  std::vector<std::string> viewerLines() { return renderViewerLines(doc_); }

  HeaderRecord settings_;
  // When false, the document is rendered without setPageSettings ever being called on it.
  bool withSettings_ = true;
  ReportDocument doc_;
  OutputMode mode_ = OutputMode::Viewer;
  // Length in bytes of the last rendering that written() looked at.
  std::size_t rendered_ = 0;
};

TEST_F(ReportRendererTest, ViewerCollectsTheLinesAsWritten) {
  doc_.writeTitle("Most Points", "All Grades");
  doc_.writeHeading("Name      Pts");
  doc_.writeLine("Smith     12");
  doc_.writeLine("");
  doc_.writeSectionHeading("Wanderers 12");
  // An empty subtitle adds no line of its own: the title is followed by the one blank line that
  // ends any title block.
  doc_.writeTitle("Second", "");
  // The page and table operations belong to the file modes.
  doc_.beginLabelValueTable();
  doc_.endLabelValueTable();
  doc_.writePageFoot();
  doc_.endPage();

  EXPECT_EQ(viewerLines(),
            (std::vector<std::string>{"Most Points", "All Grades", "", "Name      Pts",
                                      "Smith     12", "", "Wanderers 12", "", "Second", ""}));
}

TEST_F(ReportRendererTest, HeadingAndLineAreCutAtTheHeadingsWords) {
  // "Name" at 1-4, blanks at 5-10, "Pts" at 11-13; the data line holds a seven-letter name
  // at 1-7 and a number at 13-14.
  const std::string heading = "Name      Pts";
  const std::string line = "Smithso     42";

  html();
  doc_.writeHeading(heading);
  doc_.writeLine(line);
  EXPECT_EQ(written(),
            crlf({kTableStart, R"(   <tr bgcolor="#B1B1B1">)", "      <td><b>Name</b></td>",
                  "      <td><b>Pts</b></td>", "   </tr>", R"(   <tr bgcolor="#B3B3B3">)",
                  "     <td>Smithso</td>", "     <td>42</td>", "   </tr>"}));

  // The second column starts at 11 and the number at 13, so its cell is cut as two blanks and 42.
  // The page trims both sides, while CSV drops trailing blanks and keeps leading ones.
  csv();
  doc_.writeHeading(heading);
  doc_.writeLine(line);
  EXPECT_EQ(written(), "Name,Pts,\r\nSmithso,  42,\r\n");
}

TEST_F(ReportRendererTest, HeadingWordsDecideTheColumns) {
  struct Case {
    std::string heading;
    // Positions counted from 1, hence the minus one where the probe is cut below.
    std::vector<int> starts;
    std::string csvRow;
  };
  // A column starts where a word follows a blank, and only blanks part words, so a comma stays
  // inside its cell and makes CSV quote it. In the second case the first column starts at 3, so
  // the first two characters of a data line belong to no cell.
  const std::vector<Case> cases = {
      {"Rank Name      Club  Pts", {1, 6, 16, 22}, "Rank,Name,Club,Pts,\r\n"},
      {"  Rank Name", {3, 8}, "Rank,Name,\r\n"},
      // A one-letter last word joins the column before it.
      {"Name   X", {1}, "Name   X,\r\n"},
      {"A B C", {1, 3}, "A,B C,\r\n"},
      {"Name  Pts  ", {1, 7}, "Name,Pts,\r\n"},
      {"Pts  ", {1}, "Pts,\r\n"},
      {"X", {1}, "X,\r\n"},
      {"Name,Club  Pts", {1, 12}, "\"Name,Club\",Pts,\r\n"},
  };
  // A line of digits shows where its cells were cut.
  const std::string probe = "123456789012345678901234567890";
  csv();
  // One document for all: each heading must clear what the one before it left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    doc_.beginTable(c.heading);
    // Taking the heading row here also leaves the next call with just the probe's row.
    EXPECT_EQ(written(), c.csvRow);
    doc_.writeLine(probe);
    std::string cells;
    // A cell runs up to the next start, and the last one to the end of the line. For starts 1, 6,
    // 16 and 22 the probe gives 12345, 6789012345, 678901 and 234567890.
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      const std::size_t from = static_cast<std::size_t>(c.starts[i] - 1);
      const std::size_t to =
          i + 1 < c.starts.size() ? static_cast<std::size_t>(c.starts[i + 1] - 1) : probe.size();
      cells += probe.substr(from, to - from) + ",";
    }
    EXPECT_EQ(written(), cells + "\r\n");
  }
}

TEST_F(ReportRendererTest, HeadingWiderThanTheColumnTableKeepsFortyStarts) {
  std::string heading;
  std::string row;
  // The heading row is made from the words themselves and keeps all 45, unlike the data row below,
  // which loses the last seven.
  for (int i = 0; i < 45; ++i) {
    heading += "ab ";
    row += "ab,";
  }
  csv();
  doc_.beginTable(heading);
  EXPECT_EQ(written(), row + "\r\n");
  // Data rows have 38 cells; the 39th start still ends the 38th.
  doc_.writeLine(heading);
  std::string cells;
  for (int i = 0; i < 38; ++i) cells += "ab,";
  EXPECT_EQ(written(), cells + "\r\n");
}

TEST_F(ReportRendererTest, ShortAndOverlongLinesAreCutByPosition) {
  // Columns start at 1, 11 and 16.
  const std::string heading = "Name      Pts  Tries";
  struct Case {
    std::string line;
    std::vector<std::string> htmlCells;
    std::string csvRow;
  };
  // Cells past the end of a line are still written, as a non-breaking space on the page and as
  // nothing in CSV. A line of blanks is a full row of empty cells, unlike an empty line. Words are
  // not respected: with starts 1, 11 and 16 the last case is cut after its 10th and 15th
  // characters.
  const std::vector<Case> cases = {
      {"Smith", {"Smith", "&nbsp;", "&nbsp;"}, "Smith,,,\r\n"},
      {"Smith     7", {"Smith", "7", "&nbsp;"}, "Smith,7,,\r\n"},
      {"     ", {"&nbsp;", "&nbsp;", "&nbsp;"}, ",,,\r\n"},
      {"  Jones   12   3", {"Jones", "12", "3"}, "  Jones,12,3,\r\n"},
      {"Smithsonian-Wood 9", {"Smithsonia", "n-Woo", "d 9"}, "Smithsonia,n-Woo,d 9,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    html();
    doc_.beginTable(heading);
    // Discards the table's opening and heading, so the next call returns the data row alone.
    written();
    doc_.writeLine(c.line);
    std::string expected = crlf({R"(   <tr bgcolor="#B3B3B3">)"});
    for (const auto& cell : c.htmlCells) expected += crlf({"     <td>" + cell + "</td>"});
    expected += crlf({"   </tr>"});
    EXPECT_EQ(written(), expected);

    csv();
    doc_.beginTable(heading);
    written();
    doc_.writeLine(c.line);
    EXPECT_EQ(written(), c.csvRow);
  }
}

TEST_F(ReportRendererTest, EmptyHeadingLeavesTheColumnsToTheGenerator) {
  const std::string line = "Ground            Home Park";
  html();
  doc_.setColumnStarts({1, 5, 9});
  doc_.beginTable("");
  EXPECT_EQ(written(), crlf({kTableStart}));
  // The blank heading cleared the columns: a line has no cells.
  doc_.writeLine(line);
  EXPECT_EQ(written(), crlf({R"(   <tr bgcolor="#B3B3B3">)", "   </tr>"}));
  doc_.beginTable("    ");
  EXPECT_EQ(written(), crlf({kTableStart}));

  // The second call replaces the first, so the line gets two cells and not a mix of both sets.
  // Column starts have to be set after beginTable, because a blank heading clears them.
  doc_.setColumnStarts({1, 5, 9});
  doc_.setColumnStarts({1, 19});
  doc_.writeLine(line);
  EXPECT_EQ(written(), crlf({R"(   <tr bgcolor="#B3B3B3">)", "     <td>Ground</td>",
                             "     <td>Home Park</td>", "   </tr>"}));

  csv();
  // In CSV a blank heading writes no row at all, so the output begins with the data line.
  doc_.beginTable("");
  doc_.setColumnStarts({1, 19});
  doc_.writeLine(line);
  EXPECT_EQ(written(), "Ground,Home Park,\r\n");
}

TEST_F(ReportRendererTest, RowColoursAlternateAndRestartWithEachTable) {
  html();
  doc_.beginTable("Name  Pts");
  doc_.writeLine("Smith  1");
  doc_.writeLine("Jones  2");
  doc_.writeLine("");  // a spacer is not a row
  doc_.writeLine("Brown  3");
  doc_.writeLine("Green  4");
  doc_.beginTable("Name  Pts");
  doc_.writeLine("White  5");
  // Columns set without a new table carry on the count.
  doc_.setColumnStarts({1, 8});
  doc_.writeLine("Black  6");

  std::vector<std::string> colours;
  // The prefix takes 15 characters and the opening quote one more, so the colour's seven
  // characters begin at index 16. Heading rows match as well, which is why each table's list
  // begins with #B1B1B1.
  for (const auto& line : splitLines(written())) {
    if (line.starts_with("   <tr bgcolor=")) colours.push_back(line.substr(16, 7));
    if (line == "&nbsp;") colours.push_back("spacer");
  }
  EXPECT_EQ(colours, (std::vector<std::string>{"#B1B1B1", "#B3B3B3", "#B2B2B2", "spacer", "#B3B3B3",
                                               "#B2B2B2", "#B1B1B1", "#B3B3B3", "#B2B2B2"}));
}

TEST_F(ReportRendererTest, HtmlPageIsWrittenWhole) {
  settings_.setHtmlBackgroundImageUrl("images/grass.jpg");
  settings_.setHtmlComment("Statistics kept by the <i>club</i>");
  settings_.setHtmlAuthorName("Jo Bloggs");
  settings_.setHtmlAuthorEmail("stats@club.example");
  // Starting the document comes after the settings, which survive it, but must come before
  // setMarkupComment, which belongs to the document and would be lost.
  html();
  // The user allowed this comment's markup on this machine.
  doc_.setMarkupComment("Statistics kept by the <i>club</i>");
  doc_.writeTitle("Most Points", "All Grades");
  doc_.writeHeading("Name      Pts");
  doc_.writeLine("Smithso     42");
  doc_.writeLine("");
  // Closes the open table and writes the foot before ending the page; writePageFoot is not called
  // here. The table itself was opened by writeHeading.
  doc_.endPage();

  EXPECT_EQ(
      written(),
      crlf(
          {"<! Produced by Ovalbook, https://www.ovalbook.org !>",
           "<html>",
           "<head>",
           R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">)",
           "<title>Most Points</title>",
           R"(<meta http-equiv="expires" content="0">)",
           R"(<STYLE TYPE="text/css">)",
           "<!--",
           "TD { font-family: Verdana; font-size:10pt }",
           "P { font-family: Verdana; font-size:10pt }",
           "//-->",
           "</style></head>",
           R"(<body BACKGROUND="images/grass.jpg" BGCOLOR="#FF0000" LINK="#00FF00" VLINK="#0000FF" )"
           R"(ALINK="#0000FF" TEXT="#111111" style="font-size: small; font-family: Verdana"><center>)",
           "<table cellpadding=7 cellspacing=3 border=0>",
           R"(   <tr bgcolor="#444444"><td align=center><b><font style="font-size:14pt" )"
           "color=#333333>Most Points</font></b></td></tr>",
           R"(   <tr bgcolor="#444444"><td align=center><b><font style="font-size:12pt" )"
           "color=#333333>All Grades</font></b></td></tr>",
           "</table>",
           kTableStart,
           R"(   <tr bgcolor="#B1B1B1">)",
           "      <td><b>Name</b></td>",
           "      <td><b>Pts</b></td>",
           "   </tr>",
           R"(   <tr bgcolor="#B3B3B3">)",
           "     <td>Smithso</td>",
           "     <td>42</td>",
           "   </tr>",
           "&nbsp;",
           "</table>",
           R"(<p><font style="font-size: 8pt" color=#222222>)",
           "Statistics kept by the <i>club</i> ",
           "Last updated 05-Mar-2004.",
           R"(Send comments to <a href="mailto:stats@club.example">Jo Bloggs</a> about this web page.)",
           "</font></p>",
           "<p>&nbsp;</p>",
           "</body>",
           "</html>"}));
}

TEST_F(ReportRendererTest, NeverWrittenSettingsAddNothingToThePage) {
  withSettings_ = false;
  html();
  doc_.writeTitle("Most Points", "");
  const std::string page = written();
  // Searched in the whole text before it is split, so a stray NUL byte from an unset text field is
  // found wherever it lands.
  EXPECT_EQ(page.find('\0'), std::string::npos);
  const auto lines = splitLines(page);
  // Thirteen lines up to the body tag, then the title table with its opening, one title row and
  // its end. The empty subtitle gets no row; a subtitle would make it 17.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[8], "TD { font-family: ; font-size:10pt }");
  EXPECT_EQ(lines[12], R"(<body BGCOLOR="#000000" LINK="#000000" VLINK="#000000" ALINK="#000000" )"
                       R"(TEXT="#000000" style="font-size: small; font-family: "><center>)");
  EXPECT_EQ(lines[13], "<table cellpadding=7 cellspacing=3 border=0>");
  EXPECT_EQ(lines[15], "</table>");
}

TEST_F(ReportRendererTest, TextSettingsCountOnlyWhenSomethingWasTyped) {
  struct Case {
    const char* what;
    std::string value;  // stored padded with blanks
    bool set;
  };
  // A value counts when it has something other than blanks and does not begin with a NUL. The s
  // suffix on the last value keeps the bytes after the NUL; a plain literal would stop there and
  // merely repeat the empty case.
  const std::vector<Case> cases = {
      {"typed", "x.jpg", true},
      {"leading blanks", "  x.jpg", true},
      {"blanks only", "   ", false},
      {"empty", "", false},
      {"first byte NUL", "\0x.jpg"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record with no colours set, which is why the foot is expected in #000000.
    HeaderRecord settings;
    settings.setHtmlBackgroundImageUrl(c.value);
    settings.setHtmlComment(c.value);
    settings.setHtmlAuthorName(c.value);
    settings.setHtmlAuthorEmail(c.value);
    settings_ = settings;
    html();
    doc_.writeTitle("T", "");
    const auto head = splitLines(written());
    ASSERT_GT(head.size(), 12u);
    // A value that counts is written as stored, leading blanks included.
    EXPECT_EQ(head[12].starts_with("<body BACKGROUND=\"" + c.value + "\" BGCOLOR="), c.set);
    EXPECT_EQ(head[12].starts_with("<body BGCOLOR="), !c.set);

    doc_.writePageFoot();
    const std::string value = c.value;
    // The title part was already taken above, so this is the foot alone. Without a value both the
    // comment line and the send line are missing, while the date line stays.
    const std::string foot =
        c.set ? crlf({"<p><font style=\"font-size: 8pt\" color=#000000>", value + " ",
                      "Last updated 05-Mar-2004.",
                      "Send comments to <a href=\"mailto:" + value + "\">" + value +
                          "</a> about this web page.",
                      "</font></p>", "<p>&nbsp;</p>"})
              : crlf({"<p><font style=\"font-size: 8pt\" color=#000000>",
                      "Last updated 05-Mar-2004.", "</font></p>", "<p>&nbsp;</p>"});
    EXPECT_EQ(written(), foot);
  }
}

TEST_F(ReportRendererTest, FootNamesTheAuthorOnlyWithBothNameAndAddress) {
  struct Case {
    std::string name;
    std::string email;
    bool sendLine;
  };
  const std::vector<Case> cases = {
      {"", "", false},
      {"Jo Bloggs", "", false},
      {"", "jo@club.example", false},
      {"Jo Bloggs", "jo@club.example", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "|" + c.email);
    html();
    // Both fields are set in each case, empty ones too, because the settings carry over from the
    // case before.
    settings_.setHtmlAuthorName(c.name);
    settings_.setHtmlAuthorEmail(c.email);
    doc_.writePageFoot();
    const bool hasSendLine = written().find("Send comments to") != std::string::npos;
    EXPECT_EQ(hasSendLine, c.sendLine);
  }
}

TEST_F(ReportRendererTest, HeaderFileIsCopiedLineByLine) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "report_header.htm";
  {
    // The inner block closes the stream, so the text is on disk before the renderer reads the
    // file. Binary mode keeps the mixed line ends as written.
    std::ofstream file(path, std::ios::binary);
    // Covers a CR LF end, a bare LF end, a blank line and a last line with no end. Each comes out
    // as a page line ended by CR LF, and the quotes and ampersand are copied unchanged, because
    // this text is markup.
    file << "<p>Club \"news\" & <b>results</b></p>\r\n<hr>\n\r\nlast line";
  }
  const auto big = std::filesystem::path(::testing::TempDir()) / "report_header_big.htm";
  // One byte over the limit, 65,537 in all. The unnamed stream closes at the end of the statement,
  // so the file is complete before it is used.
  std::ofstream(big, std::ios::binary) << std::string(64 * 1024 + 1, 'x');
  struct Case {
    const char* what;
    std::optional<std::string> allowed;  // the document's header file
    std::vector<std::string> copied;
  };
  // The device case gives endless zero bytes when read, so a renderer that tried to copy it whole
  // would not finish.
  const std::vector<Case> cases = {
      {"allowed file",
       path.string(),
       {R"(<p>Club "news" & <b>results</b></p>)", "<hr>", "", "last line"}},
      // The settings name the same file, but nobody allowed it.
      {"named by the settings only", std::nullopt, {}},
      {"missing file", (path.parent_path() / "no_such_header.htm").string(), {}},
      // Even an allowed name is copied only as an ordinary file of up to 64 KB.
      {"a device", "/dev/zero", {}},
      {"a folder", path.parent_path().string(), {}},
      {"over 64 KB", big.string(), {}},
      {"empty", "", {}},
  };
  settings_.setHtmlHeaderFile(path.string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    html();
    doc_.setHeaderFile(c.allowed);
    doc_.writeTitle("T", "");
    const auto lines = splitLines(written());
    // Stops the test before the iterator arithmetic below, which needs at least 16 lines. The
    // copied lines sit between the body tag at index 12 and the three lines of the title table;
    // with four copied lines the page has 20, and they are at 13 to 16.
    ASSERT_EQ(lines.size(), 16 + c.copied.size());
    EXPECT_TRUE(lines[12].starts_with("<body "));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.end() - 3), c.copied);
    EXPECT_EQ(lines[13 + c.copied.size()], "<table cellpadding=7 cellspacing=3 border=0>");
  }
  std::filesystem::remove(path);
  std::filesystem::remove(big);
}

TEST_F(ReportRendererTest, RecordTextCannotBreakTheMarkup) {
  settings_.setHtmlFont("Gill \"Sans\"");
  settings_.setHtmlBackgroundImageUrl("a.jpg\" onload=\"x");
  settings_.setHtmlComment("<b>Our club</b> & friends");
  settings_.setHtmlAuthorName("Smith & <Jones>");
  settings_.setHtmlAuthorEmail("a\"b@c.example");
  html();
  doc_.writeTitle("Smith & \"Sons\"", "<script>");
  doc_.writeHeading("Player    <Pts>");
  // Cells are cut from the raw text and escaped afterwards. The name takes 9 characters here but
  // 21 once escaped, so escaping first would move the second cell away from column 11.
  doc_.writeLine("<i>Al</i> \"7\"&");
  doc_.writeSectionHeading("R&D <Wanderers>");
  doc_.writePageFoot();

  const auto lines = splitLines(written());
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[4], "<title>Smith &amp; &quot;Sons&quot;</title>");
  // Inside the style sheet entities mean nothing, so the font stays as typed there.
  EXPECT_EQ(lines[8], "TD { font-family: Gill \"Sans\"; font-size:10pt }");
  // The same font sits inside a quoted attribute here, so its quotes have to become entities,
  // unlike in the style sheet above.
  EXPECT_EQ(lines[12],
            R"(<body BACKGROUND="a.jpg&quot; onload=&quot;x" BGCOLOR="#FF0000" LINK="#00FF00" )"
            R"(VLINK="#0000FF" ALINK="#0000FF" TEXT="#111111" )"
            R"(style="font-size: small; font-family: Gill &quot;Sans&quot;"><center>)");
  EXPECT_TRUE(lines[14].ends_with(">Smith &amp; &quot;Sons&quot;</font></b></td></tr>"));
  EXPECT_TRUE(lines[15].ends_with(">&lt;script&gt;</font></b></td></tr>"));
  EXPECT_EQ(lines[19], "      <td><b>Player</b></td>");
  EXPECT_EQ(lines[20], "      <td><b>&lt;Pts&gt;</b></td>");
  EXPECT_EQ(lines[23], "     <td>&lt;i&gt;Al&lt;/i&gt;</td>");
  EXPECT_EQ(lines[24], "     <td>&quot;7&quot;&amp;</td>");
  EXPECT_EQ(lines[26],
            "<table border=0 cellpadding=3><tr><td><b><font style=\"font-size:12pt\" "
            "color=#222222>R&amp;D &lt;Wanderers&gt;</font></b></td></tr></table>");
  // Nobody allowed the comment's markup: it is shown as the text it is.
  EXPECT_EQ(lines[28], "&lt;b&gt;Our club&lt;/b&gt; &amp; friends ");
  EXPECT_EQ(lines[30],
            R"(Send comments to <a href="mailto:a&quot;b@c.example">Smith &amp; &lt;Jones&gt;</a> )"
            "about this web page.");
}

// A database may come from anyone: its comment is copied into the foot as markup only when the
// user allowed exactly that text, on saved reports and site pages alike. Otherwise it is plain
// text, which leaves a comment without markup byte for byte as it was.
TEST_F(ReportRendererTest, CommentIsMarkupOnlyAsTheUserAllowedIt) {
  struct Case {
    const char* what;
    std::string comment;
    std::optional<std::string> allowed;
    std::string foot;  // the comment's line
  };
  const std::string script = "Club stats<script>alert(1)</script>";
  // The allowed text has to equal the whole comment; an earlier or different text does not count.
  // When it is shown as text, the ampersand of an existing entity is escaped again, so readers see
  // the entity as typed. Quotes are left alone, as they mean nothing outside a tag.
  const std::vector<Case> cases = {
      {"script, not allowed", script, std::nullopt,
       "Club stats&lt;script&gt;alert(1)&lt;/script&gt; "},
      {"script, allowed", script, script, script + " "},
      {"changed since it was allowed", script, "Club stats<b>",
       "Club stats&lt;script&gt;alert(1)&lt;/script&gt; "},
      {"an image that runs script", "<img src=x onerror=alert(1)>", std::nullopt,
       "&lt;img src=x onerror=alert(1)&gt; "},
      {"an entity", "R&amp;D &copy; 2024", std::nullopt, "R&amp;amp;D &amp;copy; 2024 "},
      {"no markup", R"(Kept by "Pat" of the club: javascript:alert(1) 50% off)", std::nullopt,
       R"(Kept by "Pat" of the club: javascript:alert(1) 50% off )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings_.setHtmlComment(c.comment);
    html();
    doc_.setMarkupComment(c.allowed);
    doc_.writePageFoot();
    // Index 0 is the line that opens the foot's paragraph and font.
    EXPECT_EQ(splitLines(written()).at(1), c.foot);

    ReportDocument page;
    page.setPageSettings(settings_);
    // Given a text that matches no case, so the site page can only have taken its answer from the
    // frame.
    page.setMarkupComment("ignored: a site page takes what its frame allows");
    page.writeTitle("T", "");
    page.endPage();
    SitePageFrame frame;
    frame.markupComment = c.allowed;
    const std::string site = renderSitePage(page, frame);
    // Anchored by the line end before it and the date line after it, so the comment's line must
    // match whole, with its trailing blank.
    EXPECT_NE(site.find("\r\n" + c.foot + "\r\nLast updated "), std::string::npos) << site;
  }
}

// The background image is taken only from a web address or a file name relative to the page;
// any other scheme, however it is spelt, is left out of every page.
TEST_F(ReportRendererTest, BackgroundImageOnlyFromTheWebOrBesideThePage) {
  struct Case {
    std::string address;
    std::optional<std::string> written;  // the BACKGROUND value, or left out
  };
  // A colon makes a scheme only when no slash comes before it, so images/a:b.jpg is a relative
  // name. The scheme is compared whole and without regard to case: HTTPS passes and httpx does
  // not. Blanks and control characters in front of or inside a scheme do not hide it, which
  // matters because browsers drop tabs and line ends when they read an address.
  const std::vector<Case> cases = {
      {"http://x/y.jpg", "http://x/y.jpg"},
      {"HTTPS://club.example/grass.jpg", "HTTPS://club.example/grass.jpg"},
      {"bg.jpg", "bg.jpg"},
      {"../images/bg.jpg", "../images/bg.jpg"},
      {"/images/bg.jpg", "/images/bg.jpg"},
      {"images/a:b.jpg", "images/a:b.jpg"},
      {"//cdn.example/bg.jpg", "//cdn.example/bg.jpg"},
      {"bg.jpg?size=2&v=<3>", "bg.jpg?size=2&amp;v=&lt;3&gt;"},
      // An entity is written as text, so it cannot spell out a scheme for the browser.
      {"javascript&#58;alert(1)", "javascript&amp;#58;alert(1)"},
      {"javascript:alert(1)", std::nullopt},
      {" JavaScript:alert(1)", std::nullopt},
      {"java\tscript:alert(1)", std::nullopt},
      {"\x01javascript:alert(1)", std::nullopt},
      {"jav\nascript:alert(1)", std::nullopt},
      {"data:image/png;base64,AAAA", std::nullopt},
      {"vbscript:msgbox(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"httpx://x/y.jpg", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The rule is checked on its own as well as through the page and the site stylesheet, so the
    // three cannot drift apart.
    EXPECT_EQ(isPageImageAddress(c.address), c.written.has_value());
    settings_.setHtmlBackgroundImageUrl(c.address);
    html();
    doc_.writeTitle("T", "");
    const std::string body = splitLines(written()).at(12);
    // For a refused address the expected prefix has an empty BACKGROUND, which must not appear
    // either; the next check then requires the attribute to be gone altogether.
    EXPECT_EQ(body.starts_with("<body BACKGROUND=\"" + c.written.value_or("") + "\" BGCOLOR="),
              c.written.has_value())
        << body;
    EXPECT_EQ(body.starts_with("<body BGCOLOR="), !c.written.has_value()) << body;

    // A site's pages take it from their stylesheet, by the same rule.
    EXPECT_EQ(siteStylesheet(settings_).find("url(") != std::string::npos, c.written.has_value());
  }
}

// The style sheet is no place for markup: a font setting that would end the rule or the
// style element is written with the style sheet's own escapes.
TEST_F(ReportRendererTest, FontCannotBreakOutOfTheStyleSheet) {
  settings_.setHtmlFont("x;}</style><b>");
  html();
  doc_.writeTitle("T", "");
  const auto lines = splitLines(written());
  ASSERT_GT(lines.size(), 9u);
  // The blank after each code ends the escape. Without it the b that follows \3c would be read as
  // a further hex digit, giving \3cb, a different character. The slash needs no escape once the
  // angle brackets have theirs.
  EXPECT_EQ(lines[8], R"(TD { font-family: x\3b \7d \3c /style\3e \3c b\3e ; font-size:10pt })");
  EXPECT_EQ(lines[9], R"(P { font-family: x\3b \7d \3c /style\3e \3c b\3e ; font-size:10pt })");
}

TEST_F(ReportRendererTest, CsvCellsWithSeparatorsAreQuoted) {
  struct Case {
    std::string line;
    std::string row;
  };
  // A comma, a quote, a CR or an LF makes a cell quoted; leading blanks, apostrophes and
  // ampersands do not. A quote inside is doubled, so a cell that begins with one starts with
  // three: one to open the cell and two for the quote itself. A line end within a cell counts as
  // one position when the columns are cut.
  const std::vector<Case> cases = {
      {"Smith     Smith, Jones", "Smith,\"Smith, Jones\",\r\n"},
      {"O\"Brien   Wanderers", "\"O\"\"Brien\",Wanderers,\r\n"},
      {"Smith     \"Wasps\"", "Smith,\"\"\"Wasps\"\"\",\r\n"},
      {"Ab\nc      Hawks", "\"Ab\nc\",Hawks,\r\n"},
      {"Ab\rc      Hawks", "\"Ab\rc\",Hawks,\r\n"},
      {"  Lee, J  Hawks", "\"  Lee, J\",Hawks,\r\n"},
      {"   Ng     Hawks", "   Ng,Hawks,\r\n"},
      {"O'Brien   Hawks & Co", "O'Brien,Hawks & Co,\r\n"},
  };
  csv();
  doc_.beginTable("Name      Club");
  // Drops the heading row. The table then stays open for all cases, and each call below returns
  // one row.
  written();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    doc_.writeLine(c.line);
    EXPECT_EQ(written(), c.row);
  }
}

// A spreadsheet opening the file must not take a name for a formula: a cell that begins like
// one gets an apostrophe in front, while the report's numbers and its "-" stay numbers.
TEST_F(ReportRendererTest, CsvCellsThatLookLikeFormulasStayText) {
  struct Case {
    std::string name;
    std::string cell;
  };
  // A lone minus and a plain signed number, with or without decimals or a percent sign, are left
  // as they are. An exponent or a blank inside is not a plain number, so -1e5 and +44 20 get the
  // apostrophe. It is added before quoting, so for a cell with a comma it ends up inside the
  // quotes.
  const std::vector<Case> cases = {
      {"=1+2", "'=1+2"},
      {"+44 20", "'+44 20"},
      {"-Smith", "'-Smith"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"=A1,B1", "\"'=A1,B1\""},
      {"-", "-"},
      {"-12", "-12"},
      {"+3.5", "+3.5"},
      {"-.25", "-.25"},
      {"-40%", "-40%"},
      {"-1e5", "'-1e5"},
      {"Smith", "Smith"},
  };
  csv();
  doc_.beginTable("Name      Pts");
  written();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pads the name to ten characters so the 12 falls in the second column, at position 11. The
    // minimum keeps the unsigned subtraction from wrapping round for a name longer than that.
    doc_.writeLine(c.name + std::string(10 - std::min<std::size_t>(c.name.size(), 10), ' ') + "12");
    EXPECT_EQ(written(), c.cell + ",12,\r\n");
  }
}

TEST_F(ReportRendererTest, CsvHoldsOnlyTheTableRows) {
  csv();
  doc_.writeTitle("Most Points", "All Grades");
  doc_.writeHeading("Name      Pts");
  doc_.writeLine("Smith     12");
  doc_.writeLine("");  // kept as an empty row
  doc_.writeSectionHeading("Wanderers");
  doc_.beginLabelValueTable();
  // Cut at the columns of the earlier heading: beginning a label and value table writes nothing to
  // CSV and leaves the column starts as they were.
  doc_.writeLine("Jones     7");
  doc_.endLabelValueTable();
  doc_.endPage();
  doc_.writePageFoot();
  EXPECT_EQ(written(), "Name,Pts,\r\nSmith,12,\r\n\r\nJones,7,\r\n");
}

TEST_F(ReportRendererTest, LabelValueTableLeavesItsFirstRowOpen) {
  html();
  // Writes a first row whose second cell stays open; the data rows go inside it, and
  // endLabelValueTable closes the cell and the row before the table. The two calls must therefore
  // be paired.
  doc_.beginLabelValueTable();
  // Starts at 2 because the line has a blank in front of its label: Matches begins at position 2
  // and 12 at position 15.
  doc_.setColumnStarts({2, 15});
  doc_.writeLine(" Matches      12");
  doc_.endLabelValueTable();
  EXPECT_EQ(
      written(),
      crlf({R"(<table style="font-size: x-small" border=0 width=290 cellspacing=1 cellpadding=2>)",
            "<tr><td width=80></td><td></td>", R"(   <tr bgcolor="#B3B3B3">)",
            "     <td>Matches</td>", "     <td>12</td>", "   </tr>", "   </td></tr>", "</table>"}));
}

}  // namespace
}  // namespace ovalbook
