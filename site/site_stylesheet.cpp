/*
 * Builds the site's single CSS text from the HTML settings of a header record. The stored colours
 * become a light scheme, in which a text or link colour that reads too poorly on its background is
 * replaced, and the dark scheme is then worked out from that light one. Both are written as custom
 * properties, from which the fixed rules after them take the theme's colours. Colours stay numbers
 * with red in the lowest byte until hex() writes them. The order of the pieces matters, as a later
 * block overrides an earlier one of equal weight.
 */
#include "site/site_stylesheet.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "report/colour_contrast.h"
#include "report/html_renderer.h"
#include "store/formatting.h"
#include "store/outside_text.h"

namespace ovalbook {

namespace {

// The dark scheme's own colours: its text reads at 13:1 on its background, and the settings'
// links are used there only where they read as well.
constexpr std::uint32_t kDarkBackground = 0x161412;  // #121416
constexpr std::uint32_t kDarkText = 0xE6E6E6;
constexpr std::uint32_t kDarkLink = 0xFFB48C;     // #8CB4FF
constexpr std::uint32_t kDarkVisited = 0xFFA2C8;  // #C8A2FF
// Red is the lowest byte here too: 0x352F2A is the CSS colour #2A2F35.
constexpr std::uint32_t kDarkHeadingRow = 0x352F2A;
constexpr std::uint32_t kDarkRow = 0x221E1B;
constexpr std::uint32_t kDarkAlternateRow = 0x2B2622;

// The mask keeps the three colour bytes and drops whatever the top byte holds, so a stored -1
// becomes 0xFFFFFF, white. The cast comes first so that a negative number is masked as plain bits.
std::uint32_t colourOf(std::int32_t stored) {
  return static_cast<std::uint32_t>(stored) & 0xFFFFFF;
}

// The least contrast of a text colour on any of these backgrounds.
double leastContrast(std::uint32_t text, std::initializer_list<std::uint32_t> backgrounds) {
  // 21:1, black on white, is the highest contrast there is, so a background can only lower it. An
  // empty list would give 21 and pass as readable.
  double least = 21;
  for (std::uint32_t back : backgrounds) least = std::min(least, contrastRatio(text, back));
  return least;
}

// The chosen text colour where it reads on every one of its backgrounds; otherwise black or
// white, whichever reads better on the worst of them.
std::uint32_t readable(std::uint32_t text, std::initializer_list<std::uint32_t> backgrounds) {
  if (leastContrast(text, backgrounds) >= kReadableContrast) return text;
  // Black wins a tie. Each candidate is judged by its own worst background, which need not be the
  // same one for both.
  return leastContrast(0x000000, backgrounds) >= leastContrast(0xFFFFFF, backgrounds) ? 0x000000
                                                                                      : 0xFFFFFF;
}

// A link colour where it reads; otherwise the text colour beside it, as links are underlined.
std::uint32_t readableLink(std::uint32_t link, std::uint32_t fallback,
                           std::initializer_list<std::uint32_t> backgrounds) {
  // The fallback is returned without a test of its own, so callers must settle it first:
  // lightScheme works out the text before the links.
  return leastContrast(link, backgrounds) >= kReadableContrast ? link : fallback;
}

// Text part way from one colour to another: quieter text that still reads.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, double share) {
  // The share must lie between 0 (all from) and 1 (all to). Outside that range a channel could
  // pass 255 and spill into the next one, or fall below 0.
  std::uint32_t out = 0;
  // One byte at a time, at shifts 0, 8 and 16, so that no channel carries into another and the top
  // byte stays 0.
  for (int shift = 0; shift < 24; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    // The cast cuts off the fraction, so the 0.5 rounds to the nearest whole: 177.5 becomes 178,
    // where a bare cast would give 177.
    out |= static_cast<std::uint32_t>(a + (b - a) * share + 0.5) << shift;
  }
  return out;
}

std::string hex(std::uint32_t colour) {
  return htmlColour(colour);
}

// A text as a quoted CSS string: a quote, a backslash, a line break or anything that could end
// the stylesheet's rule is written as the stylesheet's own escape.
std::string cssString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    // As unsigned, the bytes of a UTF-8 character are 128 or more and pass through unchanged; as a
    // signed char they could be negative and be taken for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '{' || c == '}' || c == ';' ||
        code < 32 || code == 127) {
      out += '\\';
      // A code below 16 needs one hex digit only: a line feed is written as "\a ", a double quote
      // as "\22 ".
      if (code >= 16) out += kDigits[code >> 4];
      out += kDigits[code & 15];
      // The blank ends the escape and is swallowed with it by the CSS parser. Without it a
      // following "b" would be read as one more hex digit of the code.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string settingText(const std::string& field) {
  // The text ends at its first NUL, and whatever the field holds after that is ignored. Without a
  // NUL, find gives npos and substr takes the whole field.
  return trimRight(std::string_view(field).substr(0, field.find('\0')));
}

