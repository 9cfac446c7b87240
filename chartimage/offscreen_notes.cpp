#include "chartimage/offscreen_notes.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace ovalbook {

namespace {

// Said by Qt's platform plugins, not by the program: the offscreen platform's missing window
// features, and the fallback folder Qt picks for its runtime files when XDG_RUNTIME_DIR is unset
// (cron, ssh, a service), where nothing of the pictures is kept anyway. A runtime folder Qt finds
// unsafe is still reported.
bool isPlatformNote(const QString& message) {
  return message.startsWith(QLatin1String("This plugin does not support")) ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || isPlatformNote(message)) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void dropOffscreenPlatformNotes() {
  qInstallMessageHandler(quietHandler);
}

}  // namespace ovalbook
