// Times how long each list window takes from "the button was pressed" to "the list is on the
// screen" on a given database, offscreen: the window is built, shown and its events processed.
//   ovalbook_list_bench DATABASE [RUNS]
// Prints the median of RUNS (default 3) per window, in milliseconds.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/gui/silent_platform.h"
#include "matches/edit_context.h"
#include "stats/statistics_form.h"
#include "store/database.h"
#include "store/database_file.h"
#include "ui/match_list_window.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/statistics_window.h"

using namespace ovalbook;

namespace {

double showAndSettle(QWidget* window, QElapsedTimer& clock) {
  window->show();
  QApplication::processEvents();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: ovalbook_list_bench DATABASE [RUNS]\n");
    return 1;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  QTemporaryDir work;
  Database db(work.path().toStdString());
  QElapsedTimer openClock;
  openClock.start();
  FileOutcome opened = openDatabaseFile(db, argv[1]);
  if (!isDone(opened)) {
    std::fprintf(stderr, "could not open %s: %s\n", argv[1], opened.failure().text.c_str());
    return 1;
  }
  std::printf("%-28s %9.1f ms\n", "open database", openClock.nsecsElapsed() / 1e6);
  SilentPlatform platform;
  EditContext editing;
  WindowContext context{db, platform, editing, true};

  using Make = std::function<std::unique_ptr<QWidget>()>;
  const std::vector<std::pair<const char*, Make>> windows = {
      {"player list (Form2)", [&] { return std::make_unique<PlayerListDialog>(context); }},
      {"match list", [&] { return std::make_unique<MatchListWindow>(nullptr, context); }},
      {"list editor (teams)",
       [&] { return std::make_unique<SetupDialog>(context, ListKind::Teams); }},
      {"statistics window",
       [&] { return std::make_unique<StatisticsWindow>(context, work.path()); }},
  };
  for (const auto& [name, make] : windows) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer clock;
      clock.start();
      std::unique_ptr<QWidget> window = make();
      times.push_back(showAndSettle(window.get(), clock));
      window->hide();
    }
    std::printf("%-28s %9.1f ms\n", name, median(times));
    std::fflush(stdout);
  }
  // The statistics window's player list: "All" players of every club, the longest it holds.
  {
    StatisticsWindow window(context, work.path());
    window.show();
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer clock;
      clock.start();
      auto* reportType = window.findChild<QComboBox*>("Combo3");
      reportType->setCurrentIndex(i % 2 == 0 ? 0 : 1);
      Q_EMIT reportType->activated(reportType->currentIndex());
      QApplication::processEvents();
      times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("%-28s %9.1f ms\n", "statistics: change type", median(times));
  }
  return 0;
}
