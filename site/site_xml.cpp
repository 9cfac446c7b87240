/*
 * Prepares database text and the site's address for the XML files. Text is brought to UTF-8,
 * decoded character by character and escaped, so that odd bytes cannot spoil the document. The
 * address is taken from the home page setting only after its form and its page name have been
 * checked; otherwise it is empty.
 */
#include "site/site_xml.h"

#include <cctype>

#include "store/formatting.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0 allows;
// surrogates, 0xFFFE and 0xFFFF are ruled out too.
bool allowedInXml(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

void appendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&apos;";
      return;
    default:
      // A blank, not nothing, so that the words on either side stay apart.
      appendUtf8(out, allowedInXml(c) ? c : U' ');
  }
}

// An http or https address, with a host, and nothing a URL may not hold unescaped.
bool isWebAddress(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("https://")) {
    rest = text.substr(8);
  } else if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else {
    return false;
  }
  // Refuses a bare scheme, and a third slash where the host should start.
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  }
  return true;
}

// The page's name as typed into the address, in whatever case (the names are lower case).
bool sameLetters(std::string_view typed, std::string_view name) {
  // Equal lengths also keep name[i] in range below.
  if (typed.size() != name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(typed[i])) != name[i]) return false;
  return true;
}

}  // namespace

std::string xmlText(std::string_view text, TextEncoding encoding) {
  std::string out;
  out.reserve(text.size());
  if (encoding == TextEncoding::Windows1252) {
    const std::string utf8 = utf8FromSingleByte(text);
    // Calls itself once with UTF-8 text, so the loop below does the escaping for both encodings.
    return xmlText(utf8, TextEncoding::Utf8);
  }
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = utf8CharacterAt(text, at);
    if (!decoded) {
      appendUtf8(out, kReplacement);
      // Moves on one byte only, so good characters right after a bad byte are kept: "A", 0xFF, "B"
      // gives three characters.
      ++at;
      continue;
    }
    appendEscaped(out, decoded->first);
    at += decoded->second;
  }
  return out;
}

std::string siteAddress(const HeaderRecord& settings, std::string_view homePage) {
  std::string address = settings.htmlHomePageUrl();
  address = trim(address.substr(0, address.find('\0')));
  if (!isWebAddress(address) || homePage.empty()) return "";
  // A query or fragment may itself hold a "/", so it is cut off before the last one is looked for.
  // Without either, end is npos and the whole address is kept.
  const std::size_t end = address.find_first_of("?#");
  const std::string_view path = std::string_view(address).substr(0, end);
  const std::size_t slash = path.rfind('/');
  if (!sameLetters(path.substr(slash + 1), homePage)) return "";
  // Past "https://" (a "/" there would end the host, so the folder has one).
  if (slash < path.find("//") + 2) return "";
  // Keeps the slash, so a page name can be appended directly: ".../site/HBRHome.htm?x=1" gives
  // ".../site/".
  return std::string(path.substr(0, slash + 1));
}

}  // namespace ovalbook
