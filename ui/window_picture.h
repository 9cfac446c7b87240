#pragma once

#include <QDir>
#include <QImage>
#include <QString>

class QWidget;

namespace ovalbook {

// A window's contents under a plain title bar carrying its caption, as a desktop would frame
// it, for pictures of the windows made without a window manager.
QImage withTitleBar(QWidget* window);

// Shows the window, lets it lay itself out and saves its framed picture as folder/name.png.
bool saveWindowPicture(QWidget* window, const QDir& folder, const QString& name);

}  // namespace ovalbook
