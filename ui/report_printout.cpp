#include "ui/report_printout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
#include <optional>
#include <vector>

namespace ovalbook {

namespace {

// Wider than any report: the room the page is laid out in to find how wide it would be.
constexpr qreal kRoomToFindTheWidth = 1e6;

// How light a colour looks, from 0 (black) to 1 (white).
qreal lightness(const QColor& colour) {
  return 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
}

// Nothing for text that stands out from its background; otherwise a colour that does.
std::optional<QColor> legibleOn(const QColor& text, const QColor& background) {
  constexpr qreal kLeastDifference = 0.4;
  if (std::abs(lightness(text) - lightness(background)) >= kLeastDifference) return std::nullopt;
  return lightness(background) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// What a block's text is printed on: its table cell's colour, else the paper.
QColor paperUnder(const QTextBlock& block) {
  QTextCursor cursor(block);
  if (const QTextTable* table = cursor.currentTable()) {
    const QBrush cell = table->cellAt(cursor).format().background();
    if (cell.style() != Qt::NoBrush) return cell.color();
  }
  return Qt::white;
}

// A run of text to print in another colour.
struct Recolour {
  int from;
  int to;
  QColor colour;
};

// The text that would not stand out from what it is printed on.
std::vector<Recolour> illegibleText(const QTextDocument& document) {
  std::vector<Recolour> recolours;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QColor paper = paperUnder(block);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QBrush ink = fragment.charFormat().foreground();
      const QColor text = ink.style() == Qt::NoBrush ? QColor(Qt::black) : ink.color();
      if (std::optional<QColor> legible = legibleOn(text, paper))
        recolours.push_back(
            {fragment.position(), fragment.position() + fragment.length(), *legible});
    }
  }
  return recolours;
}

QFont footFont() {
  QFont font;
  font.setPointSizeF(8);
  return font;
}

}  // namespace

ReportPrintout::ReportPrintout(const QString& html) {
  document_.setHtml(html);
  onWhitePaper();
}

void ReportPrintout::onWhitePaper() {
  QTextFrameFormat page = document_.rootFrame()->frameFormat();
  page.clearBackground();
  page.clearProperty(QTextFormat::BackgroundImageUrl);
  document_.rootFrame()->setFrameFormat(page);

  // Applied once every fragment has been seen: a new colour splits and joins fragments.
  QTextCursor cursor(&document_);
  for (const Recolour& r : illegibleText(document_)) {
    cursor.setPosition(r.from);
    cursor.setPosition(r.to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(r.colour);
    cursor.mergeCharFormat(format);
  }
}

qreal ReportPrintout::naturalWidth(QPrinter& printer) {
  // Laid out for the printer itself, so fonts are measured as they will be printed.
  document_.documentLayout()->setPaintDevice(&printer);
  document_.setTextWidth(kRoomToFindTheWidth);
  return document_.idealWidth();
}

bool ReportPrintout::widerThanPortrait(QPrinter& printer) {
  QPageLayout upright = printer.pageLayout();
  upright.setOrientation(QPageLayout::Portrait);
  return naturalWidth(printer) > upright.paintRectPixels(printer.resolution()).width();
}

bool ReportPrintout::print(QPrinter* printer) {
  QPainter painter;
  if (!painter.begin(printer)) return false;
  // The painter's origin is the corner of the printable area, which is width() by height().
  const qreal pageWidth = printer->width();
  const qreal pageHeight = printer->height();
  const qreal natural = naturalWidth(*printer);
  const qreal scale = natural > pageWidth ? pageWidth / natural : 1.0;

  const QFont foot = footFont();
  const qreal footHeight = QFontMetricsF(foot, printer).height();
  // The page's body in the document's own measure, a line's room above the foot left free.
  const QSizeF body(pageWidth / scale, (pageHeight - 2 * footHeight) / scale);
  document_.setPageSize(body);  // lays it out in pages, each table row whole on one
  const int pages = document_.pageCount();

  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !printer->newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, -page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * body.height(), body.width(), body.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    document_.documentLayout()->draw(&painter, context);
    painter.restore();

    painter.setFont(foot);
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(0, pageHeight - footHeight, pageWidth, footHeight), Qt::AlignRight | Qt::AlignBottom,
        QCoreApplication::translate("ReportPrintout", "Page %1 of %2").arg(page + 1).arg(pages));
  }
  return painter.end();
}

}  // namespace ovalbook