// The custom properties of a scheme, which every rule below reads.
struct Scheme {
  // Each is still a number in the stored byte order. A text colour is only as good as the
  // backgrounds it was tested on, so a rule that puts one on another background needs that
  // background added to its test.
  std::uint32_t background, text, muted, link, visited, headingBack, headingText, tableText,
      headingRow, row, alternateRow, tableLink;
};

// The order of the steps counts: the text is settled first because the muted and link colours fall
// back to it, then the link before the visited link, and the table text before the table link.
Scheme lightScheme(const HeaderRecord& s) {
  Scheme c{};
  c.background = colourOf(s.htmlBackgroundColour());
  c.text = readable(colourOf(s.htmlNormalTextColour()), {c.background});
  // Three tenths of the way to the background, where that still reads; on a pair with little
  // contrast to spare the muted text is simply the text colour.
  c.muted = leastContrast(blend(c.text, c.background, 0.3), {c.background}) >= kReadableContrast
                ? blend(c.text, c.background, 0.3)
                : c.text;
  c.link = readableLink(colourOf(s.htmlLinkColour()), c.text, {c.background});
  // Falls back to the settled link colour, not to the text, so an unreadable visited colour looks
  // like an unvisited link.
  c.visited = readableLink(colourOf(s.htmlSelectedLinkColour()), c.link, {c.background});
  c.headingBack = colourOf(s.htmlHeadingBackColour());
  // Tested on the heading band alone, as the site header is the one place that shows this pair.
  c.headingText = readable(colourOf(s.htmlHeadingTextColour()), {c.headingBack});
  c.headingRow = colourOf(s.htmlTableBack1Colour());
  c.row = colourOf(s.htmlTableBack3Colour());
  c.alternateRow = colourOf(s.htmlTableBack2Colour());
  // One colour serves the column headings and both kinds of row, so it has to pass on all three
  // backgrounds.
  c.tableText = readable(colourOf(s.htmlTableTextColour()), {c.headingRow, c.row, c.alternateRow});
  // The same link setting as above, tested again because the rows may differ from the page: a link
  // that reads on the page can still give way to the table text here.
  c.tableLink = readableLink(colourOf(s.htmlLinkColour()), c.tableText, {c.row, c.alternateRow});
  return c;
}

