#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ovalbook {

class Platform;

// Ctrl+S (Save Database) and F1 (the window's help topic) in every window of the desktop
// program, not only in the main window. One filter on the application takes the two keys when
// nothing in the window did first: a window's own "Help" button keeps F1, and the main window's
// menu keeps Ctrl+S. A window is known by its objectName; a window the program does not know
// (a message box, a file dialog) leaves the keys alone.
class WindowKeys : public QObject {
 public:
  // save: the main window's Save Database; it returns the note to show after a save, or
  // nothing when the database was not saved (the user cancelled, or a message said why).
  WindowKeys(Platform& platform, std::function<std::optional<QString>()> save,
             QObject* parent = nullptr);

  // The help topic F1 opens in the window of that objectName; nothing for a window the program
  // does not know.
  static std::optional<int> helpTopicOf(const QString& windowName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void save(QWidget* window);

  Platform& platform_;
  std::function<std::optional<QString>()> save_;
};

}  // namespace ovalbook
