#include "site/search_index.h"

#include <string_view>

#include "store/outside_text.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

// A text as a JSON string in UTF-8. Besides what JSON must escape, "<", ">" and "&" are
// escaped so that the index reads the same placed in a page or a script element, and the two line
// separators that older scripts take for line breaks are escaped too.
void appendString(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::string utf8 = isWellFormedUtf8(text) ? std::string(text) : utf8FromSingleByte(text);
  out += '"';
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (code < 0x20 || c == '<' || c == '>' || c == '&') {
      out += "\\u00";
      out += kDigits[code >> 4];
      out += kDigits[code & 15];
    } else if (code == 0xE2 && at + 2 < utf8.size() && utf8[at + 1] == '\x80' &&
               (utf8[at + 2] == '\xA8' || utf8[at + 2] == '\xA9')) {
      out += utf8[at + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      at += 2;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

std::string searchIndexJson(const std::vector<SearchEntry>& entries) {
  std::string out = "[";
  out.reserve(entries.size() * 96 + 2);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SearchEntry& e = entries[i];
    out += i == 0 ? "\n{\"name\":" : ",\n{\"name\":";
    appendString(out, e.name);
    out += ",\"kind\":";
    appendString(out, e.kind);
    out += ",\"page\":";
    appendString(out, e.page);
    out += ",\"detail\":";
    appendString(out, e.detail);
    out += '}';
  }
  out += "\n]\n";
  return out;
}

std::string searchIndexScript(const std::vector<SearchEntry>& entries) {
  return "window.OVALBOOK_SEARCH = " + searchIndexJson(entries) + ";\n";
}

}  // namespace ovalbook
