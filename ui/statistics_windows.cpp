#include "ui/statistics_windows.h"

#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include "matches/calendar_date.h"
#include "matches/match_details.h"
#include "report/match_report.h"
#include "report/report_viewer.h"
#include "report/report_writer.h"
#include "store/database.h"
#include "store/store_error.h"
#include "ui/platform.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_window.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

// The preview file goes where the user may write: the program's own folder may not be.
QString previewFolder(const QString& dataFolder) {
  if (!dataFolder.isEmpty()) return dataFolder;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The match report as the match window shows it now, written through the writer's mode.
std::optional<Message> writeMatchReportNow(const Database& db, const MatchDetails& match,
                                           ReportWriter& writer) {
  writer.setSettings(&db.header);
  writer.setToday(dateText(clockToday()));
  writeMatchReport(db, match, writer);
  return std::nullopt;
}

}  // namespace

void showStatisticsWindow(QWidget* mainWindow, Database& db, Platform& platform, bool leagueMode,
                          const QString& dataFolder) {
  StatisticsWindow* window = StatisticsWindow::openWindow();
  if (!window) {
    window = new StatisticsWindow(db, platform, leagueMode, previewFolder(dataFolder), mainWindow);
    if (mainWindow) mainWindow->hide();
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void showMatchReport(QWidget* matchWindow, Database& db, Platform& platform,
                     const MatchDetails& match, const QString& dataFolder) {
  ReportWriter writer;
  try {
    writeMatchReportNow(db, match, writer);
  } catch (const StoreError& e) {
    platform.showMessage(
        criticalMessage(std::string("The match report could not be made: ") + e.what()));
    return;
  }
  QPointer<QWidget> window(matchWindow);
  const MatchDetails* details = &match;
  const Database* database = &db;
  ReportRerun rerun = [window, details, database](ReportWriter& w) -> std::optional<Message> {
    // The report reads the match window; once that is gone there is nothing to read.
    if (!window) {
      return Message{
          encodeText(QObject::tr("The match window has been closed. Open the match again and "
                                 "press \"Report\" to produce its report.")),
          MessageIcon::Information,
          MessageButtons::Ok,
          {}};
    }
    return writeMatchReportNow(*database, *details, w);
  };
  ReportViewerWindow::present(platform, previewFolder(dataFolder), matchWindow, writer.lines(),
                              ReportSource::MatchReport, std::move(rerun));
}

}  // namespace ovalbook