// Starts from the settled light scheme rather than the settings, so a link that fell back to black
// there fails the test on the dark backgrounds and becomes kDarkLink.
Scheme darkScheme(const Scheme& light) {
  Scheme c{};
  c.background = kDarkBackground;
  c.text = kDarkText;
  // A quarter of the way to the background. The lowest byte goes from 230 towards 18: 230 - 53 =
  // 177, or 0xB1. Both ends are fixed, so no contrast test is needed at run time.
  c.muted = blend(kDarkText, kDarkBackground, 0.25);
  // Tested on the rows as well as the page, because tableLink below reuses the result.
  c.link = readableLink(light.link, kDarkLink, {kDarkBackground, kDarkRow, kDarkAlternateRow});
  // The page background is enough here: the rules give visited links inside tables the table link
  // colour.
  c.visited = readableLink(light.visited, kDarkVisited, {kDarkBackground});
  // The club's heading colours stay: they read on each other already.
  c.headingBack = light.headingBack;
  c.headingText = light.headingText;
  c.headingRow = kDarkHeadingRow;
  c.row = kDarkRow;
  c.alternateRow = kDarkAlternateRow;
  c.tableText = kDarkText;
  c.tableLink = c.link;
  return c;
}

// The names must match those the rules read with var() and those the print rules set again. Each
// line starts with exactly two spaces before "--", which siteStylesheet searches for when it
// indents the dark block. The focus colour and the font are not part of a scheme and are added
// there.
std::string properties(const Scheme& c) {
  return "  --bg: " + hex(c.background) + ";\n  --text: " + hex(c.text) +
         ";\n  --muted: " + hex(c.muted) + ";\n  --link: " + hex(c.link) +
         ";\n  --visited: " + hex(c.visited) + ";\n  --head-bg: " + hex(c.headingBack) +
         ";\n  --head-text: " + hex(c.headingText) + ";\n  --table-text: " + hex(c.tableText) +
         ";\n  --th-bg: " + hex(c.headingRow) + ";\n  --row: " + hex(c.row) +
         ";\n  --row-alt: " + hex(c.alternateRow) + ";\n  --table-link: " + hex(c.tableLink) +
         ";\n";
}

