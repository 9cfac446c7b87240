#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "site/site_names.h"
#include "stats/statistics_form.h"
#include "store/message.h"
#include "store/result.h"
#include "ui/window_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ovalbook {

class BackgroundRun;
class ComboEntriesModel;
class ReportDocument;
class RunControl;
class RunInputGuard;

// Form6 ("Statistics"): the report catalogue with its filters, "Generate!" into the report
// viewer, the two charts of a player, and the options remembered with the database. Modeless;
// the main window is hidden while it is open and shown again when it closes.
//
// A report, a chart's data and the web site are made on a thread of their own while the window
// moves its progress bar and keeps answering: "Cancel" stops the run, which then shows nothing
// and leaves nothing behind. While one runs, only "Cancel" takes the user's clicks and keys, in
// this window and every other, so nothing changes the database under it.
class StatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  // dataFolder: the per-user folder that takes the report viewer's preview file.
  StatisticsWindow(const WindowContext& context, const QString& dataFolder,
                   QWidget* mainWindow = nullptr);
  ~StatisticsWindow() override;

  // The statistics window that is open, or nullptr.
  static StatisticsWindow* openWindow();

  // What "Generate!" would hand to the run now: the window's request with today's date and the
  // rugby code of the database (the main window's when the database records none).
  ReportRequest currentRequest() const;
  // Whether a report, a chart or the web site is being made.
  bool running() const;
  // The report viewer's save: the report the window asks for now. When that is not the
  // request the report was made from, the report is run again into the document.
  Result<void> bringUpToDate(const ReportRequest& shown, ReportDocument& report);

  void refreshFromModel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QWidget* buildSubjectFrame();
  QWidget* buildFilterFrame();
  QWidget* buildLengthFrame();
  QWidget* buildQualifyFrame();
  QWidget* buildChartsFrame();
  QWidget* buildWebFrame();
  QWidget* buildButtons();
  QComboBox* combo(ComboId id, const char* name);
  QLineEdit* textBox(TextBoxId id, const QString& name);
  QCheckBox* checkBox(CheckId id, const QString& name, const QString& caption);
  QLabel* labelFor(QWidget* control, const QString& caption);

  void fillCombo(ComboId id);
  void leaveBox(TextBoxId id);
  void generate();
  // "**Generate Web Pages**": the site into the HTML settings' folder, then what was written.
  void generateWebPages(const ReportRequest& request);
  // The HTML settings, modal over this window, with the focus in the box a refusal of the site
  // named.
  void openHtmlSettingsAt(HtmlSettingsBox box);
  void showChart(bool bars);
  template <typename Chart>
  void showChartWindow(std::optional<Result<std::optional<Chart>>>& chart);
  void showInViewer(const ReportRequest& request, const ReportDocument& report);
  // Runs work on the run's thread with the window's controls closed to the user, then, back on
  // this thread, ended, which finds how the run went (cancelled too) where work left it. A close
  // asked for meanwhile cancels the run and closes the window, without ended, once it stopped.
  void startRun(std::function<void(RunControl&)> work, std::function<void()> ended);
  void setRunning(bool running);

  WindowContext context_;
  QString dataFolder_;
  QPointer<QWidget> mainWindow_;
  StatisticsForm form_;
  bool checkingBox_ = false;

  std::array<QComboBox*, 7> combos_{};
  std::array<ComboEntriesModel*, 7> comboModels_{};
  std::array<std::vector<std::string>, 7> shownEntries_;
  std::array<QLineEdit*, 5> texts_{};
  std::array<QCheckBox*, 10> checks_{};
  std::array<QRadioButton*, 3> listOptions_{};
  std::vector<std::pair<QLabel*, QWidget*>> labels_;
  QLabel* subjectLabel_ = nullptr;
  QLabel* listLabel_ = nullptr;
  QGroupBox* chartsFrame_ = nullptr;
  QGroupBox* lengthFrame_ = nullptr;
  QGroupBox* qualifyFrame_ = nullptr;
  QGroupBox* webFrame_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QWidget* reportRow_ = nullptr;
  QWidget* columns_ = nullptr;
  QPushButton* generate_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* close_ = nullptr;
  BackgroundRun* run_ = nullptr;
  std::unique_ptr<RunInputGuard> guard_;
  bool closeWhenStopped_ = false;
};

}  // namespace ovalbook
