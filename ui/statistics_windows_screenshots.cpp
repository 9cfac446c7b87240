/*
 * Drives a real statistics window through its named widgets, the way a user would, and saves
 * pictures of it, of two chart windows and of the report viewer. Every step works on the one
 * window, so each picture depends on the choices left by the steps before it and their order
 * matters. Reports come from the window's own run, which is waited for, while the chart data is
 * computed directly from the window's current request. One Camera takes every picture and carries
 * the success flag that is returned at the end.
 */
#include "ui/statistics_windows_screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <variant>

#include "matches/edit_context.h"
#include "stats/chart_data.h"
#include "stats/report_request.h"
#include "store/database.h"
#include "store/formatting.h"
#include "ui/chart_window.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_window.h"
#include "ui/text_codec.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

namespace ovalbook {

namespace {

// Saves each picture, remembering whether all of them were written.
class Camera {
 public:
  explicit Camera(const QString& outDir) : dir_(outDir) {}

  // A picture that can't be written goes to stderr and clears ok_ for good, but the remaining
  // pictures are still taken.
  void take(QWidget* window, const QString& name) {
    if (saveWindowPicture(window, dir_, name)) {
      std::printf("%s\n", qPrintable(QDir::toNativeSeparators(dir_.filePath(name + ".png"))));
    } else {
      std::fprintf(stderr, "could not write %s.png\n", qPrintable(dir_.filePath(name)));
      ok_ = false;
    }
  }
  bool ok() const { return ok_; }

 private:
  QDir dir_;
  bool ok_ = true;
};

// As the user picks an entry.
void choose(QWidget* window, const char* name, int index) {
  auto* box = window->findChild<QComboBox*>(QLatin1String(name));
  if (!box || index < 0 || index >= box->count()) return;
  box->setCurrentIndex(index);
  // setCurrentIndex doesn't emit activated, which Qt keeps for picks made by the user, so it is
  // emitted by hand for slots that listen to it.
  Q_EMIT box->activated(index);
}

// Finds the row by the record number in its UserRole data, as a row's position need not equal the
// record. When no row carries the number, the selection stays as it was.
void chooseRecord(QWidget* window, const char* name, int record) {
  auto* box = window->findChild<QComboBox*>(QLatin1String(name));
  if (!box) return;
  for (int i = 0; i < box->count(); ++i)
    if (box->itemData(i, Qt::UserRole).toInt() == record) return choose(window, name, i);
}

// click() does nothing on a disabled button, so a press then starts no run.
void press(QWidget* window, const char* name) {
  if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

// The player with the most points in the bars of his chart, so the charts have something to
// show.
int leadingScorer(const Database& db, ReportRequest request) {
  int best = 0;
  // Starting below zero lets a player whose bars add up to 0 still count. With totals of 0, 12 and
  // 12 the result is player 2, since a tie keeps the earlier one; without players it is 0.
  float bestPoints = -1;
  for (int p = 1; p <= db.recordCount(TableKind::Players); ++p) {
    request.reportPlayer = p;
    auto chart = barChartData(db, request, "40");
    const BarChartData* bars = chart ? &chart.value() : nullptr;
    if (!bars) continue;
    float points = 0;
    for (const ChartBar& bar : bars->bars) points += bar.points;
    if (points > bestPoints) {
      best = p;
      bestPoints = points;
    }
  }
  return best;
}

}  // namespace

bool renderStatisticsWindows(Database& db, Platform& platform, const QString& outDir) {
  Camera camera(outDir);
  // Declared before form6 and so destroyed after it; the folder and what was put in it are removed
  // when the function ends.
  QTemporaryDir userData;
  EditContext editing;
  // Deleted rather than closed: closing stores the window's options in the database.
  auto form6 = std::make_unique<StatisticsWindow>(WindowContext{db, platform, editing, false},
                                                  userData.path());

  choose(form6.get(), "Combo3", positionOf(ReportType::IndividualCompleteStats));
  const int player = leadingScorer(db, form6->currentRequest());
  chooseRecord(form6.get(), "Combo1", player);
  camera.take(form6.get(), QStringLiteral("Form6-Player"));

  ReportRequest request = form6->currentRequest();
  auto* chartLength = form6->findChild<QLineEdit*>(QStringLiteral("Text7"));
  auto bars = barChartData(
      db, request, chartLength ? encodeText(chartLength->text(), TextEncoding::Windows1252) : "50");
  // Chart data that fails gives a null pointer and the picture is skipped, which leaves the
  // camera's flag untouched.
  if (const BarChartData* data = bars ? &bars.value() : nullptr) {
    ChartWindow window(std::move(*data), platform);
    camera.take(&window, QStringLiteral("Form10-Bar"));
  }
  auto pie = pieChartData(db, request);
  if (const PieChartData* data = pie ? &pie.value() : nullptr) {
    ChartWindow window(std::move(*data), platform);
    camera.take(&window, QStringLiteral("Form10-Pie"));
  }

  choose(form6.get(), "Combo3", positionOf(ReportType::TopGameScores));
  choose(form6.get(), "Combo1", 1);
  camera.take(form6.get(), QStringLiteral("Form6-Team"));

  choose(form6.get(), "Combo3", positionOf(ReportType::CompleteSummary));
  camera.take(form6.get(), QStringLiteral("Form6-Summary"));
  press(form6.get(), "Command2_0");
  // The report is made on a thread of its own; the viewer opens once it is done.
  while (form6->running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (ReportViewerWindow* viewer = ReportViewerWindow::openViewer()) {
    viewer->showNormal();
    viewer->resize(1000, 720);
    camera.take(viewer, QStringLiteral("Form8"));
    // Deleting the viewer keeps this report out of the pictures that follow.
    delete viewer;
  }

  // The record reports in the viewer, the season-by-season record of the leading scorer.
  for (int type = positionOf(ReportType::WinLossRecord); type < kReportTypeCount; ++type) {
    // The position in the catalogue serves as row of Combo3 and as part of the file name, so
    // position 20 would be saved as Form8-Type20.png. Combo1 was last moved to entry 1 for the
    // team picture, hence the player is picked again below.
    choose(form6.get(), "Combo3", type);
    if (reportTypeInfo(*reportTypeAt(type)).needsPlayer())
      chooseRecord(form6.get(), "Combo1", player);
    press(form6.get(), "Command2_0");
    while (form6->running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (ReportViewerWindow* viewer = ReportViewerWindow::openViewer()) {
      viewer->showNormal();
      viewer->resize(1000, 720);
      camera.take(viewer, QStringLiteral("Form8-Type%1").arg(type));
      delete viewer;
    }
  }
  return camera.ok();
}

}  // namespace ovalbook
