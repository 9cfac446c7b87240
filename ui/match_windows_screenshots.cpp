#include "ui/match_windows_screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "matches/bonus_rules.h"
#include "matches/edit_context.h"
#include "store/database.h"
#include "store/records.h"
#include "ui/control_name.h"
#include "ui/match_form_names.h"
#include "ui/match_form_window.h"
#include "ui/match_list_window.h"
#include "ui/scorecard_names.h"
#include "ui/scorecard_window.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

namespace ovalbook {

namespace {

void settle() {
  // Handling one event can post others, such as a layout request that leads to a repaint, so the
  // queue is worked through several times.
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
    // Match numbers count from 1: the record at index 0 is match 1, which leaves 0 free to mean
    // that none was found.
    const int n = static_cast<int>(i) + 1;
    if (home && away) return {n, "Command3_0"};
    // Only the first one-sided match is kept, and the search goes on. With match 2 home only and
    // match 5 complete, the result is {5, "Command3_0"}.
    if (found.first == 0) found = {n, home ? "Command3_0" : "Command3_2"};
  }
  return found;
}

template <typename Window>
Window* openWindow(QWidget* owner) {
  // A child window that was closed may still exist hidden, so only a visible one counts as open.
  for (Window* w : owner->findChildren<Window*>())
    if (w->isVisible()) return w;
  return nullptr;
}

void click(QWidget* window, const char* buttonName) {
  if (auto* b = window->findChild<QPushButton*>(QLatin1String(buttonName))) b->click();
  settle();
}

// Keys as the user types them into a box, one after another.
void typeKeys(QWidget* box, const QString& text) {
  if (!box) return;
  // As Tab into a box leaves it: what it holds is selected, and the keys replace it.
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  for (QChar c : text) {
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
  settle();
}

QWidget* control(QWidget* window, const char* base, int index) {
  return window->findChild<QWidget*>(controlName(base, index));
}

// A match-day card: the first fifteen players started, the rest came on, but for the last, who
// did not (unless he scored); a yellow card on line 4 and a red on line 9.
void typeRolesAndCards(QWidget* card) {
  int last = 0;
  for (int j = 1; j <= ScorecardEditor::kLines; ++j) {
    auto* player = qobject_cast<QComboBox*>(control(card, scorecard_names::kLinePlayer, j - 1));
    if (!player || !player->isVisible() || player->currentText().trimmed().isEmpty()) continue;
    typeKeys(control(card, scorecard_names::kLineRole, j - 1), j <= 15 ? "S" : "R");
    last = j;
  }
  auto* lastTries = qobject_cast<QLineEdit*>(control(card, scorecard_names::kLineTries, last - 1));
  if (last > 15 && lastTries && lastTries->text().toInt() == 0)
    typeKeys(control(card, scorecard_names::kLineRole, last - 1), "U");
  typeKeys(control(card, scorecard_names::kLineYellow, 3), "1");
  typeKeys(control(card, scorecard_names::kLineRed, 8), "1");
}

// Opens the side's scorecard, fills in the roles and cards, draws it and closes it without
// saving them.
bool takeScorecardWithRoles(MatchFormWindow* form, const char* details, const QDir& folder,
                            const QString& name) {
  click(form, details);
  ScorecardWindow* card = openWindow<ScorecardWindow>(form);
  if (!card) return false;
  typeRolesAndCards(card);
  const bool written = take(card, folder, name);
  // Past the question Cancel asks: what was typed is dropped.
  card->done(QDialog::Rejected);
  settle();
  return written;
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
  written = takeScorecardWithRoles(form, details, folder, QStringLiteral("Form1-RolesAndCards")) &&
            written;
  db.header.setSeparateGoals(0);
  written = takeScorecard(form, details, folder, QStringLiteral("Form1-Goals")) && written;
  db.header.setSeparateGoals(savedGoals);

  // A penalty try to each side: the points follow, and the bonus boxes their suggestions (by
  // the union rules of a new database, if the database records none).
  const CompetitionRules savedRules = db.header.competitionRules();
  const bool lendRules = !db.header.competitionRulesUnreadable() && !awardsBonusPoints(savedRules);
  if (lendRules) db.header.setCompetitionRules(CompetitionRules::unionDefaults());
  for (const char* box : match_form_names::kPenaltyTries)
    typeKeys(form->findChild<QWidget*>(QLatin1String(box)), QStringLiteral("1"));
  // A side kept by its points alone has a score for the rules once one is typed.
  for (const char* box : match_form_names::kPoints) {
    auto* points = form->findChild<QLineEdit*>(QLatin1String(box));
    if (points && points->isVisible()) typeKeys(points, points->text());
  }
  written = take(form, folder, QStringLiteral("MatchForm-PenaltyTries")) && written;
  if (lendRules) db.header.setCompetitionRules(savedRules);

  // Past the question Cancel asks: nothing typed is saved.
  form->done(QDialog::Rejected);
  settle();
  list->close();
  settle();
  db.databaseModified = wasModified;
  return written;
}

}  // namespace ovalbook
