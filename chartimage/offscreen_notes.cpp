/*
 * Installs a process-wide Qt message handler that drops debug output and the offscreen platform's
 * notes on unsupported features, and prints other messages to stderr.
 */
#include "chartimage/offscreen_notes.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace ovalbook {

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || message.startsWith(QLatin1String("This plugin does not support")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void dropOffscreenPlatformNotes() {
  qInstallMessageHandler(quietHandler);
}

}  // namespace ovalbook
