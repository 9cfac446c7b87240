#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRectF;

namespace ovalbook {

// The program's picture, drawn rather than shipped: a rugby ball on a strip of pitch with the
// program's name beside it.
QPixmap ovalbookLogo(QSize size);
// The ball alone, for window icons and small panels.
QPixmap ovalbookBall(int side);
QIcon ovalbookIcon();

}  // namespace ovalbook
