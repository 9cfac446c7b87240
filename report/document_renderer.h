#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_columns.h"
#include "report/report_document.h"

namespace ovalbook {

// Walks a document's parts for one rendering: each format's renderer answers the parts it
// shows and leaves the rest. One renderer renders one document, so whatever it keeps between
// parts (the columns, the row colours) starts afresh for each.
class DocumentRenderer {
 public:
  DocumentRenderer(const ReportDocument& document, Renderings shownHere)
      : document_(document), shownHere_(shownHere) {}
  virtual ~DocumentRenderer() = default;
  DocumentRenderer(const DocumentRenderer&) = delete;
  DocumentRenderer& operator=(const DocumentRenderer&) = delete;

  void render();

 protected:
  using Part = ReportDocument::Part;

  const ReportDocument& document() const { return document_; }

  virtual void start() {}
  virtual void title(std::string_view /*title*/, std::string_view /*subtitle*/) {}
  virtual void heading(std::string_view /*line*/) {}
  virtual void tableStart(std::string_view /*line*/) {}
  virtual void columnStarts(const std::vector<int>& /*positions*/) {}
  virtual void columnNames(const std::vector<std::string>& /*names*/) {}
  virtual void line(std::string_view /*text*/) {}
  virtual void row(const Part& /*part*/) {}
  virtual void sectionHeading(std::string_view /*text*/) {}
  virtual void labelValueTableStart() {}
  virtual void labelValueTableEnd() {}
  virtual void tableEnd() {}
  virtual void pageEnd() {}
  virtual void pageFoot() {}
  virtual void finish() {}

 private:
  const ReportDocument& document_;
  Renderings shownHere_;
};

// The cells a file shows of a row or a line: its text line cut at the table's columns, the
// rule every file of a report has always followed. A row's own cells cannot stand in for these:
// a figure written with its sign or its blank in front of its column, a number wider than its
// column and a heading whose one-letter last word joins the column before it all put text of
// one cell into the next, and a spreadsheet that reads the file must keep finding it there.
void fileCells(const ReportDocument& document, const ReportDocument::Part& part,
               const ReportColumns& columns, std::vector<std::string>& cells);

}  // namespace ovalbook
