/*
 * Saves pictures of three windows, with sample rules and deductions put into the given database
 * for the purpose. The helpers that change the database return how many undo steps they made.
 * renderCompetitionWindows adds these up, takes the pictures, then undoes that many steps and
 * restores the modified flag. The sample data must therefore go in before the windows that show it
 * are built.
 */
#include "ui/competition_windows_screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "matches/edit_context.h"
#include "store/database.h"
#include "store/points_deduction.h"
#include "store/records.h"
#include "store/undo_history.h"
#include "store/undo_step.h"
#include "ui/bonus_recalculation_dialog.h"
#include "ui/competition_names.h"
#include "ui/points_deductions_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/user_preferences.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

namespace ovalbook {

namespace {

bool take(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  // Several rounds, because handling one batch of events can post others, such as layout and paint
  // requests, that the picture needs done.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  bool written = withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
  window->hide();
  return written;
}

// Returns the numbers of the first records in use, at most as many as wanted. Numbers count from
// 1: if the first of three records is freed and two are wanted, the result is 2 and 3.
template <typename Record>
std::vector<int> liveRecords(const Database& db, std::size_t wanted) {
  std::vector<int> found;
  const std::vector<Record> records = db.readAll<Record>();
  for (std::size_t i = 0; i < records.size() && found.size() < wanted; ++i)
    if (!isFreedName(records[i].name())) found.push_back(static_cast<int>(i) + 1);
  return found;
}

// The rules a union competition plays by, with tie-breakers beyond the usual two.
int chooseSampleRules(Database& db) {
  CompetitionRules rules = CompetitionRules::unionDefaults();
  rules.walkoverConcederLosesOne = true;
  rules.ladderOrder = {LadderCriterion::Points, LadderCriterion::Wins,
                       LadderCriterion::PointsDifference, LadderCriterion::HeadToHead};
  // Lives until the function returns, so the change of rules below falls within this step; the 1
  // returned counts it.
  const UndoStep step(db, "Settings");
  db.header.setCompetitionRules(rules);
  return 1;
}

// Returns the number of deductions added, which is 0 when there is no team or no grade in use.
// Asking for at most two teams keeps the index within the two reasons.
int addSampleDeductions(Database& db) {
  const std::vector<int> teams = liveRecords<TeamRecord>(db, 2);
  const std::vector<int> grades = liveRecords<GradeRecord>(db, 1);
  if (teams.empty() || grades.empty()) return 0;
  int steps = 0;
  const char* reasons[] = {"fielded an ineligible player", "failed to fulfil a fixture"};
  for (std::size_t i = 0; i < teams.size(); ++i)
    if (addPointsDeduction(db, teams[i], {grades[0], i == 0 ? 200 : 500, reasons[i]})) ++steps;
  return steps;
}

}  // namespace

bool renderCompetitionWindows(Database& db, Platform& platform, const QString& outDir) {
  QDir folder(outDir);
  // Making the path "." creates outDir itself, with any missing parents.
  bool ok = folder.mkpath(QStringLiteral("."));
  EditContext editing;
  const WindowContext context{db, platform, editing, UserPreferences(platform).leagueMode()};
  const bool wasModified = db.databaseModified;
  int steps = chooseSampleRules(db);
  {
    SettingsDialog settings(db, platform);
    if (auto* tabs = settings.findChild<QTabWidget*>("TabStrip1")) tabs->setCurrentIndex(1);
    // take stands before ok, so an earlier failure does not keep the later pictures from being
    // made.
    ok = take(&settings, folder, QStringLiteral("frmConfig-Rules")) && ok;
  }
  steps += addSampleDeductions(db);
  {
    PointsDeductionsDialog deductions(context);
    ok = take(&deductions, folder, competition_names::kDeductionsWindow) && ok;
  }
  {
    BonusRecalculationDialog recalculation(context);
    if (auto* grade = recalculation.findChild<QComboBox*>(competition_names::kRecalculationGrade))
      grade->setCurrentIndex(0);
    // click() runs the preview before it returns, so the list is filled when the picture is taken.
    // Apply is not pressed, so this window adds nothing to steps.
    if (auto* preview = recalculation.findChild<QPushButton*>(competition_names::kPreview))
      preview->click();
    ok = take(&recalculation, folder, competition_names::kRecalculationWindow) && ok;
  }
  // One step for the rules and two for the deductions make three undos; a count too high would
  // reach into the user's own edits.
  if (UndoHistory* history = db.undoHistory())
    for (int i = 0; i < steps; ++i) (void)history->undo();
  // Set after the undoing, so that neither the sample edits nor their undoing decides the flag's
  // final value.
  db.databaseModified = wasModified;
  return ok;
}

}  // namespace ovalbook
