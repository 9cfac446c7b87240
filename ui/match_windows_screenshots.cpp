#include "ui/match_windows_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "matches/edit_context.h"
#include "store/database.h"
#include "store/records.h"
#include "ui/match_form_window.h"
#include "ui/match_list_window.h"
#include "ui/scorecard_window.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

namespace ovalbook {

namespace {

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool take(QWidget* window, const QDir& folder, const QString& name) {
  settle();
  return withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
}

// The first match in use with a scorecard, preferring one with both sides recorded, and the
// "Details" button of a side that has one, so that opening it allocates nothing.
std::pair<int, const char*> matchWithScorecard(const Database& db) {
  const std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  std::pair<int, const char*> found{0, nullptr};
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const MatchRecord& m = matches[i];
    const bool home = m.scorecard(MatchRecord::kHomeSlot) > 0;
    const bool away = m.scorecard(MatchRecord::kAwaySlot) > 0;
    if (m.isFreed() || (!home && !away)) continue;
    const int n = static_cast<int>(i) + 1;
    if (home && away) return {n, "Command3_0"};
    if (found.first == 0) found = {n, home ? "Command3_0" : "Command3_2"};
  }
  return found;
}

template <typename Window>
Window* openWindow(QWidget* owner) {
  for (Window* w : owner->findChildren<Window*>())
    if (w->isVisible()) return w;
  return nullptr;
}

void click(QWidget* window, const char* buttonName) {
  if (auto* b = window->findChild<QPushButton*>(QLatin1String(buttonName))) b->click();
  settle();
}

// Opens the side's scorecard, draws it and closes it unchanged.
bool takeScorecard(MatchFormWindow* form, const char* details, const QDir& folder,
                   const QString& name) {
  click(form, details);
  ScorecardWindow* card = openWindow<ScorecardWindow>(form);
  if (!card) return false;
  const bool written = take(card, folder, name);
  card->reject();
  settle();
  return written;
}

}  // namespace

bool renderMatchWindows(Database& db, Platform& platform, const QString& outDir) {
  const QDir folder(outDir);
  const bool wasModified = db.databaseModified;
  const int savedGoals = db.header.separateGoals();
  EditContext editing;
  auto owner = std::make_unique<QWidget>();
  auto* list = new MatchListWindow(owner.get(), WindowContext{db, platform, editing, false});
  list->show();
  bool written = take(list, folder, QStringLiteral("MatchSelect"));

  const auto [match, details] = matchWithScorecard(db);
  auto* view = list->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; view && i < view->topLevelItemCount(); ++i)
    if (view->topLevelItem(i)->data(0, Qt::UserRole).toInt() == match) row = view->topLevelItem(i);
  if (match == 0 || !row) return false;
  view->setCurrentItem(row);
  view->scrollToItem(row);
  click(list, "Command2");

  MatchFormWindow* form = openWindow<MatchFormWindow>(list);
  if (!form) return false;
  written = take(form, folder, QStringLiteral("MatchForm")) && written;
  written = takeScorecard(form, details, folder, QStringLiteral("Form1")) && written;
  db.header.setSeparateGoals(0);
  written = takeScorecard(form, details, folder, QStringLiteral("Form1-Goals")) && written;
  db.header.setSeparateGoals(savedGoals);

  form->reject();
  settle();
  list->close();
  settle();
  db.databaseModified = wasModified;
  return written;
}

}  // namespace ovalbook
