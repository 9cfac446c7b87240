/*
 * Shows help topics in a text pane beside a list of their titles. A choice in the list, a link to
 * a topic and the Contents button all lead to showTopic(), which fills the pane, sets the window
 * title and moves the list's selection to match. current_ holds the number of the topic on
 * display.
 */
#include "ui/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ovalbook {

HelpWindow::HelpWindow(HelpFile file, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(std::move(file)) {
  setObjectName("frmHelp");
  // Closing the window deletes it, so it must be created with new and its pointer not used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  topics_ = new QListWidget;
  topics_->setObjectName("lstTopics");
  topics_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  topics_->setTextElideMode(Qt::ElideRight);
  for (const HelpFile::Topic& t : file_.topics()) {
    auto* item = new QListWidgetItem(t.title, topics_);
    item->setData(Qt::UserRole, t.number);
  }
  text_ = new QTextBrowser;
  text_->setObjectName("txtHelp");
  text_->setOpenLinks(false);
  // A default style sheet affects HTML set after it, so it has to be in place before the first
  // setHtml().
  text_->document()->setDefaultStyleSheet(file_.styleSheet());
  text_->document()->setDocumentMargin(12);

  auto* splitter = new QSplitter;
  splitter->addWidget(topics_);
  splitter->addWidget(text_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 590});
  splitter->setChildrenCollapsible(false);

  auto* contents = new QPushButton(tr("&Contents"));
  contents->setObjectName("cmdContents");
  auto* close = new QPushButton(tr("Close"));
  close->setObjectName("cmdClose");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  resize(860, 580);

  connect(topics_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) showTopic(item->data(Qt::UserRole).toInt());
  });
  connect(text_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
  connect(contents, &QPushButton::clicked, this, [this] {
    if (!file_.topics().isEmpty()) showTopic(file_.topics().front().number);
  });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpWindow::showTopic(int number) {
  const HelpFile::Topic* t = file_.topic(number);
  if (!t) return;
  // A topic already on display is not set again, which keeps the reader's scroll position. The
  // check for empty text lets a topic numbered 0 load at the start, when current_ is already 0.
  if (t->number != current_ || text_->toPlainText().isEmpty()) {
    current_ = t->number;
    text_->setHtml(t->html);
  }
  setWindowTitle(tr("Ovalbook Help - %1").arg(t->title));
  for (int row = 0; row < topics_->count(); ++row) {
    if (topics_->item(row)->data(Qt::UserRole).toInt() == current_) {
      // Without the block, setCurrentRow() could emit currentItemChanged and call showTopic()
      // again from inside this call.
      QSignalBlocker block(topics_);
      topics_->setCurrentRow(row);
    }
  }
}

void HelpWindow::followLink(const QUrl& url) {
  int topic = HelpFile::topicOfLink(url.toString());
  // A link with neither a topic number nor a scheme, such as a relative file name, is ignored.
  if (topic > 0)
    showTopic(topic);
  else if (!url.scheme().isEmpty())
    QDesktopServices::openUrl(url);
}

}  // namespace ovalbook
