#include "exchange/name_lookup.h"

#include <algorithm>
#include <array>

#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// The edits that make one key into the other, a letter swapped with its neighbour counting once.
std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

template <typename Record>
NameLookup namesOf(const Database& db, std::string (Record::*name)() const) {
  NameLookup lookup;
  const TextEncoding encoding = db.header.textEncoding();
  const std::vector<Record> records = db.readAll<Record>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string stored = trimRight((records[i].*name)());
    if (stored.empty() || isFreedName(stored)) continue;
    lookup.add(utf8FromStored(stored, encoding), static_cast<int>(i) + 1);
  }
  return lookup;
}

// Lower case of the letters of Windows-1252's Latin-1 part written in UTF-8 (À to Þ, but ×).
template <typename Text>
void appendLowerLatin1(Text& key, unsigned char lead, unsigned char trail) {
  const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
  const unsigned lower = code >= 0xC0 && code <= 0xDE && code != 0xD7 ? code + 0x20 : code;
  key += static_cast<char>(0xC0 | (lower >> 6));
  key += static_cast<char>(0x80 | (lower & 0x3F));
}

// The key of a name onto key: blanks around it left out, letters in lower case.
template <typename Text>
void appendKey(Text& key, std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < name.size()) {
      appendLowerLatin1(key, c, static_cast<unsigned char>(name[++i]));
    } else {
      key += static_cast<char>(c);
    }
  }
}

// A key of a short name kept on the stack; a longer one is made as a text.
class KeyBuffer {
 public:
  KeyBuffer& operator+=(char c) {
    if (size_ < text_.size()) text_[size_] = c;
    ++size_;
    return *this;
  }
  bool fits() const { return size_ <= text_.size(); }
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 64> text_;
  std::size_t size_ = 0;
};

}  // namespace

std::string NameLookup::keyOf(std::string_view utf8Name) {
  std::string key;
  appendKey(key, utf8Name);
  return key;
}

void NameLookup::add(std::string_view utf8Name, int number) {
  if (numbers_.emplace(keyOf(utf8Name), number).second) names_.emplace_back(utf8Name);
}

int NameLookup::find(std::string_view utf8Name) const {
  KeyBuffer key;
  appendKey(key, utf8Name);
  const auto it = key.fits() ? numbers_.find(key.view()) : numbers_.find(keyOf(utf8Name));
  return it == numbers_.end() ? 0 : it->second;
}

std::string NameLookup::closest(std::string_view utf8Name) const {
  const std::string key = keyOf(utf8Name);
  // A short name needs to be nearly right to be taken for another: one edit in four letters.
  const std::size_t allowed = std::max<std::size_t>(1, key.size() / 4);
  std::size_t best = allowed + 1;
  std::string found;
  for (const std::string& name : names_) {
    const std::string other = keyOf(name);
    const std::size_t gap =
        other.size() > key.size() ? other.size() - key.size() : key.size() - other.size();
    if (gap >= best) continue;
    const std::size_t distance = editDistance(key, other);
    if (distance < best) {
      best = distance;
      found = name;
    }
  }
  return found;
}

NameLookup clubNames(const Database& db) {
  return namesOf<ClubRecord>(db, &ClubRecord::name);
}
NameLookup gradeNames(const Database& db) {
  return namesOf<GradeRecord>(db, &GradeRecord::name);
}
NameLookup groundNames(const Database& db) {
  return namesOf<GroundRecord>(db, &GroundRecord::name);
}
NameLookup teamNames(const Database& db) {
  return namesOf<TeamRecord>(db, &TeamRecord::name);
}
NameLookup playerReportNames(const Database& db) {
  return namesOf<PlayerRecord>(db, &PlayerRecord::reportName);
}

}  // namespace ovalbook
