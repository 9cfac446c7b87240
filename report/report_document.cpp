/*
 * Records a report as a list of parts in the order of the calls, to be read back by whatever
 * renders it. Each write call appends one part through add, marked with its kind and the
 * renderings it is meant for. Text, cells, column starts and column names go into shared stores,
 * and the part keeps only positions in them. Those positions stay right while the stores grow, as
 * long as nothing is removed or reordered.
 */
#include "report/report_document.h"

#include <utility>

#include "report/text_layout.h"

namespace ovalbook {

ReportDocument::TextSpan ReportDocument::keep(std::string_view text) {
  // The offset is taken before the text is appended: with 10 bytes stored, "Team -" gets offset 10
  // and length 6. Both are 32 bits wide, which bounds the text one document can hold.
  const TextSpan span{static_cast<std::uint32_t>(texts_.size()),
                      static_cast<std::uint32_t>(text.size())};
  texts_ += text;
  return span;
}

// The reference returned points into parts_, so it is good only until the next part is added;
// callers fill in the remaining fields at once.
ReportDocument::Part& ReportDocument::add(PartKind kind, Renderings renderings,
                                          std::string_view text, std::string_view subtitle) {
  Part& part = parts_.emplace_back(Part{kind, renderings});
  part.text = keep(text);
  part.subtitle = keep(subtitle);
  return part;
}

const std::vector<int>& ReportDocument::columnStarts(const Part& part) const {
  // Static, so that the reference returned for a part without a set outlives the call.
  static const std::vector<int> kNone;
  return part.columnSet < 0 ? kNone : columnSets_[static_cast<std::size_t>(part.columnSet)];
}

std::string ReportDocument::lineText(const Part& part) const {
  // A row is stored without text, so its line is laid out from its cells anew on each call.
  if (part.kind == PartKind::Row) return rowText(cells(part), encoding_);
  return std::string(text(part));
}

const std::vector<std::string>& ReportDocument::columnNames(const Part& part) const {
  static const std::vector<std::string> kNone;
  // The kind is checked as well because columnSet is shared: in a ColumnStarts part the same
  // number indexes columnSets_, not the names.
  return part.kind == PartKind::ColumnNames && part.columnSet >= 0
             ? columnNameSets_[static_cast<std::size_t>(part.columnSet)]
             : kNone;
}

// Sets aside room only and adds no parts. For 30 rows of 5 cells it makes space for 30 more parts
// and 150 more cells; writing more than that still works.
void ReportDocument::reserveParts(std::size_t more, std::size_t cellsEach) {
  parts_.reserve(parts_.size() + more);
  cells_.reserve(cells_.size() + more * cellsEach);
}

void ReportDocument::writeTitle(std::string_view title, std::string_view subtitle,
                                Renderings renderings) {
  add(PartKind::Title, renderings, title, subtitle);
}

void ReportDocument::writeHeading(std::string_view line, Renderings renderings) {
  add(PartKind::Heading, renderings, line);
}

void ReportDocument::beginTable(std::string_view line, Renderings renderings) {
  add(PartKind::TableStart, renderings, line);
}

void ReportDocument::setColumnStarts(std::vector<int> positions, Renderings renderings) {
  // The index is the size before the push below, so it names the set about to be stored.
  add(PartKind::ColumnStarts, renderings).columnSet = static_cast<int>(columnSets_.size());
  columnSets_.push_back(std::move(positions));
}

void ReportDocument::writeLine(std::string_view line, Renderings renderings) {
  add(PartKind::Line, renderings, line);
}

void ReportDocument::writeRow(const ReportRow& row, Renderings renderings) {
  Part& part = add(PartKind::Row, renderings);
  part.records = row.records;
  // Must be read before the insert, while the size still marks where this row's cells will begin.
  // An empty row still becomes a part, with a count of 0.
  part.firstCell = static_cast<std::uint32_t>(cells_.size());
  part.cellCount = static_cast<std::uint32_t>(row.cells.size());
  cells_.insert(cells_.end(), row.cells.begin(), row.cells.end());
}

void ReportDocument::nameColumns(std::vector<std::string> names) {
  add(PartKind::ColumnNames, kInJson).columnSet = static_cast<int>(columnNameSets_.size());
  columnNameSets_.push_back(std::move(names));
}

void ReportDocument::writeSectionHeading(std::string_view text, Renderings renderings) {
  add(PartKind::SectionHeading, renderings, text);
}

void ReportDocument::beginLabelValueTable(Renderings renderings) {
  add(PartKind::LabelValueTableStart, renderings);
}

void ReportDocument::endLabelValueTable(Renderings renderings) {
  add(PartKind::LabelValueTableEnd, renderings);
}

// Appends a marker and checks nothing, so matching starts with ends is up to the caller.
void ReportDocument::endTable(Renderings renderings) {
  add(PartKind::TableEnd, renderings);
}

void ReportDocument::endPage(Renderings renderings) {
  add(PartKind::PageEnd, renderings);
}

void ReportDocument::writePageFoot(Renderings renderings) {
  add(PartKind::PageFoot, renderings);
}

}  // namespace ovalbook
