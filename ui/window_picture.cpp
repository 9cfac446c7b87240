/*
 * Paints a frame and caption around a grabbed widget, then saves the result as a PNG;
 * saveWindowPicture shows the window first so that withTitleBar grabs a laid-out body.
 */
#include "ui/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace ovalbook {

QImage withTitleBar(QWidget* window) {
  QPixmap body = window->grab();
  const int bar = 26;
  // One pixel of border left, right and below, with the bar on top: a 400 by 300 body gives 402 by
  // 327.
  QImage image(body.width() + 2, body.height() + bar + 1, QImage::Format_RGB32);
  image.fill(QColor(0x50, 0x5a, 0x66));
  QPainter p(&image);
  p.fillRect(QRect(1, 1, image.width() - 2, bar - 1), QColor(0x2f, 0x3b, 0x4a));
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
  p.drawText(QRect(10, 1, image.width() - 40, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, title);
  p.drawText(QRect(image.width() - 26, 1, 20, bar - 1), Qt::AlignCenter, QStringLiteral("x"));
  p.drawPixmap(1, bar, body);
  return image;
}

bool saveWindowPicture(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  // Handling one round of events can post more, such as layout after show, hence several passes
  // before the grab.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  return withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
}

}  // namespace ovalbook
