#pragma once

#include <QString>
#include <QTextDocument>

class QPrinter;

namespace ovalbook {

// A report's HTML page laid out on printed pages: as wide as the page, or shrunk to the page's
// width when its table is wider, so that no column is cut off or wrapped; table rows are kept
// whole on a page, and each page is numbered at its foot. It prints on white paper: the page's
// own background is left out, as browsers leave it out of a printout. Cells keep their colours,
// and text keeps its own where it stands out from what it is printed on; light text meant for a
// dark page prints black instead.
class ReportPrintout {
 public:
  explicit ReportPrintout(const QString& html);

  // Whether the page is wider than the printer's page upright, and so prints larger across it.
  bool widerThanPortrait(QPrinter& printer);
  // Paints every page on the printer; false when the printer would not start.
  bool print(QPrinter* printer);

 private:
  void onWhitePaper();
  // The page's natural width in the printer's pixels.
  qreal naturalWidth(QPrinter& printer);

  QTextDocument document_;
};

}  // namespace ovalbook
