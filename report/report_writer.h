#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/header_record.h"

namespace ovalbook {

enum class OutputMode { Viewer, Html, Csv };

inline constexpr const char* kProducerHomePage = "https://www.ovalbook.org";

// Turns one sequence of report calls into viewer lines, an HTML page or CSV rows. Heading
// lines mark the columns; data lines are cut into cells at those positions. The writer keeps
// its column starts and row counter between calls and between reports.
//
// Text that comes from records or report lines is escaped in HTML, and CSV cells that hold a
// separator, a quote or a line break are quoted, so a club called "Smith, Jones" or a name
// holding '<' survives the trip to a browser or a spreadsheet. The header file and the
// comment setting are the page author's own markup and are written as they are.
class ReportWriter {
 public:
  static constexpr int kColumnEntries = 40;
  // Data rows use only the first 38 columns; entry 39 only bounds the 38th cell.
  static constexpr int kDataColumns = 38;

  ReportWriter() = default;

  // HTML colours, font, header file and foot come from these settings at each call.
  // Without settings every setting reads as never written.
  void setSettings(const HeaderRecord* settings) { settings_ = settings; }
  // "dd/mm/yyyy" written as "Last updated" in the page foot.
  void setToday(std::string today) { today_ = std::move(today); }

  OutputMode mode() const { return mode_; }
  // Html and Csv write to the report file; Viewer appends to lines().
  void setMode(OutputMode mode, std::ostream* reportFile = nullptr);

  std::vector<std::string>& lines() { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }

  void writeTitle(std::string_view title, std::string_view subtitle);
  void writeHeading(std::string_view line);
  void beginTable(std::string_view line);
  void setColumnStarts(const std::vector<int>& positions);
  void writeLine(std::string_view line);
  void writeSectionHeading(std::string_view text);
  void beginLabelValueTable();
  void endLabelValueTable();
  // Html: closes a table started with beginTable; nothing in the other modes.
  void endTable();
  void endPage();
  void writePageFoot();

  // Entries 1 to 40 are 1-based character positions where columns begin; 0 is no column.
  const std::array<int, 41>& columnStarts() const { return columnStarts_; }
  // Data rows written since the last beginTable; chooses the row colour.
  int rowCounter() const { return rowCounter_; }

 private:
  // One whole line, CR LF ended in a file.
  void emit(std::string_view line);
  // Part of a CSV row, without a line end.
  void put(std::string_view text);
  void endRow();
  void writeCsvCell(std::string_view text);

  const HeaderRecord& settings() const;
  void writePageHead(std::string_view title);
  void copyHeaderFile();
  void writeTitleBlock(std::string_view title, std::string_view subtitle);
  void writeHeadingCell(std::string_view text);
  void writeDataCell(std::string_view line, int start, int length);

  OutputMode mode_ = OutputMode::Viewer;
  std::ostream* reportFile_ = nullptr;
  const HeaderRecord* settings_ = nullptr;
  std::string today_;
  std::vector<std::string> lines_;
  std::array<int, 41> columnStarts_{};  // entries 1 to 40; entry 0 unused
  int rowCounter_ = 0;
};

}  // namespace ovalbook
