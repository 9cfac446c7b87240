#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRectF;

namespace ovalbook {

// The program's picture, drawn rather than shipped: a rugby ball on a strip of pitch with the
// program's name beside it. Pixmaps are drawn at the screens' pixel ratio, so that they stay
// sharp on a scaled desktop; their size is in device-independent pixels.
QPixmap ovalbookLogo(QSize size);
// The ball alone, for window icons and small panels.
QPixmap ovalbookBall(int side);
// The ball in exactly side x side pixels, as the installed icon files hold it.
QImage ovalbookBallImage(int side);
QIcon ovalbookIcon();

}  // namespace ovalbook
