#include "ui/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace ovalbook {

QImage withTitleBar(QWidget* window) {
  // Drawn at the window's own pixel ratio, so a scaled desktop gives a picture at its scale.
  QPixmap body = window->grab();
  const qreal ratio = body.devicePixelRatio();
  const QSize size = body.deviceIndependentSize().toSize();
  const int bar = 26;
  const int width = size.width() + 2;
  QImage image(QSize(width, size.height() + bar + 1) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0x50, 0x5a, 0x66));
  QPainter p(&image);
  p.fillRect(QRect(1, 1, width - 2, bar - 1), QColor(0x2f, 0x3b, 0x4a));
  QFont font = QApplication::font();
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  // The desktop's title once the window is shown: the mark of unsaved changes resolved as Qt
  // resolves it.
  QString title = window->windowHandle() ? window->windowHandle()->title() : QString();
  if (title.isEmpty()) {
    title = window->windowTitle();
    title.replace(QStringLiteral("[*]"),
                  window->isWindowModified() ? QStringLiteral("*") : QString());
  }
  p.drawText(QRect(10, 1, width - 40, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, title);
  p.drawText(QRect(width - 26, 1, 20, bar - 1), Qt::AlignCenter, QStringLiteral("x"));
  p.drawPixmap(1, bar, body);
  return image;
}

bool saveWindowPicture(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  return withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
}

}  // namespace ovalbook
