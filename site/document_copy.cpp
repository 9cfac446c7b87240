/*
 * Replays the parts of one report as writing calls on another, in their order, with the edits
 * applied on the way. copyReport first carries over the page-wide settings, unless the copy is a
 * section, and then sends each part through the same switch that copyPart uses for a single one.
 */
#include "site/document_copy.h"

#include <vector>

namespace ovalbook {

namespace {

using Kind = ReportDocument::PartKind;

class ReportCopier {
 public:
  ReportCopier(const ReportDocument& from, ReportDocument& to, CopyAs as, const DocumentEdit& edit)
      : from_(from), to_(to), as_(as), edit_(edit) {}

  void run() {
    // A section joins a page that has its own settings, encoding and date, so the target's are
    // left alone.
    if (as_ != CopyAs::Section) {
      if (from_.pageSettings()) to_.setPageSettings(*from_.pageSettings());
      to_.setTextEncoding(from_.textEncoding());
      if (from_.reportType()) to_.setReportType(*from_.reportType());
      to_.setToday(from_.today());
    }
    for (const ReportDocument::Part& part : from_.parts()) copy(part);
  }

  void copy(const ReportDocument::Part& part) { copyOne(part); }

 private:
  std::string edited(std::string_view text) const {
    return edit_.text ? edit_.text(text) : std::string(text);
  }

  void copyOne(const ReportDocument::Part& part) {
    const Renderings where = part.renderings;
    switch (part.kind) {
      case Kind::Title:
        if (as_ != CopyAs::Section) {
          to_.writeTitle(edited(from_.text(part)), edited(from_.subtitle(part)), where);
        } else {
          // A given sectionTitle is used as it stands; only the report's own title goes through
          // edit_.text.
          to_.writeSectionHeading(
              edit_.sectionTitle.empty() ? edited(from_.text(part)) : edit_.sectionTitle, where);
        }
        break;
      case Kind::Heading:
        to_.writeHeading(edited(from_.text(part)), where);
        break;
      case Kind::TableStart:
        to_.beginTable(edited(from_.text(part)), where);
        break;
      case Kind::ColumnStarts:
        to_.setColumnStarts(from_.columnStarts(part), where);
        break;
      case Kind::Line:
        to_.writeLine(edited(from_.text(part)), where);
        break;
      case Kind::Row:
        copyRow(part);
        break;
      case Kind::ColumnNames:
        to_.nameColumns(from_.columnNames(part));
        break;
      case Kind::SectionHeading:
        to_.writeSectionHeading(edited(from_.text(part)), where);
        break;
      case Kind::LabelValueTableStart:
        to_.beginLabelValueTable(where);
        break;
      case Kind::LabelValueTableEnd:
        to_.endLabelValueTable(where);
        break;
      case Kind::TableEnd:
        to_.endTable(where);
        break;
      case Kind::PageEnd:
        // PageStart leaves the page open here, so the caller can add further parts after the copy.
        if (as_ == CopyAs::Page) to_.endPage(where);
        break;
      case Kind::PageFoot:
        if (as_ == CopyAs::Page) to_.writePageFoot(where);
        break;
    }
  }

  // The row is built from a copy of the cells, so edit_.row can change it without touching from_.
  // The edit runs before anything is written, so a false result leaves no trace in the target.
  void copyRow(const ReportDocument::Part& part) {
    const auto cells = from_.cells(part);
    ReportRow row;
    row.cells.assign(cells.begin(), cells.end());
    row.records = part.records;
    if (edit_.row && !edit_.row(row)) return;
    to_.writeRow(row, part.renderings);
  }

  const ReportDocument& from_;
  ReportDocument& to_;
  CopyAs as_;
  // Held by reference, so a copier must not outlive the call: the default edit is a temporary.
  const DocumentEdit& edit_;
};

}  // namespace

void copyReport(const ReportDocument& from, ReportDocument& to, CopyAs as,
                const DocumentEdit& edit) {
  ReportCopier(from, to, as, edit).run();
}

void copyPart(const ReportDocument& from, const ReportDocument::Part& part, ReportDocument& to,
              CopyAs as, const DocumentEdit& edit) {
  ReportCopier(from, to, as, edit).copy(part);
}

}  // namespace ovalbook
