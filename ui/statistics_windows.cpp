#include "ui/statistics_windows.h"

#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include "matches/calendar_date.h"
#include "matches/match_details.h"
#include "report/report_renderer.h"
#include "report/report_viewer.h"
#include "stats/match_report_run.h"
#include "store/database.h"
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
Result<ReportDocument> matchReportNow(const Database& db, CalendarDate today,
                                      const MatchDetails& match) {
  return matchReportDocument(db, match.reportData(), dateText(today));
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
  Result<ReportDocument> report = matchReportNow(context.db, context.today(), match);
  if (!report) {
    context.platform.showMessage(report.failure());
    return;
  }
  QPointer<QWidget> window(matchWindow);
  const MatchDetails* details = &match;
  const Database* database = &context.db;
  CalendarDate (*today)() = context.today;
  // A save reads the match window again: what it shows may have changed since.
  ReportRerun rerun = [window, details, database, today](ReportDocument& shown) -> Result<void> {
    // The report reads the match window; once that is gone there is nothing to read.
    if (!window) {
      return Message{
          encodeText(QObject::tr("The match window has been closed. Open the match again and "
                                 "press \"Report\" to produce its report."),
                     TextEncoding::Utf8),
          MessageIcon::Information,
          MessageButtons::Ok,
          {}};
    }
    Result<ReportDocument> again = matchReportNow(*database, today(), *details);
    if (!again) return again.failure();
    shown = std::move(again).value();
    return {};
  };
  ReportViewerWindow::present(context.platform, previewFolder(dataFolder), matchWindow,
                              report.value(), ReportSource::MatchReport, std::move(rerun));
}

}  // namespace ovalbook
