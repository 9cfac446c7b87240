#pragma once

#include <QWidget>

#include "ui/help_file.h"

class QListWidget;
class QTextBrowser;
class QUrl;

namespace ovalbook {

// The help viewer: the topics listed on the left, the chosen topic on the right. Links to
// other topics stay in the window; links to web pages open in the browser.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(HelpFile file, QWidget* parent = nullptr);
  void showTopic(int number);

 private:
  void followLink(const QUrl& url);

  HelpFile file_;
  QListWidget* topics_;
  QTextBrowser* text_;
  int current_ = 0;
};

}  // namespace ovalbook
