#pragma once

#include <string>
#include <vector>

namespace ovalbook::testing {

// The opening of every saved report page in a new database's HTML settings, through the title
// block: the page head, the body line and the title and subtitle. The renderer's own tests
// check each of these lines against other settings.
inline std::vector<std::string> defaultPageOpening(const std::string& title,
                                                   const std::string& subtitle) {
  return {
      "<! Produced by Ovalbook, https://www.ovalbook.org !>",
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
      "<title>" + title + "</title>",
      "<meta http-equiv=\"expires\" content=\"0\">",
      "<STYLE TYPE=\"text/css\">",
      "<!--",
      "TD { font-family: Arial; font-size:10pt }",
      "P { font-family: Arial; font-size:10pt }",
      "//-->",
      "</style></head>",
      "<body BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\" VLINK=\"#C000C0\" ALINK=\"#C000C0\" "
      "TEXT=\"#000000\" style=\"font-size: small; font-family: Arial\"><center>",
      "<table cellpadding=7 cellspacing=3 border=0>",
      "   <tr bgcolor=\"#EE8801\"><td align=center><b><font style=\"font-size:14pt\" "
      "color=#000000>" +
          title + "</font></b></td></tr>",
      "   <tr bgcolor=\"#EE8801\"><td align=center><b><font style=\"font-size:12pt\" "
      "color=#000000>" +
          subtitle + "</font></b></td></tr>",
      "</table>",
  };
}

// The end of every saved statistics page in a new database's HTML settings: the last table
// closed and the foot, dated "dd-Mon-yyyy".
inline std::vector<std::string> defaultPageEnd(const std::string& longDate) {
  return {
      "</table>",
      "<p><font style=\"font-size: 8pt\" color=#000000>",
      "Last updated " + longDate + ".",
      "</font></p>",
      "<p>&nbsp;</p>",
      "</body>",
      "</html>",
  };
}

// Lines as a file holds them, each ended by CR LF.
inline std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string defaultPageOpeningText(const std::string& title, const std::string& subtitle) {
  return crlfText(defaultPageOpening(title, subtitle));
}
inline std::string defaultPageEndText(const std::string& longDate) {
  return crlfText(defaultPageEnd(longDate));
}

}  // namespace ovalbook::testing
