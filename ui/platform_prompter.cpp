/*
 * Passes questions and file dialogs on to the platform, with the arrow pointer shown for as long
 * as the dialog runs.
 */
#include "ui/platform_prompter.h"

#include <QApplication>
#include <QCursor>
#include <QFile>

#include "ui/platform.h"

namespace ovalbook {

namespace {
// A command may be running with the busy pointer shown; a question wants the ordinary one.
class NormalCursor {
 public:
  NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~NormalCursor() { QApplication::restoreOverrideCursor(); }
  // Override cursors form a stack, so each push needs exactly one pop; a copy would pop a second
  // time.
  NormalCursor(const NormalCursor&) = delete;
  NormalCursor& operator=(const NormalCursor&) = delete;
};

// Encodes the name as file functions expect it, and keeps a cancelled dialog distinct from an
// empty name.
std::optional<std::string> fileName(const std::optional<QString>& path) {
  if (!path) return std::nullopt;
  return QFile::encodeName(*path).toStdString();
}
}  // namespace

Answer PlatformPrompter::ask(const Message& question) {
  NormalCursor normal;
  return platform_.showMessage(question);
}

std::optional<std::string> PlatformPrompter::chooseOpenPath(const FileDialogRequest& request) {
  NormalCursor normal;
  return fileName(platform_.chooseOpenFile(request));
}

std::optional<std::string> PlatformPrompter::chooseSavePath(const FileDialogRequest& request) {
  NormalCursor normal;
  return fileName(platform_.chooseSaveFile(request));
}

}  // namespace ovalbook
