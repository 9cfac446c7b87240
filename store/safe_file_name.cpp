#include "store/safe_file_name.h"

namespace ovalbook {

namespace {

// Well below the 255 bytes of common file systems, with room for an extension and for the
// several bytes one stored character may take once converted for the file system.
constexpr std::size_t kLongestName = 80;

bool unsafe(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool trimmedAtEnds(char c) {
  return c == ' ' || c == '.';
}

}  // namespace

std::string safeFileName(std::string_view title) {
  std::string name;
  for (char c : title) {
    const char shown = unsafe(static_cast<unsigned char>(c)) ? ' ' : c;
    if (shown == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += shown;
  }
  if (name.size() > kLongestName) name.resize(kLongestName);
  std::size_t first = 0;
  while (first < name.size() && trimmedAtEnds(name[first])) ++first;
  std::size_t end = name.size();
  while (end > first && trimmedAtEnds(name[end - 1])) --end;
  return name.substr(first, end - first);
}

}  // namespace ovalbook