// Everything that does not depend on the settings. Tables scroll inside their own box, so a
// narrow screen never scrolls the page sideways; the first column stays in view as they do.
constexpr std::string_view kRules = R"(*, *::before, *::after { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0;
  background-color: var(--bg);
  color: var(--text);
  font-family: var(--font);
  font-size: 1rem;
  line-height: 1.5;
  overflow-wrap: break-word;
}
a { color: var(--link); }
a:visited { color: var(--visited); }
:focus-visible { outline: 3px solid var(--focus); outline-offset: 2px; }
.skip {
  position: absolute;
  left: 0.5rem;
  top: -4rem;
  z-index: 20;
  padding: 0.5rem 1rem;
  background: var(--bg);
  color: var(--link);
}
.skip:focus { top: 0.5rem; }
.site-header {
  display: flex;
  flex-wrap: wrap;
  align-items: center;
  justify-content: space-between;
  gap: 0.5rem 1rem;
  padding: 0.75rem max(1rem, calc((100% - 70rem) / 2));
  background-color: var(--head-bg);
  color: var(--head-text);
}
.site-title { margin: 0; font-size: 1.25rem; font-weight: bold; }
.site-header a, .site-header a:visited { color: var(--head-text); }
.search { position: relative; flex: 1 1 16rem; max-width: 24rem; }
.search label { display: block; font-size: 0.875rem; }
.search input {
  width: 100%;
  padding: 0.4rem 0.5rem;
  font: inherit;
  color: var(--text);
  background: var(--bg);
  border: 1px solid var(--text);
  border-radius: 0.25rem;
}
.search-results {
  position: absolute;
  z-index: 10;
  left: 0;
  right: 0;
  margin: 0.25rem 0 0;
  padding: 0;
  list-style: none;
  max-height: 70vh;
  overflow-y: auto;
  background: var(--bg);
  color: var(--text);
  border: 1px solid var(--text);
  border-radius: 0.25rem;
}
.search-results li { padding: 0.4rem 0.6rem; border-bottom: 1px solid var(--row-alt); }
.search-results a { display: block; color: var(--link); }
.search-results span { display: block; font-size: 0.875rem; color: var(--muted); }
.site-nav, .breadcrumbs, main, .site-footer {
  max-width: 72rem;
  margin: 0 auto;
  padding: 0 1rem;
}
.site-nav { padding-top: 0.75rem; }
.site-nav p, .site-nav ul, .breadcrumbs p, .breadcrumbs ol { margin: 0; }
.site-nav ul, .breadcrumbs ol, nav.seasons ul {
  display: flex;
  flex-wrap: wrap;
  gap: 0.25rem 1rem;
  padding: 0;
  list-style: none;
}
.breadcrumbs { font-size: 0.875rem; color: var(--muted); padding-top: 0.5rem; }
h1 { font-size: 1.75rem; line-height: 1.2; margin: 1rem 0 0.25rem; }
h2 { font-size: 1.3rem; line-height: 1.25; margin: 1.5rem 0 0.5rem; }
.subtitle, .muted { color: var(--muted); }
.subtitle { margin: 0 0 1rem; }
img, svg { max-width: 100%; height: auto; }
.table-wrap {
  width: fit-content;
  max-width: 100%;
  overflow-x: auto;
  margin: 0 0 1.25rem;
  border: 1px solid var(--th-bg);
  border-radius: 0.25rem;
}
table.data, table.pairs {
  border-collapse: separate;
  border-spacing: 0;
  font-size: 0.9375rem;
  color: var(--table-text);
  background: var(--row);
}
caption { padding: 0.35rem 0.6rem; text-align: left; font-weight: bold; }
table.data th, table.data td, table.pairs th, table.pairs td {
  padding: 0.35rem 0.6rem;
  text-align: left;
  vertical-align: top;
  white-space: nowrap;
}
table.data thead th {
  position: sticky;
  top: 0;
  background: var(--th-bg);
  font-weight: bold;
  border-bottom: 2px solid var(--table-text);
}
table.data tbody tr > *, table.pairs tbody tr > * { background: var(--row); }
table.data tbody tr:nth-child(even) > *, table.pairs tbody tr:nth-child(even) > * {
  background: var(--row-alt);
}
table.data tr > :first-child { position: sticky; left: 0; z-index: 1; }
table.data thead tr > :first-child { z-index: 2; }
tbody + tbody tr:first-child > * { border-top: 0.75rem solid var(--bg); }
table.pairs th { font-weight: bold; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
table.data th.num, table.data td.num { text-align: right; }
th.num button.sort { flex-direction: row-reverse; }
table a, table a:visited { color: var(--table-link); }
th button.sort {
  display: inline-flex;
  gap: 0.25rem;
  align-items: center;
  padding: 0;
  border: 0;
  background: none;
  color: inherit;
  font: inherit;
  text-align: inherit;
  cursor: pointer;
}
th button.sort::after { content: "\2195"; opacity: 0.6; }
th[aria-sort="ascending"] button.sort::after { content: "\25B2"; opacity: 1; }
th[aria-sort="descending"] button.sort::after { content: "\25BC"; opacity: 1; }
.cards {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(min(100%, 18rem), 1fr));
  gap: 1rem;
  margin: 1rem 0;
}
.card {
  min-width: 0;
  padding: 0.75rem 1rem;
  border: 1px solid var(--th-bg);
  border-radius: 0.25rem;
}
.card h2 { margin-top: 0; font-size: 1.1rem; }
/* The results and fixtures read across: a row of their own. */
.card.wide { grid-column: 1 / -1; }
.card table.data th, .card table.data td { padding-left: 0.45rem; padding-right: 0.45rem; }
.score { font-weight: bold; font-variant-numeric: tabular-nums; white-space: nowrap; }
.form { display: inline-flex; gap: 0.2rem; font-weight: bold; }
.result-win, .result-loss, .result-draw {
  display: inline-block;
  min-width: 1.5em;
  padding: 0 0.3em;
  border-radius: 0.2rem;
  text-align: center;
  color: #FFFFFF;
}
.result-win { background: #1A7F37; }
.result-loss { background: #B3261E; }
.result-draw { background: #5F6368; }
.chart { margin: 1rem 0; max-width: 48rem; }
.chart figcaption { font-weight: bold; margin-bottom: 0.25rem; }
.site-footer { margin-top: 2rem; padding-bottom: 2rem; font-size: 0.875rem; color: var(--muted); }
.site-footer a { color: var(--link); }
@media (max-width: 40rem) {
  h1 { font-size: 1.4rem; }
  table.data th, table.data td, table.pairs th, table.pairs td { padding: 0.3rem 0.45rem; }
}
)";

// Sets the scheme's properties again instead of restating each rule. The selectors weigh the same
// as those they override, and a media query adds no weight, so this block works only when it comes
// last.
constexpr std::string_view kPrintRules = R"(@media print {
  :root {
    --bg: #FFFFFF; --text: #000000; --muted: #333333; --link: #000000; --visited: #000000;
    --head-bg: #FFFFFF; --head-text: #000000; --table-text: #000000; --th-bg: #DDDDDD;
    --row: #FFFFFF; --row-alt: #F2F2F2; --table-link: #000000;
  }
  body { background-image: none; font-size: 10pt; }
  .skip, .search, .site-nav, .breadcrumbs { display: none; }
  .site-header { padding: 0; }
  .table-wrap { overflow: visible; border: 0; }
  table.data tr > :first-child, table.data thead th { position: static; }
  thead { display: table-header-group; }
  tr, .card, .chart { break-inside: avoid; }
  a { text-decoration: none; }
  th button.sort::after { content: none; }
}
)";

}  // namespace

