// ovalbook-icons DIR: writes the program's icon as DIR/NxN/apps/ovalbook.png at the sizes a
// desktop's icon theme looks for, drawn by the same code as the windows' icon. Run by the build,
// without a display.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "ui/logo.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ovalbook-icons DIR\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir target(QString::fromLocal8Bit(argv[1]));
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    const QString file = target.filePath(folder + QStringLiteral("/ovalbook.png"));
    if (!target.mkpath(folder) || !ovalbook::ovalbookBallImage(side).save(file, "PNG")) {
      std::fprintf(stderr, "ovalbook-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
