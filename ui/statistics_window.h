#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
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

class ComboEntriesModel;
class ReportDocument;

// Form6 ("Statistics"): the report catalogue with its filters, "Generate!" into the report
// viewer, the two charts of a player, and the options remembered with the database. Modeless;
// the main window is hidden while it is open and shown again when it closes.
class StatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  // dataFolder: the per-user folder that takes the report viewer's preview file.
  StatisticsWindow(const WindowContext& context, const QString& dataFolder,
                   QWidget* mainWindow = nullptr);

  // The statistics window that is open, or nullptr.
  static StatisticsWindow* openWindow();

  // What "Generate!" would hand to the run now: the window's request with today's date and the
  // rugby code of the database (the main window's when the database records none).
  ReportRequest currentRequest() const;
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
  void setProgress(int percent);

  WindowContext context_;
  QString dataFolder_;
  QPointer<QWidget> mainWindow_;
  StatisticsForm form_;
  bool checkingBox_ = false;

  std::array<QComboBox*, 7> combos_{};
  std::array<ComboEntriesModel*, 7> comboModels_{};
  std::array<std::vector<std::string>, 7> shownEntries_;
  std::array<QLineEdit*, 5> texts_{};
  std::array<QCheckBox*, 9> checks_{};
  std::array<QRadioButton*, 3> listOptions_{};
  std::vector<std::pair<QLabel*, QWidget*>> labels_;
  QLabel* subjectLabel_ = nullptr;
  QLabel* listLabel_ = nullptr;
  QGroupBox* chartsFrame_ = nullptr;
  QGroupBox* lengthFrame_ = nullptr;
  QGroupBox* qualifyFrame_ = nullptr;
  QGroupBox* webFrame_ = nullptr;
  QProgressBar* gauge_ = nullptr;
};

}  // namespace ovalbook
