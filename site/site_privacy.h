#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"
#include "store/database.h"

namespace ovalbook {

// What the site keeps to itself. A player who asked to be left off the web site has no page,
// is no search result and is called "Player" wherever a list, a result or a line-up names him;
// a date of birth is published only when the site's "Show dates of birth" option is on, and
// the youngest players' list shows ages in whole years.
class SitePrivacy {
 public:
  static constexpr const char* kUnnamed = "Player";

  SitePrivacy(const Database& db, bool showDatesOfBirth);

  bool leftOff(int player) const;
  bool showsDatesOfBirth() const { return showDatesOfBirth_; }
  // The name as the site shows it: kUnnamed for a player left off.
  std::string shownName(int player, std::string name) const;
  // A report as the site publishes it: each row standing for a player left off names him
  // kUnnamed and links nowhere, and any cell or line reading one of his names reads kUnnamed;
  // without dates of birth, the record's "Born" line goes and the youngest players' list gives
  // ages in whole years in place of the date and the age in months.
  ReportDocument published(const ReportDocument& report, const std::string& today) const;
  // The same edits, for a report copied into another page.
  bool publishRow(ReportRow& row, bool youngestList, const std::string& today) const;
  std::string publishText(std::string_view text, bool youngestList) const;

 private:
  std::vector<bool> leftOff_;       // by player number
  std::vector<std::string> names_;  // the texts that name a player left off, longest first
  bool showDatesOfBirth_ = false;
};

}  // namespace ovalbook
