/*
 * Draws the program's ball and logo with QPainter at run time. The ball is one routine in its own
 * coordinates around the origin; callers move and turn the painter first, so the same shape serves
 * both the icon and the logo. Pixmaps are allocated for the screen's pixel ratio, while the image
 * function works in exact pixels, and the icon is assembled from such images.
 */
#include "ui/logo.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ovalbook {

namespace {

// A ball lying along the x axis, centred on the origin, length 2a and height 2b.
void paintBall(QPainter& p, qreal a, qreal b) {
  QRadialGradient leather(QPointF(-a * 0.3, -b * 0.45), a * 1.2);
  leather.setColorAt(0.0, QColor(0xC9, 0x7A, 0x3E));
  leather.setColorAt(0.6, QColor(0x8E, 0x4A, 0x1C));
  leather.setColorAt(1.0, QColor(0x5A, 0x2B, 0x0E));
  // Pen widths grow with b but have a floor, so lines survive at small sizes: a 16 pixel ball has
  // b = 4.64, and b * 0.06 is about 0.28, so the width becomes 1.
  p.setPen(QPen(QColor(0x3A, 0x1A, 0x08), qMax<qreal>(1.0, b * 0.06)));
  p.setBrush(leather);
  QPainterPath ball;
  ball.moveTo(-a, 0);
  // A cubic with both control points at 1.33b rises to three quarters of that, about 0.9975b, so
  // the two curves give the ball its height of 2b.
  ball.cubicTo(-a * 0.55, -b * 1.33, a * 0.55, -b * 1.33, a, 0);
  ball.cubicTo(a * 0.55, b * 1.33, -a * 0.55, b * 1.33, -a, 0);
  p.drawPath(ball);

  // Panel seams.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x4A, 0x22, 0x0A, 200), qMax<qreal>(0.8, b * 0.04)));
  QPainterPath seam;
  seam.moveTo(-a * 0.97, 0);
  seam.cubicTo(-a * 0.45, -b * 0.55, a * 0.45, -b * 0.55, a * 0.97, 0);
  p.drawPath(seam);

  // Laces across the upper seam.
  p.setPen(QPen(Qt::white, qMax<qreal>(1.0, b * 0.09), Qt::SolidLine, Qt::RoundCap));
  // The seam's curve peaks at 0.75 * 0.55b, about 0.41b, so this line lies along its top and the
  // seven stitches cross it.
  p.drawLine(QPointF(-a * 0.38, -b * 0.42), QPointF(a * 0.38, -b * 0.42));
  for (int i = -3; i <= 3; ++i) {
    qreal x = a * 0.1 * i;
    p.drawLine(QPointF(x, -b * 0.58), QPointF(x, -b * 0.26));
  }
}

// A transparent pixmap of the size in device-independent pixels, at the screens' pixel ratio.
QPixmap sharpPixmap(QSize size) {
  // Falls back to 1 when there is no application object to ask.
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  // A size of 100 x 40 at ratio 1.5 gets 150 x 60 real pixels, and the ratio set on the pixmap
  // lets callers go on painting in 100 x 40 units.
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// Leaves the painter moved and turned, so a caller that draws more afterwards must save and
// restore it.
void paintBallIn(QPainter& p, qreal side) {
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(side / 2.0, side / 2.0);
  p.rotate(-30);
  paintBall(p, side * 0.47, side * 0.29);
}

}  // namespace

QPixmap ovalbookBall(int side) {
  QPixmap pixmap = sharpPixmap(QSize(side, side));
  QPainter p(&pixmap);
  paintBallIn(p, side);
  return pixmap;
}

QImage ovalbookBallImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintBallIn(p, side);
  return image;
}

QPixmap ovalbookLogo(QSize size) {
  QPixmap pixmap = sharpPixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal w = size.width(), h = size.height();

  // The pitch: green stripes inside a rounded frame.
  QRectF frame(0.5, 0.5, w - 1, h - 1);
  QPainterPath clip;
  clip.addRoundedRect(frame, h * 0.12, h * 0.12);
  p.setClipPath(clip);
  const int stripes = 8;
  for (int i = 0; i < stripes; ++i) {
    QColor c = i % 2 ? QColor(0x2E, 0x7D, 0x32) : QColor(0x38, 0x8E, 0x3C);
    // The extra unit of width makes neighbouring stripes overlap, so rounding leaves no gap
    // between them.
    p.fillRect(QRectF(w * i / stripes, 0, w / stripes + 1, h), c);
  }
  QLinearGradient shade(0, 0, 0, h);
  shade.setColorAt(0, QColor(255, 255, 255, 40));
  shade.setColorAt(1, QColor(0, 0, 0, 60));
  p.fillRect(QRectF(0, 0, w, h), shade);
  // Try line and posts.
  p.setPen(QPen(QColor(255, 255, 255, 150), qMax<qreal>(1.0, h * 0.03)));
  p.drawLine(QPointF(w * 0.86, h * 0.08), QPointF(w * 0.86, h * 0.92));
  p.setPen(QPen(QColor(255, 255, 255, 220), qMax<qreal>(1.5, h * 0.04)));
  p.drawLine(QPointF(w * 0.905, h * 0.12), QPointF(w * 0.905, h * 0.78));
  p.drawLine(QPointF(w * 0.945, h * 0.18), QPointF(w * 0.945, h * 0.84));
  p.drawLine(QPointF(w * 0.905, h * 0.52), QPointF(w * 0.945, h * 0.58));
  // Clipping ends before the border is drawn, or the clip would cut off the outer half of its
  // line.
  p.setClipping(false);
  p.setPen(QPen(QColor(0x1B, 0x4D, 0x1E), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(frame, h * 0.12, h * 0.12);

  // The ball.
  p.save();
  p.translate(h * 0.62, h * 0.5);
  p.rotate(-30);
  paintBall(p, h * 0.42, h * 0.26);
  p.restore();

  // The name.
  QFont name(QStringLiteral("Serif"));
  name.setBold(true);
  name.setPixelSize(qMax(8, int(h * 0.42)));
  QFont motto(QStringLiteral("Sans Serif"));
  motto.setPixelSize(qMax(6, int(h * 0.15)));
  motto.setBold(true);
  // The ball reaches at most h * (0.62 + 0.42) = 1.04h, so text starting at 1.18h is clear of it;
  // the area ends at 0.80w, before the try line at 0.86w. The loop below does not shrink the name
  // under 8 pixels.
  QRectF textArea(h * 1.18, h * 0.08, w * 0.80 - h * 1.18, h * 0.58);
  // The name keeps clear of the posts whatever the proportions of the picture.
  while (name.pixelSize() > 8 &&
         QFontMetricsF(name).horizontalAdvance(QStringLiteral("Ovalbook")) > textArea.width())
    name.setPixelSize(name.pixelSize() - 1);
  p.setFont(name);
  p.setPen(QColor(0, 0, 0, 90));
  // The translucent copy goes down first, as a shadow under the white name.
  p.drawText(textArea.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("Ovalbook"));
  p.setPen(Qt::white);
  p.drawText(textArea, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Ovalbook"));
  p.setFont(motto);
  p.setPen(QColor(0xE8, 0xF5, 0xE9));
  p.drawText(QRectF(textArea.left() + 2, h * 0.68, textArea.width(), h * 0.22),
             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("RUGBY STATISTICS"));
  return pixmap;
}

QIcon ovalbookIcon() {
  QIcon icon;
  // Exact pixel sizes, up to twice the largest a desktop shows, so every scale has its own.
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(ovalbookBallImage(side)));
  return icon;
}

}  // namespace ovalbook
