#pragma once

#include <QString>

class QWidget;

namespace ovalbook {

class MatchDetails;
struct WindowContext;

// "Statistics" of the main window: opens the statistics window (or brings the open one to the
// front) and hides the main window until it closes. dataFolder: the per-user folder for the
// report viewer's preview file; the program's per-user data folder when empty.
void showStatisticsWindow(QWidget* mainWindow, const WindowContext& context,
                          const QString& dataFolder = QString());

// "Report" of the match window: the match report of what the window shows, appended to the
// report viewer. Its "HTML Save", "Email It!" and "Preview + Print" run it again from the match
// window as it is then; match must live as long as matchWindow.
void showMatchReport(QWidget* matchWindow, const WindowContext& context, const MatchDetails& match,
                     const QString& dataFolder = QString());

}  // namespace ovalbook
