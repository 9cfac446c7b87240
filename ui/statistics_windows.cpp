#include "ui/statistics_windows.h"

#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include "matches/calendar_date.h"
#include "matches/match_details.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "report/report_viewer.h"
#include "store/database.h"
#include "store/store_error.h"
#include "ui/busy_cursor.h"
#include "ui/platform.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_window.h"
#include "ui/text_codec.h"
#include "ui/window_context.h"

namespace ovalbook {

namespace {

// The preview file goes where the user may write: the program's own folder may not be.
QString previewFolder(const QString& dataFolder) {
  if (!dataFolder.isEmpty()) return dataFolder;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The match report of what the match window shows now, dated today.
ReportDocument matchReportNow(const Database& db, CalendarDate today, const MatchDetails& match) {
  ReportDocument report;
  report.setToday(dateText(today));
  writeMatchReport(db, match.reportData(), report);
  return report;
}

}  // namespace

void showStatisticsWindow(QWidget* mainWindow, const WindowContext& context,
                          const QString& dataFolder) {
  StatisticsWindow* window = StatisticsWindow::openWindow();
  if (!window) {
    BusyCursor busy;  // its player and team lists take a moment on a large database
    window = new StatisticsWindow(context, previewFolder(dataFolder), mainWindow);
    if (mainWindow) mainWindow->hide();
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void showMatchReport(QWidget* matchWindow, const WindowContext& context, const MatchDetails& match,
                     const QString& dataFolder) {
  ReportDocument report;
  try {
    report = matchReportNow(context.db, context.today(), match);
  } catch (const StoreError& e) {
    context.platform.showMessage(
        criticalMessage(std::string("The match report could not be made: ") + e.what()));
    return;
  }
  QPointer<QWidget> window(matchWindow);
  const MatchDetails* details = &match;
  const Database* database = &context.db;
  CalendarDate (*today)() = context.today;
  // A save reads the match window again: what it shows may have changed since.
  ReportRerun rerun = [window, details, database,
                       today](ReportDocument& shown) -> Result<void> {
    // The report reads the match window; once that is gone there is nothing to read.
    if (!window) {
      return Message{
          encodeText(QObject::tr("The match window has been closed. Open the match again and "
                                 "press \"Report\" to produce its report.")),
          MessageIcon::Information,
          MessageButtons::Ok,
          {}};
    }
    shown = matchReportNow(*database, today(), *details);
    return {};
  };
  ReportViewerWindow::present(context.platform, previewFolder(dataFolder), matchWindow, report,
                              ReportSource::MatchReport, std::move(rerun));
}

}  // namespace ovalbook
