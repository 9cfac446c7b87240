#include "report/report_document.h"

#include <utility>

namespace ovalbook {

void ReportDocument::add(PartKind kind, Renderings renderings, std::string text,
                         std::string_view subtitle, std::vector<int> columnStarts) {
  parts_.push_back(
      Part{kind, std::move(text), std::string(subtitle), std::move(columnStarts), renderings});
}

void ReportDocument::writeTitle(std::string_view title, std::string_view subtitle,
                                Renderings renderings) {
  add(PartKind::Title, renderings, std::string(title), subtitle);
}

void ReportDocument::writeHeading(std::string_view line, Renderings renderings) {
  add(PartKind::Heading, renderings, std::string(line));
}

void ReportDocument::beginTable(std::string_view line, Renderings renderings) {
  add(PartKind::TableStart, renderings, std::string(line));
}

void ReportDocument::setColumnStarts(std::vector<int> positions, Renderings renderings) {
  add(PartKind::ColumnStarts, renderings, {}, {}, std::move(positions));
}

void ReportDocument::writeLine(std::string line, Renderings renderings) {
  add(PartKind::Line, renderings, std::move(line));
}

void ReportDocument::writeRecordLine(std::string line, int record) {
  add(PartKind::Line, kEverywhere, std::move(line));
  parts_.back().record = record;
}

void ReportDocument::writeSectionHeading(std::string_view text, Renderings renderings) {
  add(PartKind::SectionHeading, renderings, std::string(text));
}

void ReportDocument::beginLabelValueTable(Renderings renderings) {
  add(PartKind::LabelValueTableStart, renderings);
}

void ReportDocument::endLabelValueTable(Renderings renderings) {
  add(PartKind::LabelValueTableEnd, renderings);
}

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
