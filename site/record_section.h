#pragma once

#include <vector>

#include "report/report_document.h"
#include "site/document_copy.h"

namespace ovalbook {

// A report over every player, run once, from which each player's page takes its heading and his
// own row: a site of thousands of players runs the report once, not once a player.
class RecordSection {
 public:
  explicit RecordSection(ReportDocument report);

  bool hasRow(int player) const;
  // The report's title as a section heading, its heading and the player's row, into the page.
  // Nothing when the report has no row for him.
  void appendTo(ReportDocument& page, int player, const DocumentEdit& edit = {}) const;

 private:
  ReportDocument report_;
  std::vector<std::size_t> frame_;  // the parts before the first row: title, heading, columns
  std::vector<int> rowOfPlayer_;    // part index by player number, -1 for none
};

}  // namespace ovalbook