// Joins the pieces in the order the cascade needs: light properties, background image, dark
// overrides, common rules, print rules.
std::string siteStylesheet(const HeaderRecord& settings) {
  const Scheme light = lightScheme(settings);
  const Scheme dark = darkScheme(light);
  // Converted to UTF-8, as that is the encoding the stylesheet declares in its first line.
  const std::string font =
      utf8FromStored(settingText(settings.htmlFont()), settings.textEncoding());
  // A browser heeds @charset only as the very first bytes of the file, so nothing may be put
  // before it.
  std::string css =
      "@charset \"UTF-8\";\n/* Ovalbook site stylesheet, themed by the database's HTML settings. "
      "*/\n";
  css += ":root {\n  color-scheme: light dark;\n" + properties(light);
  // 0xD07000 is the blue #0070D0. It gives way to black or white where the outline would not stand
  // out from the page background.
  css += "  --focus: " + hex(readable(0xD07000, {light.background})) + ";\n";
  // An empty font setting leaves the system fonts alone; otherwise the chosen font goes in front,
  // and they serve readers who do not have it.
  css += "  --font: " + (font.empty() ? std::string() : cssString(font) + ", ") +
         "system-ui, -apple-system, \"Segoe UI\", Roboto, Helvetica, Arial, sans-serif;\n}\n";
  const std::string image = settingText(settings.htmlBackgroundImageUrl());
  if (!image.empty() && isPageImageAddress(image))
    css += "body { background-image: url(" + cssString(image) + "); }\n";
  css += "@media (prefers-color-scheme: dark) {\n  :root {\n";
  // The loop inserts two spaces and then steps on by 4, past all four now in front of "--". A step
  // of 2 would find the same property again and never end.
  std::string darkProperties = properties(dark);
  // Indented one step more inside the media block.
  for (std::size_t at = 0; (at = darkProperties.find("  --", at)) != std::string::npos; at += 4)
    darkProperties.insert(at, "  ");
  // The focus colour is written as CSS text, so red comes first here. The image is switched off
  // because it would otherwise lie under the dark scheme's light text.
  css += darkProperties + "    --focus: #FFB000;\n  }\n  body { background-image: none; }\n}\n";
  // The body rule in here sets background-color, not the background shorthand, which would reset
  // the image chosen above.
  css += kRules;
  css += kPrintRules;
  return css;
}

}  // namespace ovalbook
