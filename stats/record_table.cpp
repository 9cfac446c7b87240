#include "stats/record_table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/ranked_reports.h"

namespace ovalbook {

namespace {

// A name whose words must stay together on the page: its blanks made non-breaking, so that the
// page's heading finds one column in it and a narrow screen does not break it over two lines.
std::string unbrokenName(std::string_view name, TextEncoding encoding) {
  const std::string_view noBreak = encoding == TextEncoding::Utf8 ? "\xC2\xA0" : "\xA0";
  std::string out;
  for (char c : name) {
    if (c == ' ')
      out += noBreak;
    else
      out += c;
  }
  return out;
}

}  // namespace

void writeRecordHeading(ReportDocument& report, std::span<const RecordColumn> columns) {
  std::string line, pageLine;
  std::vector<int> starts;
  std::vector<std::string> names;
  starts.reserve(columns.size());
  names.reserve(columns.size());
  for (const RecordColumn& column : columns) {
    starts.push_back(static_cast<int>(line.size()) + 1);
    names.emplace_back(column.name);
    line += column.name;
    pageLine += unbrokenName(column.name, report.textEncoding());
    if (&column == &columns.back()) break;
    const int blanks = std::max(column.width - static_cast<int>(column.name.size()), 1);
    line.append(static_cast<std::size_t>(blanks), ' ');
    pageLine.append(static_cast<std::size_t>(blanks), ' ');
  }
  // The page's heading row opens its table; the columns are then set where the names begin in
  // the text line, which the CSV file's heading row and the viewer (and its copy) cut as they
  // cut every row.
  report.writeHeading(pageLine, kInHtml);
  report.setColumnStarts(std::move(starts), kInHtml | kInCsv);
  report.nameColumns(std::move(names));
  report.writeLine(line, kInViewer | kInCsv);
}

ReportCell recordCount(std::int64_t value, int width) {
  return integerCell(value, width, CellFit::Place, NumberForm::Trimmed);
}

ReportCell recordDate(std::string_view ddmmyyyy, int width) {
  if (ddmmyyyy.empty()) return emptyCell(width);
  ReportCell cell = dateCell(ddmmyyyy);
  cell.fit = CellFit::Place;
  cell.width = static_cast<std::int16_t>(width);
  return cell;
}

void writeRecordPlaces(ReportDocument& report, const TopList& list) {
  report.reserveParts(list.slots().size() + 4,
                      list.slots().empty() ? 0 : list.slots()[0].entry.cells.size() + 1);
  ReportRow row;
  int rank = 0;
  for (const TopListSlot& place : list.slots()) {
    ++rank;
    if (place.entry.empty() || place.subject <= 0) continue;
    row.cells.clear();
    row.add(rankCell(rank)).append(place.entry);
    row.records = place.entry.records;
    report.writeRow(row);
  }
}

void endRecordRow(ReportRow& row) {
  auto last = row.cells.rbegin();
  for (; last != row.cells.rend() && last->kind == CellKind::Empty; ++last) {
    last->width = 0;
    last->after = 0;
  }
  if (last == row.cells.rend()) return;
  last->after = 0;
  if (last->fit == CellFit::Place) last->fit = CellFit::Natural;
}

}  // namespace ovalbook
