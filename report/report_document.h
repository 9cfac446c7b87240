#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_cell.h"
#include "store/header_record.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The ways a report goes out: the viewer's lines (also the text file), a CSV file, an HTML page,
// and the report's table as data (JSON).
enum class OutputMode { Viewer, Html, Csv, Json };

// The renderings a part of a report appears in, as a set of bits.
using Renderings = std::uint8_t;
inline constexpr Renderings kInViewer = 1;
inline constexpr Renderings kInHtml = 2;
inline constexpr Renderings kInCsv = 4;
inline constexpr Renderings kInJson = 8;
inline constexpr Renderings kEverywhere = kInViewer | kInHtml | kInCsv | kInJson;

constexpr Renderings renderingOf(OutputMode mode) {
  switch (mode) {
    case OutputMode::Viewer:
      return kInViewer;
    case OutputMode::Html:
      return kInHtml;
    case OutputMode::Csv:
      return kInCsv;
    case OutputMode::Json:
      return kInJson;
  }
  return 0;
}

// A report as data: what a report run wrote, in order, and the page settings and date its
// HTML page is dressed with. A run fills it once; the renderers (report_renderer.h) turn the
// same document into viewer lines, CSV or HTML as often as asked, so one run serves every save.
//
// Each part says which renderings show it. Most parts appear in every one and each renderer
// gives them its own form (a heading is a line in the viewer and a row of column headings in a
// file); a few exist for one rendering only, such as the blank lines that space out the viewer
// or the table a page needs around label-and-value lines.
class ReportDocument {
 public:
  enum class PartKind {
    Title,                 // text and subtitle: the page head and title block of HTML
    Heading,               // a column heading: a viewer line, or a table's heading row
    TableStart,            // a table whose heading row sets the columns (none when blank)
    ColumnStarts,          // columns set by the report itself, 1-based character positions
    Line,                  // a line of text, cut into cells at the columns in files
    Row,                   // a row of the table as cells (cells())
    ColumnNames,           // the columns' names where no heading names them (columnNames())
    SectionHeading,        // a heading inside the report
    LabelValueTableStart,  // HTML's table for label and value lines
    LabelValueTableEnd,
    TableEnd,
    PageEnd,  // closes the page: the last table, the foot and the document
    PageFoot,
  };

