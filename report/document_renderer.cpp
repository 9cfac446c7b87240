/*
 * Drives a renderer through a document: start() first, then one virtual call for each part marked
 * for this format, in document order, and finish() last. Because the order is kept, a renderer can
 * carry state from part to part, such as the columns that later rows are cut by.
 */
#include "report/document_renderer.h"

namespace ovalbook {

void DocumentRenderer::render() {
  using PartKind = ReportDocument::PartKind;
  start();
  for (const Part& part : document_.parts()) {
    if ((part.renderings & shownHere_) == 0) continue;
    switch (part.kind) {
      case PartKind::Title:
        title(document_.text(part), document_.subtitle(part));
        break;
      case PartKind::Heading:
        heading(document_.text(part));
        break;
      case PartKind::TableStart:
        tableStart(document_.text(part));
        break;
      case PartKind::ColumnStarts:
        columnStarts(document_.columnStarts(part));
        break;
      case PartKind::ColumnNames:
        columnNames(document_.columnNames(part));
        break;
      case PartKind::Line:
        line(document_.text(part));
        break;
      case PartKind::Row:
        row(part);
        break;
      case PartKind::SectionHeading:
        sectionHeading(document_.text(part));
        break;
      case PartKind::LabelValueTableStart:
        labelValueTableStart();
        break;
      case PartKind::LabelValueTableEnd:
        labelValueTableEnd();
        break;
      case PartKind::TableEnd:
        tableEnd();
        break;
      case PartKind::PageEnd:
        pageEnd();
        break;
      case PartKind::PageFoot:
        pageFoot();
        break;
    }
  }
  // Runs even when no part was shown; the CSV renderer writes out its pending rows here.
  finish();
}

void fileCells(const ReportDocument& document, const ReportDocument::Part& part,
               const ReportColumns& columns, std::vector<std::string>& cells) {
  // Cuts at the columns as they stand now, so they must be set before the first row.
  columns.cut(document.lineText(part), cells);
}

}  // namespace ovalbook
