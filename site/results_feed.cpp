/*
 * Picks the matches that have a result, a page and a usable date, sorts them newest first, cuts
 * the list and writes it out as one XML string. latestResults settles the order and FeedWriter
 * relies on it, taking the first result's day as the feed's own date. Names and titles pass
 * through xmlText on their way into the XML, while page names go in as they are.
 */
#include "site/results_feed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "matches/calendar_date.h"
#include "reference/lookups.h"
#include "site/site_xml.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

struct FeedResult {
  int match = 0;
  CalendarDate day;
  int key = 0;  // yyyymmdd
};

bool hasResult(int result) {
  return result == static_cast<int>(MatchResult::HomeWin) ||
         result == static_cast<int>(MatchResult::AwayWin) ||
         result == static_cast<int>(MatchResult::Drawn);
}

// The newest results first; of one day, the later record first.
std::vector<FeedResult> latestResults(const Database& db, const SiteNames& names,
                                      const std::unordered_set<std::string>& pages) {
  const TableView<MatchView> matches = db.viewAll<MatchView>();
  std::vector<FeedResult> results;
  // Record numbers start at 1, so the last one is size() itself.
  for (int n = 1; n <= matches.size(); ++n) {
    const MatchView match = matches.record(n);
    if (match.isFreed() || !hasResult(match.result()) || !pages.contains(names.match(n))) continue;
    const std::optional<CalendarDate> day = calendarDateOf(match.datePlayed());
    if (!day) continue;  // a day the feed cannot give is left out of it
    // The key sorts as the date does: 9 March 2024 gives 2024 * 10000 + 3 * 100 + 9 = 20240309.
    results.push_back({n, *day, day->year * 10000 + day->month * 100 + day->day});
  }
  // The match number settles equal days, since std::sort promises no order among equals and the
  // feed's bytes could then vary.
  std::sort(results.begin(), results.end(), [](const FeedResult& a, const FeedResult& b) {
    return a.key != b.key ? a.key > b.key : a.match > b.match;
  });
  // Cut only after the sort, as the records need not stand in date order.
  if (results.size() > static_cast<std::size_t>(kFeedResults)) results.resize(kFeedResults);
  return results;
}

// A match has a day but no time, and an Atom date needs one, so midnight UTC is given:
// 2024-03-09T00:00:00Z.
std::string atomDate(const CalendarDate& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00Z", day.year, day.month, day.day);
  return text;
}

std::string settingText(const std::string& field) {
  // The text ends at the field's first NUL. Without one, find gives npos and substr takes the
  // whole field.
  return trim(field.substr(0, field.find('\0')));
}

// A UUID named by the text (RFC 9562's version 8: the bits are the program's own): two FNV-1a
// hashes of it, so the same site and match always give the same identity.
std::string nameUuid(std::string_view text) {
  // Run from two starting values, the same loop gives the two 64-bit halves of the UUID.
  auto fnv = [&](std::uint64_t hash) {
    for (char c : text) {
      // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
      // identity would differ between platforms.
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
    return hash;
  };
  std::array<std::uint64_t, 2> half{fnv(0xcbf29ce484222325ULL), fnv(0x84222325cbf29ce4ULL)};
  // These four bits print as the first digit of the third group, so 1234 there becomes 8234.
  half[0] = (half[0] & ~0xF000ULL) | 0x8000ULL;        // version 8
  // The top two bits become 10, so the fourth group begins with 8, 9, a or b.
  half[1] = (half[1] & ~(3ULL << 62)) | (2ULL << 62);  // the RFC's variant
  // The prefix takes 9 characters, the UUID 36 and the closing NUL 1, which is 46 of the 48.
  char out[48];
  std::snprintf(out, sizeof out, "urn:uuid:%08llx-%04llx-%04llx-%04llx-%012llx",
                static_cast<unsigned long long>(half[0] >> 32),
                static_cast<unsigned long long>((half[0] >> 16) & 0xFFFF),
                static_cast<unsigned long long>(half[0] & 0xFFFF),
                static_cast<unsigned long long>(half[1] >> 48),
                static_cast<unsigned long long>(half[1] & 0xFFFFFFFFFFFFULL));
  return out;
}

class FeedWriter {
 public:
  // The database and the names are held by reference and must outlive the writer; the address is
  // copied.
  FeedWriter(const Database& db, const SiteNames& names, std::string_view address)
      : db_(db), names_(names), address_(address), encoding_(db.header.textEncoding()) {
    title_ = settingText(db.header.databaseTitle());
  }

  std::string feed(const std::vector<FeedResult>& results) const {
    std::string author = settingText(db_.header.htmlAuthorName());
    // An empty author falls back to the site's title, and to a fixed word when that is empty too.
    if (author.empty()) author = title_.empty() ? "Statistics" : title_;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n";
    xml += "<title>" + text(title_.empty() ? "Results" : title_ + " results") + "</title>\n";
    xml += "<id>" + identity("feed.xml") + "</id>\n";
    // A feed with no result yet still needs a date: the day before any club played.
    xml += "<updated>" + (results.empty() ? "1800-01-01T00:00:00Z" : atomDate(results[0].day)) +
           "</updated>\n";
    xml += "<link rel=\"self\" type=\"application/atom+xml\" href=\"" + link("feed.xml") + "\"/>\n";
    xml += "<link rel=\"alternate\" type=\"text/html\" href=\"" + link(names_.home()) + "\"/>\n";
    xml += "<author><name>" + text(author) + "</name></author>\n";
    for (const FeedResult& result : results) xml += entry(result);
    return xml + "</feed>\n";
  }

 private:
  std::string entry(const FeedResult& result) const {
    const MatchRecord match = db_.readRecord<MatchRecord>(result.match);
    const std::string title = entityName(db_, kTeamName, match.homeTeam()) + " " +
                              std::to_string(match.homePoints()) + " - " +
                              std::to_string(match.awayPoints()) + " " +
                              entityName(db_, kTeamName, match.awayTeam());
    // The comma is added only after a grade, so a match without one is summed up by its date
    // alone.
    std::string summary = trimRight(entityName(db_, kGradeName, match.grade()));
    if (!summary.empty()) summary += ", ";
    summary += formatLongDate(match.datePlayed());
    const std::string page = names_.match(result.match);
    return "<entry>\n<title>" + text(title) + "</title>\n<id>" + identity(page) +
           "</id>\n<updated>" + atomDate(result.day) +
           "</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"" + link(page) +
           "\"/>\n<summary>" + text(summary) + "</summary>\n</entry>\n";
  }

  std::string text(std::string_view value) const { return xmlText(value, encoding_); }

  // The page names need no escaping; the address was checked to need none but "&".
  std::string link(std::string_view page) const {
    // Nothing is put between the two, so the address must already end in any slash it needs. With
    // an empty address this is the bare page name, a relative link.
    return xmlText(address_, TextEncoding::Utf8) + std::string(page);
  }

  std::string identity(std::string_view page) const {
    if (!address_.empty()) return link(page);
    // The newlines keep the pieces apart: prefix "ab" with title "c" is a different text from "a"
    // with "bc". Without an address, a changed prefix or title therefore changes the identities.
    return nameUuid(names_.prefix() + "\n" + title_ + "\n" + std::string(page));
  }

  const Database& db_;
  const SiteNames& names_;
  std::string address_;
  TextEncoding encoding_;
  std::string title_;
};

}  // namespace

std::string resultsFeed(const Database& db, const SiteNames& names,
                        const std::unordered_set<std::string>& pages, std::string_view address) {
  return FeedWriter(db, names, address).feed(latestResults(db, names, pages));
}

}  // namespace ovalbook