  // Where a text of a part lies in the document's text.
  struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool operator==(const TextSpan&) const = default;
  };

  // The texts of a part are read through text(), subtitle() and columnStarts(): they are kept
  // in one run of text for the whole document, so a report of tens of thousands of lines holds
  // neither a string nor an allocation a line.
  struct Part {
    PartKind kind;
    Renderings renderings = kEverywhere;
    RecordNumbers records{};  // the records a row stands for
    TextSpan text{};
    TextSpan subtitle{};
    int columnSet = -1;           // the part's column starts, an index into the document's sets
    std::uint32_t firstCell = 0;  // a row's cells in the document's cells
    std::uint32_t cellCount = 0;
    bool operator==(const Part&) const = default;
  };

  std::string_view text(const Part& part) const { return textAt(part.text); }
  std::string_view subtitle(const Part& part) const { return textAt(part.subtitle); }
  // Empty for a part without columns.
  const std::vector<int>& columnStarts(const Part& part) const;
  // A row's cells; none for any other part.
  std::span<const ReportCell> cells(const Part& part) const {
    return std::span<const ReportCell>(cells_).subspan(part.firstCell, part.cellCount);
  }
  // A row as the fixed-width text line the viewer shows, in the document's encoding; a line's
  // own text for any other part.
  std::string lineText(const Part& part) const;
  // The names a ColumnNames part gives the columns.
  const std::vector<std::string>& columnNames(const Part& part) const;

  // The database's HTML settings dress the page: colours, font, header file, foot. A document
  // without them renders as with settings never written.
  // The settings are the database's header, which also says how the database's texts are
  // encoded: the document's texts are in that encoding from then on.
  void setPageSettings(const HeaderRecord& settings) {
    pageSettings_ = settings;
    encoding_ = settings.textEncoding();
  }
  const std::optional<HeaderRecord>& pageSettings() const { return pageSettings_; }
  // How the texts the report copies from the database are encoded: the text file and the CSV
  // file keep that encoding and the pages declare it; data outputs are UTF-8 whatever it is.
  void setTextEncoding(TextEncoding encoding) { encoding_ = encoding; }
  TextEncoding textEncoding() const { return encoding_; }
  // The report type number the document is a report of, where it is one of the statistics
  // window's types.
  void setReportType(int type) { reportType_ = type; }
  std::optional<int> reportType() const { return reportType_; }
  // "dd/mm/yyyy", written as "Last updated" in the page foot.
  void setToday(std::string today) { today_ = std::move(today); }
  const std::string& today() const { return today_; }
  // The header file the page copies below its head: one the user allowed on this machine or
  // named on the command line. The file the settings name is never copied on their word alone,
  // as a database may come from anywhere.
  void setHeaderFile(std::optional<std::string> path) { headerFile_ = std::move(path); }
  const std::optional<std::string>& headerFile() const { return headerFile_; }
  // The comment text the page foot may copy as HTML, as the user allowed it on this machine.
  // Any other comment the settings hold is written as plain text.
  void setMarkupComment(std::optional<std::string> comment) { markupComment_ = std::move(comment); }
  const std::optional<std::string>& markupComment() const { return markupComment_; }

  void writeTitle(std::string_view title, std::string_view subtitle,
                  Renderings renderings = kEverywhere);
  void writeHeading(std::string_view line, Renderings renderings = kEverywhere);
  void beginTable(std::string_view line, Renderings renderings = kEverywhere);
  void setColumnStarts(std::vector<int> positions, Renderings renderings = kEverywhere);
  void writeLine(std::string_view line, Renderings renderings = kEverywhere);
  // A row of the table. A row that stands for records carries their numbers, so a published
  // page can link it to the record's own page and data outputs can name the records.
  void writeRow(const ReportRow& row, Renderings renderings = kEverywhere);
  // The names of the columns a report sets itself (setColumnStarts), which data outputs key
  // the cells by. No other rendering shows them.
  void nameColumns(std::vector<std::string> names);
  void writeSectionHeading(std::string_view text, Renderings renderings = kEverywhere);
  void beginLabelValueTable(Renderings renderings = kEverywhere);
  void endLabelValueTable(Renderings renderings = kEverywhere);
  void endTable(Renderings renderings = kEverywhere);
  void endPage(Renderings renderings = kEverywhere);
  void writePageFoot(Renderings renderings = kEverywhere);

  // Room for this many more parts of about this many cells each: a ranked list of tens of
  // thousands of rows is written without moving what was written before it again and again.
  void reserveParts(std::size_t more, std::size_t cellsEach = 0);

  const std::vector<Part>& parts() const { return parts_; }
  bool empty() const { return parts_.empty(); }
  bool operator==(const ReportDocument&) const = default;

 private:
  Part& add(PartKind kind, Renderings renderings, std::string_view text = {},
            std::string_view subtitle = {});
  TextSpan keep(std::string_view text);
  std::string_view textAt(TextSpan span) const {
    return std::string_view(texts_).substr(span.offset, span.length);
  }

  std::vector<Part> parts_;
  std::string texts_;  // every part's text and subtitle, one after another
  std::vector<std::vector<int>> columnSets_;
  std::vector<ReportCell> cells_;  // every row's cells, one row after another
  std::vector<std::vector<std::string>> columnNameSets_;
  TextEncoding encoding_ = TextEncoding::Windows1252;
  std::optional<int> reportType_;
  std::optional<HeaderRecord> pageSettings_;
  std::string today_;
  std::optional<std::string> headerFile_;
  std::optional<std::string> markupComment_;
};

}  // namespace ovalbook
