/*
 * Lets the user choose a report, its subject and its filters, then runs the report, the web site
 * or a chart and shows the result. Choices go into form_, and refreshFromModel copies form_ back
 * to the widgets, so form_ is the one source of what is shown. Long work goes through startRun,
 * which takes one function for the run and another for its end; the two share a result held on the
 * heap. Inputs are disabled meanwhile, and closing waits for the run to stop. A finished report
 * opens in a viewer with a function that can run it again for a save.
 */
#include "ui/statistics_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "matches/calendar_date.h"
#include "report/header_file_consent.h"
#include "report/report_document.h"
#include "report/report_viewer.h"
#include "site/site_names.h"
#include "site/site_output.h"
#include "site/staged_site.h"
#include "stats/chart_data.h"
#include "stats/run_control.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "ui/background_run.h"
#include "ui/busy_cursor.h"
#include "ui/chart_window.h"
#include "ui/combo_entries_model.h"
#include "ui/control_name.h"
#include "ui/html_settings_dialog.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/report_viewer_window.h"
#include "ui/run_input_guard.h"
#include "ui/statistics_names.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

using namespace statistics_names;

namespace {

constexpr int kStatisticsHelpTopic = 700;
// The site's privacy box and the note on what the site publishes, in the "Include Web Pages"
// frame.
constexpr char kWebDatesOfBirth[] = "CheckDatesOfBirth";
constexpr char kWebPublishes[] = "LabelSitePublishes";

// Turns an id into an index for combos_, texts_, checks_ and their like. There is no range check,
// so the ids have to fit the arrays they index.
template <typename Id>
constexpr std::size_t at(Id id) {
  return static_cast<std::size_t>(id);
}

// A run again for a save, on this thread: the viewer's save waits for its file. Nothing
// cancels it, so it always ends one way or the other.
Result<void> runForSave(const Database& db, const ReportRequest& request, ReportDocument& report) {
  RunControl control;
  Result<RunEnd> run = runStatistics(db, request, report, control, RunPurpose::Save);
  // Only a failure is handed on; how a successful run ended is dropped, as nothing here can cancel
  // it.
  if (!run) return run.failure();
  return {};
}

// Picture buttons of the "Charts" frame: a few coloured bars, and a pie.
// A transparent 40 x 32 picture at the screens' pixel ratio, sharp on a scaled desktop.
QPixmap chartIconPixmap() {
  // At a ratio of 2 the pixmap holds 80 x 64 device pixels, while painters go on drawing in 40 x
  // 32. Without an application object the ratio is 1.
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(40, 32) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap has undefined contents, so it must be filled before anything is drawn over it.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QIcon barChartIcon() {
  QPixmap pixmap = chartIconPixmap();
  QPainter p(&pixmap);
  const QColor colours[] = {QColor(192, 192, 192), QColor(0, 0, 255), QColor(255, 0, 0),
                            QColor(0, 255, 0), QColor(0, 0, 255)};
  const int heights[] = {8, 16, 22, 28, 13};
  // Bars stand on y = 30, seven pixels apart: bar 3 starts at x = 3 + 21 = 24 and, being 28 high,
  // at y = 2. The outline reaches one pixel further right than the fill, which takes up the gap to
  // the next bar.
  for (int i = 0; i < 5; ++i) {
    p.fillRect(QRect(3 + i * 7, 30 - heights[i], 6, heights[i]), colours[i]);
    p.setPen(Qt::black);
    p.drawRect(QRect(3 + i * 7, 30 - heights[i], 6, heights[i]));
  }
  p.setPen(QPen(QColor(255, 128, 0), 2));
  p.drawPolyline(
      QPolygon({QPoint(6, 24), QPoint(13, 20), QPoint(20, 16), QPoint(27, 12), QPoint(34, 13)}));
  return QIcon(pixmap);
}

QIcon pieChartIcon() {
  QPixmap pixmap = chartIconPixmap();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::black);
  const QRect circle(6, 2, 28, 28);
  const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 255),
                            QColor(255, 255, 0)};
  // Degrees, adding up to 360 so that the pie closes. Slices start at 90, twelve o'clock, and run
  // anticlockwise: at 90, 290, 370 and 430. drawPie counts in sixteenths of a degree, hence the
  // factor below.
  const int spans[] = {200, 80, 60, 20};
  int start = 90;
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    p.drawPie(circle, start * 16, spans[i] * 16);
    start += spans[i];
  }
  return QIcon(pixmap);
}

QGroupBox* frame(const QString& name, const QString& caption) {
  auto* box = new QGroupBox(caption);
  box->setObjectName(name);
  return box;
}

// The lists whose entries stand for records: their open list shows the record number apart.
bool listsRecords(ComboId id) {
  return id == ComboId::Club || id == ComboId::Subject || id == ComboId::OpposingClub ||
         id == ComboId::Ground || id == ComboId::Grade;
}

// The open list of a record list: the names, and the record numbers lined up at the right in a
// narrow column of their own, out of the way of the names.
void shapeRecordList(QTreeView* view, const QFontMetrics& metrics) {
  view->header()->hide();
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setItemsExpandable(false);
  // A stretched last section would override the fixed width given to the number column below.
  view->header()->setStretchLastSection(false);
  // Settings for a single section need that column to exist, so combo() gives the box its model
  // before its view, and the view before this call.
  view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  view->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  // Room for six digits and a small margin.
  view->header()->resizeSection(1, metrics.horizontalAdvance(QStringLiteral("000000")) + 8);
}

}  // namespace

// Builds every control once, whatever the report type; later only visibility, state and contents
// change, through refreshFromModel.
StatisticsWindow::StatisticsWindow(const WindowContext& context, const QString& dataFolder,
                                   QWidget* mainWindow)
    : QDialog(mainWindow),
      context_(context),
      dataFolder_(dataFolder),
      mainWindow_(mainWindow),
      form_(context.db) {
  setObjectName(kStatistics);
  setWindowTitle(tr("Statistics"));
  // The window frees itself once a close is accepted, so it has to be created with new, and
  // pointers to it do not stay valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);

  QComboBox* report = combo(ComboId::ReportType, kReportType);
  report->setMinimumContentsLength(30);
  reportRow_ = new QWidget;
  auto* reportRow = new QHBoxLayout(reportRow_);
  reportRow->setContentsMargins(0, 0, 0, 0);
  reportRow->addWidget(labelFor(report, tr("Report")));
  reportRow->addWidget(report, 1);

  auto* left = new QVBoxLayout;
  left->addWidget(buildSubjectFrame());
  left->addWidget(buildFilterFrame());
  left->addStretch();
  auto* rightColumn = new QWidget;
  auto* right = new QVBoxLayout(rightColumn);
  right->setContentsMargins(0, 0, 0, 0);
  // A braced list is evaluated from left to right, so the frames are built and stacked in the
  // order written.
  for (QWidget* w :
       {buildChartsFrame(), buildLengthFrame(), buildQualifyFrame(), buildWebFrame()}) {
    right->addWidget(w);
    // The column is as wide as its widest frame, so the window keeps its size as frames come
    // and go with the report type.
    rightColumn->setMinimumWidth(std::max(rightColumn->minimumWidth(), w->sizeHint().width()));
  }
  right->addStretch();
  columns_ = new QWidget;
  auto* columns = new QHBoxLayout(columns_);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 3);
  columns->addWidget(rightColumn, 2);

  gauge_ = new QProgressBar;
  gauge_->setObjectName(kProgress);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setTextVisible(false);
  gauge_->setMaximumHeight(12);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(reportRow_);
  layout->addWidget(columns_, 1);
  layout->addWidget(buildButtons());
  layout->addWidget(gauge_);

  // These three are checked when the focus leaves them, by way of eventFilter and leaveBox. The
  // chart length and goal boxes are not.
  for (QLineEdit* box : {texts_[at(TextBoxId::DateFrom)], texts_[at(TextBoxId::DateTo)],
                         texts_[at(TextBoxId::ReportLength)]})
    box->installEventFilter(this);
  // One size for every report type, so the buttons never move: the size with every control
  // shown, taken before the first type hides some; the frames close up within it.
  ensurePolished();
  setFixedSize(sizeHint());
  // running(), startRun and closeEvent use run_ without testing it, so it has to exist before the
  // window can be used.
  run_ = new BackgroundRun(this);
  connect(run_, &BackgroundRun::progressed, gauge_, &QProgressBar::setValue);
  refreshFromModel();
}

StatisticsWindow::~StatisticsWindow() {
  // A run still going stops at its next progress point; the guard goes with it.
  delete run_;
  guard_.reset();
}

// Searches the application's windows, so no pointer has to be kept or cleared. Hidden windows are
// passed over, and the result is null when none is showing.
StatisticsWindow* StatisticsWindow::openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<StatisticsWindow*>(w);
    if (window && window->isVisible()) return window;
  }
  return nullptr;
}

QComboBox* StatisticsWindow::combo(ComboId id, const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(QLatin1String(name));
  // The width comes from the minimum length and not from the entries, so a new list of names
  // cannot upset the window's fixed size.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(24);
  box->setMaxVisibleItems(20);
  // The box is the model's parent, so the model goes when the box does.
  auto* model = new ComboEntriesModel(box);
  box->setModel(model);
  if (listsRecords(id)) {
    auto* view = new QTreeView;
    box->setView(view);
    shapeRecordList(view, box->fontMetrics());
  }
  combos_[at(id)] = box;
  comboModels_[at(id)] = model;
  // activated is sent for a choice by the user and not for setCurrentIndex, so refreshFromModel
  // cannot set off another choice from here.
  connect(box, &QComboBox::activated, this, [this, id](int index) {
    form_.choose(id, index);
    refreshFromModel();
  });
  return box;
}

QLineEdit* StatisticsWindow::textBox(TextBoxId id, const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  // A date as dd/mm/yyyy takes 10 characters, so 11 leaves one spare; the number boxes get 6.
  const int width = id == TextBoxId::DateFrom || id == TextBoxId::DateTo ? 11 : 6;
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(width, QLatin1Char('0'))) + 12);
  texts_[at(id)] = box;
  // textEdited reports typing but not setText, so a refresh does not feed back into the form.
  // Nothing is refreshed here either, which leaves the text alone while the user types.
  connect(box, &QLineEdit::textEdited, this, [this, id](const QString& text) {
    // The form holds text in the database's encoding: it is encoded on the way in here and decoded
    // in refreshFromModel.
    std::string typed = encodeText(text, context_.db.header.textEncoding());
    switch (id) {
      // The form tells the two dates apart by number, 0 for the first and 1 for the last, as
      // leaveBox does too.
      case TextBoxId::DateFrom:
        form_.setDateText(0, typed);
        break;
      case TextBoxId::DateTo:
        form_.setDateText(1, typed);
        break;
      case TextBoxId::ReportLength:
        form_.setReportLengthText(typed);
        break;
      case TextBoxId::ChartLength:
        form_.setChartLengthText(typed);
        break;
      case TextBoxId::GoalQualify:
        form_.setQualifyText(typed);
        break;
    }
  });
  return box;
}

QCheckBox* StatisticsWindow::checkBox(CheckId id, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  checks_[at(id)] = box;
  // clicked is sent for the user's click and not for setChecked, so refreshFromModel can tick
  // boxes without coming back here. The refresh afterwards shows whatever else the form changed in
  // answer.
  connect(box, &QCheckBox::clicked, this, [this, id](bool ticked) {
    if (id == CheckId::IncludeHistory)
      form_.setIncludeHistory(ticked);
    else
      form_.setWebOption(id, ticked);
    refreshFromModel();
  });
  return box;
}

QLabel* StatisticsWindow::labelFor(QWidget* control, const QString& caption) {
  auto* label = new QLabel(caption);
  label->setBuddy(control);
  // The pair is remembered so that refreshFromModel can hide or grey the label together with its
  // control.
  labels_.emplace_back(label, control);
  return label;
}

QWidget* StatisticsWindow::buildSubjectFrame() {
  QGroupBox* box = frame(kSubjectFrame, tr("Report Subject"));
  QComboBox* club = combo(ComboId::Club, kClub);
  QComboBox* subject = combo(ComboId::Subject, kSubject);
  subjectLabel_ = labelFor(subject, tr("Player"));
  subjectLabel_->setObjectName(kSubjectLabel);

  auto* options = new QHBoxLayout;
  const QString captions[] = {tr("Active"), tr("All"), tr("Global")};
  // The index is cast to ListOption, so the captions must stand in the order of that enum;
  // refreshFromModel compares by the same index.
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(captions[i]);
    option->setObjectName(controlName("Option1", i));
    listOptions_[static_cast<std::size_t>(i)] = option;
    options->addWidget(option);
    connect(option, &QRadioButton::clicked, this, [this, i] {
      form_.chooseListOption(static_cast<ListOption>(i));
      refreshFromModel();
    });
  }
  options->addStretch();
  // Not made by labelFor, because it names three buttons and not one control; refreshFromModel
  // shows and hides it along with them.
  listLabel_ = new QLabel(tr("List"));

  auto* layout = new QFormLayout(box);
  layout->addRow(labelFor(club, tr("Club")), club);
  layout->addRow(subjectLabel_, subject);
  layout->addRow(listLabel_, options);
  return box;
}

QWidget* StatisticsWindow::buildFilterFrame() {
  QGroupBox* box = frame(kFilterFrame, tr("Filter"));
  QComboBox* vs = combo(ComboId::OpposingClub, kOpposingClub);
  QLineEdit* from = textBox(TextBoxId::DateFrom, kDateFrom);
  QLineEdit* to = textBox(TextBoxId::DateTo, kDateTo);
  auto* dates = new QGridLayout;
  dates->setVerticalSpacing(0);
  dates->addWidget(from, 0, 0);
  dates->addWidget(new QLabel(tr("to")), 0, 1);
  dates->addWidget(to, 0, 2);
  // The hints go in row 1, under the boxes in columns 0 and 2; column 1 holds the word "to". They
  // are disabled only to look grey.
  for (int column : {0, 2}) {
    auto* hint = new QLabel(tr("dd/mm/yyyy"));
    hint->setEnabled(false);
    dates->addWidget(hint, 1, column);
  }
  // An empty fourth column takes the spare width, so the date boxes stay together at the left.
  dates->setColumnStretch(3, 1);
  from->setToolTip(tr("First date, dd/mm/yyyy"));
  to->setToolTip(tr("Last date, dd/mm/yyyy"));

  QComboBox* ground = combo(ComboId::Ground, kGround);
  QComboBox* grade = combo(ComboId::Grade, kGrade);
  QComboBox* rating = combo(ComboId::Rating, kRating);
  QCheckBox* history = checkBox(CheckId::IncludeHistory, kIncludeHistory, tr("Include History"));

  auto* layout = new QFormLayout(box);
  layout->addRow(labelFor(vs, tr("Vs")), vs);
  layout->addRow(labelFor(from, tr("Date Range")), dates);
  layout->addRow(labelFor(ground, tr("Played at")), ground);
  layout->addRow(labelFor(grade, tr("Grade")), grade);
  layout->addRow(labelFor(rating, tr("Player Rating")), rating);
  layout->addRow(QString(), history);
  return box;
}

QWidget* StatisticsWindow::buildLengthFrame() {
  lengthFrame_ = frame(kLengthFrame, tr("Length"));
  QLineEdit* report = textBox(TextBoxId::ReportLength, kReportLength);
  report->setAlignment(Qt::AlignRight);
  QLineEdit* chart = textBox(TextBoxId::ChartLength, kChartLength);
  auto* layout = new QFormLayout(lengthFrame_);
  layout->addRow(labelFor(report, tr("Report")), report);
  layout->addRow(labelFor(chart, tr("Chart")), chart);
  return lengthFrame_;
}

QWidget* StatisticsWindow::buildQualifyFrame() {
  qualifyFrame_ = frame(kQualifyFrame, tr("Goal Qualify"));
  QLineEdit* attempts = textBox(TextBoxId::GoalQualify, kGoalQualify);
  auto* layout = new QFormLayout(qualifyFrame_);
  layout->addRow(labelFor(attempts, tr("Attempts")), attempts);
  return qualifyFrame_;
}

QWidget* StatisticsWindow::buildChartsFrame() {
  chartsFrame_ = frame(kChartsFrame, tr("Charts"));
  QPushButton* bars = pushButton(kBarChart, QString());
  bars->setIcon(barChartIcon());
  bars->setIconSize(QSize(40, 32));
  bars->setToolTip(tr("Bar chart of the player's points in each match"));
  // The button shows a picture and no text, so this is what a screen reader can say.
  bars->setAccessibleName(tr("Bar chart"));
  QPushButton* pie = pushButton(kPieChart, QString());
  pie->setIcon(pieChartIcon());
  pie->setIconSize(QSize(40, 32));
  pie->setToolTip(tr("Pie chart of the player's score types"));
  pie->setAccessibleName(tr("Pie chart"));
  connect(bars, &QPushButton::clicked, this, [this] { showChart(true); });
  connect(pie, &QPushButton::clicked, this, [this] { showChart(false); });
  auto* layout = new QHBoxLayout(chartsFrame_);
  layout->addWidget(bars);
  layout->addWidget(pie);
  layout->addStretch();
  return chartsFrame_;
}

QWidget* StatisticsWindow::buildWebFrame() {
  // Holds the framed options and, below the frame, the box for a page per grade. That box is
  // outside webFrame_, so its visibility follows its own model and not the group's.
  auto* holder = new QWidget;
  webFrame_ = frame(kWebFrame, tr("Include Web Pages"));
  struct WebBox {
    CheckId id;
    const char* name;
    const char* caption;
  };
  const WebBox boxes[] = {
      {CheckId::WebPlayers, kWebPlayers, "Players"},
      {CheckId::WebMatches, kWebMatches, "Matches"},
      {CheckId::WebLadder, kWebLadder, "Ladder"},
      {CheckId::WebIndividualPoints, kWebIndividualPoints, "Indiv Pts"},
      {CheckId::WebBarCharts, kWebBarCharts, "BarChart"},
      {CheckId::WebPieCharts, kWebPieCharts, "PieChart"},
      {CheckId::WebYoungestPlayers, kWebYoungestPlayers, "Young Playrs"},
  };
  auto* grid = new QGridLayout(webFrame_);
  int i = 0;
  for (const WebBox& b : boxes) {
    QCheckBox* box = checkBox(b.id, QLatin1String(b.name), tr(b.caption));
    // Two to a row: the seventh box, i = 6, lands in row 3, column 0.
    grid->addWidget(box, i / 2, i % 2);
    ++i;
  }
  QCheckBox* eachGrade =
      checkBox(CheckId::WebPagePerGrade, kWebPagePerGrade, tr("Web Page for each Grade"));
  QCheckBox* births =
      checkBox(CheckId::WebDatesOfBirth, kWebDatesOfBirth, tr("Show dates of birth"));
  // The first free row after the pairs: with seven boxes i is 7, so this goes in row 4 and the
  // note below in row 5. Both formulas still hold when a box is added.
  grid->addWidget(births, (i + 1) / 2, 0, 1, 2, Qt::AlignLeft);
  // What goes out to the public, said before it goes.
  auto* published = new QLabel(
      tr("The site publishes results with scores, line-ups, tables, leaders and each listed "
         "player's figures and charts. Dates of birth only with \"Show dates of birth\"; "
         "youngest players show ages in years. A player marked \"Leave off the web site\" has "
         "no page and is shown as \"Player\"."));
  published->setObjectName(QLatin1String(kWebPublishes));
  published->setWordWrap(true);
  grid->addWidget(published, (i + 3) / 2, 0, 1, 2);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webFrame_);
  // At its own width: a click beside its words, in the empty row, does not tick it.
  layout->addWidget(eachGrade, 0, Qt::AlignLeft);
  return holder;
}

QWidget* StatisticsWindow::buildButtons() {
  auto* holder = new QWidget;
  QPushButton* generate = pushButton(kGenerate, tr("Generate!"));
  QPushButton* cancel = pushButton(kCancel, tr("Cancel"));
  cancel->setEnabled(false);  // until a run starts
  QPushButton* help = pushButton(kHelp, tr("Help"));
  QPushButton* close = pushButton(kClose, tr("Close"));
  close->setDefault(true);
  generate_ = generate;
  cancel_ = cancel;
  help_ = help;
  close_ = close;
  connect(generate, &QPushButton::clicked, this, &StatisticsWindow::generate);
  connect(cancel, &QPushButton::clicked, this, [this] {
    run_->cancel();
    cancel_->setEnabled(false);  // once is enough; the run stops at its next progress point
  });
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QPushButton::clicked, this,
          [this] { context_.platform.showHelp(kStatisticsHelpTopic); });
  // Button, title bar and Escape all end in closeEvent, so a run in progress is treated alike for
  // each.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(generate);
  layout->addWidget(cancel);
  layout->addStretch();
  layout->addWidget(help);
  layout->addWidget(close);
  return holder;
}

void StatisticsWindow::fillCombo(ComboId id) {
  QComboBox* box = combos_[at(id)];
  const ComboModel& model = form_.combo(id);
  // Entries are handed over only when they differ from those last shown, which spares long lists
  // of names a rebuild at every refresh.
  if (shownEntries_[at(id)] != model.entries) {
    comboModels_[at(id)]->setEntries(model, context_.db.header.textEncoding());
    shownEntries_[at(id)] = model.entries;
  }
  // Set after the entries, since the index counts in the new list.
  box->setCurrentIndex(model.chosen);
  box->setEnabled(model.enabled);
  box->setVisible(model.visible);
}

// Brings every widget into line with form_. It is called after each choice, message or settings
// dialog that may have changed the form, and can be repeated at will, because it reads the form
// and writes only to widgets.
void StatisticsWindow::refreshFromModel() {
  // Goes through the whole array without a null test, so a combo must have been built for every
  // ComboId before the first refresh.
  for (QComboBox* box : combos_) box->blockSignals(true);
  for (ComboId id : {ComboId::Subject, ComboId::OpposingClub, ComboId::ReportType, ComboId::Club,
                     ComboId::Ground, ComboId::Grade, ComboId::Rating})
    fillCombo(id);
  for (QComboBox* box : combos_) box->blockSignals(false);

  for (TextBoxId id : {TextBoxId::DateFrom, TextBoxId::DateTo, TextBoxId::ReportLength,
                       TextBoxId::ChartLength, TextBoxId::GoalQualify}) {
    const TextBoxModel& model = form_.textBox(id);
    QLineEdit* box = texts_[at(id)];
    // Set before the text, because setText cuts to the length limit in force at the time.
    box->setMaxLength(static_cast<int>(model.maxLength));
    // A validator is added the first time only, so repeated refreshes do not pile them up.
    if (model.numbers && !box->validator()) limitToNumbers(box, *model.numbers);
    const QString text = decodeText(model.text, context_.db.header.textEncoding());
    // Setting an equal text would still move the cursor to the end, so it is left alone.
    if (box->text() != text) box->setText(text);
    box->setVisible(model.visible);
  }
  for (CheckId id :
       {CheckId::IncludeHistory, CheckId::WebPlayers, CheckId::WebMatches, CheckId::WebLadder,
        CheckId::WebIndividualPoints, CheckId::WebBarCharts, CheckId::WebPieCharts,
        CheckId::WebYoungestPlayers, CheckId::WebPagePerGrade, CheckId::WebDatesOfBirth}) {
    const CheckModel& model = form_.check(id);
    QCheckBox* box = checks_[at(id)];
    box->setChecked(model.ticked);
    box->setEnabled(model.enabled);
    box->setVisible(model.visible);
  }
  const bool listShown = form_.groupVisible(GroupId::ListOptions);
  for (std::size_t i = 0; i < listOptions_.size(); ++i) {
    // Qt refuses to untick the ticked button of an exclusive set. Going from option 0 to 2, the
    // false for 0 does nothing, and the true for 2 then clears 0.
    listOptions_[i]->setChecked(static_cast<std::size_t>(form_.listOption()) == i);
    listOptions_[i]->setVisible(listShown);
  }
  listLabel_->setVisible(listShown);
  subjectLabel_->setText(decodeText(form_.subjectLabel(), context_.db.header.textEncoding()));
  chartsFrame_->setVisible(form_.groupVisible(GroupId::Charts));
  lengthFrame_->setVisible(form_.groupVisible(GroupId::Length));
  qualifyFrame_->setVisible(form_.groupVisible(GroupId::GoalQualify));
  webFrame_->setVisible(form_.groupVisible(GroupId::IncludeWebPages));
  // A label goes with the control it names.
  for (const auto& [label, control] : labels_) {
    // isHidden tells the control's own setting. isVisible would be false for all of them while the
    // window itself is not yet on screen, as in the constructor's refresh.
    label->setVisible(!control->isHidden());
    label->setEnabled(control->isEnabled());
  }
}

// The check runs first and the event is then passed on, so the box still does its own work on
// losing the focus.
bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only a move to another control of the program leaves the box; switching windows does not.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (TextBoxId id : {TextBoxId::DateFrom, TextBoxId::DateTo, TextBoxId::ReportLength})
        if (watched == texts_[at(id)]) leaveBox(id);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void StatisticsWindow::leaveBox(TextBoxId id) {
  // Showing the message moves the focus and can bring another FocusOut here while the first
  // question is open; the flag drops it.
  if (checkingBox_) return;
  const bool length = id == TextBoxId::ReportLength;
  // Also 0 for the report length, where it is not used.
  const int which = id == TextBoxId::DateTo ? 1 : 0;
  std::optional<Message> problem = length ? form_.leaveReportLength() : form_.leaveDateBox(which);
  if (!problem) return;
  checkingBox_ = true;
  const Answer answer = context_.platform.showMessage(*problem);
  // The form decides from the answer whether the user is sent back to the box. It may have changed
  // the text as well, so the refresh comes before the focus returns.
  const bool back =
      length ? form_.answerLengthMessage(answer) : form_.answerDateMessage(which, answer);
  checkingBox_ = false;
  refreshFromModel();
  if (back) texts_[at(id)]->setFocus(Qt::OtherFocusReason);
}

// The form's choices plus the day and the league mode. Both are part of what a save compares, so a
// report shown yesterday counts as changed today.
ReportRequest StatisticsWindow::currentRequest() const {
  ReportRequest request = form_.request();
  request.today = dateText(context_.today());
  request.leagueMode = context_.db.header.leagueModeOr(context_.leagueMode);
  return request;
}

bool StatisticsWindow::running() const {
  return run_->running();
}

void StatisticsWindow::setRunning(bool running) {
  // The choices and the buttons that start a run or leave the window wait for the run; the
  // progress bar and Cancel are what the user has meanwhile.
  for (QWidget* w : {reportRow_, columns_}) w->setEnabled(!running);
  for (QPushButton* b : {generate_, help_, close_}) b->setEnabled(!running);
  // Enabled before it is given the focus below, because a disabled widget cannot take it. The same
  // holds for generate_ at the end of a run.
  cancel_->setEnabled(running);
  if (running) {
    guard_ = std::make_unique<RunInputGuard>(cancel_);
    cancel_->setFocus(Qt::OtherFocusReason);
  } else {
    guard_.reset();
    gauge_->setValue(0);
    generate_->setFocus(Qt::OtherFocusReason);
  }
}

// work runs away from this window's thread, so it must touch neither widgets nor form_; callers
// give it copies and a pointer to the database. ended runs afterwards on the window's side and
// reads what work stored.
void StatisticsWindow::startRun(std::function<void(RunControl&)> work,
                                std::function<void()> ended) {
  // A second start is dropped silently: neither of its functions is called.
  if (run_->running()) return;
  setRunning(true);
  run_->start(std::move(work), [this, ended = std::move(ended)] {
    setRunning(false);
    // A close asked for during the run comes before everything else, so no failure message and no
    // result appear on the way out.
    if (closeWhenStopped_) {
      close();
      return;
    }
    // On an unexpected failure ended() is skipped, as the stored result may never have been
    // filled. Ordinary failures travel inside the result and are shown by ended().
    if (const std::optional<std::string>& failure = run_->unexpectedFailure()) {
      context_.platform.showMessage(criticalMessage("The run stopped: " + *failure));
      return;
    }
    ended();
  });
}

// For a save while this window is open: leaves the report alone when the choices are still those
// it was made from, and otherwise runs it again on this thread.
Result<void> StatisticsWindow::bringUpToDate(const ReportRequest& shown, ReportDocument& report) {
  const ReportRequest now = currentRequest();
  if (now == shown) return {};
  BusyCursor busy;
  // Starts from an empty document, so nothing of the report shown before stays in the one saved.
  report = ReportDocument();
  return runForSave(context_.db, now, report);
}

void StatisticsWindow::generate() {
  // A copy taken before the run, which the result is later shown with, so the viewer knows what
  // its report was made from.
  const ReportRequest request = currentRequest();
  if (request.reportType == ReportType::WebPages) {
    generateWebPages(request);
    return;
  }
  // Filled on the run's thread, read here once it has ended.
  auto report = std::make_shared<ReportDocument>();
  // Three layers: empty when the run stored nothing, then failure or success, and within success
  // how the run ended. Only a completed run opens the viewer; a cancelled one ends quietly.
  auto outcome = std::make_shared<std::optional<Result<RunEnd>>>();
  const Database* db = &context_.db;
  startRun([db, request, report, outcome](
               RunControl& control) { *outcome = runStatistics(*db, request, *report, control); },
           [this, request, report, outcome] {
             const std::optional<Result<RunEnd>>& run = *outcome;
             if (!run) return;
             if (!*run) {
               context_.platform.showMessage(run->failure());
               return;
             }
             if (run->value() == RunEnd::Completed) showInViewer(request, *report);
           });
}

void StatisticsWindow::showInViewer(const ReportRequest& request, const ReportDocument& report) {
  // A save writes the report the statistics window asks for at that moment, run again only
  // when that differs from what was shown; with the window closed, as it was asked for here.
  Database* db = &context_.db;
  // The function and not its result, so the date is that of the save and not of the showing.
  CalendarDate (*today)() = context_.today;
  // Does not capture this: the viewer can outlive the window, which deletes itself on closing. The
  // window is looked up at each save instead, while the database has to last as long as the viewer
  // may save.
  ReportRerun rerun = [db, today, request](ReportDocument& shown) -> Result<void> {
    if (StatisticsWindow* open = openWindow()) return open->bringUpToDate(request, shown);
    ReportRequest again = request;
    again.today = dateText(today());
    if (again == request) return {};
    shown = ReportDocument();
    return runForSave(*db, again, shown);
  };
  ReportViewerWindow::present(context_.platform, dataFolder_, this, report,
                              ReportSource::StatisticsRun, std::move(rerun));
}

void StatisticsWindow::generateWebPages(const ReportRequest& request) {
  SiteRequest site = siteRequestOf(form_, siteDestination(context_.db.header));
  // Settings are checked before any run starts. Ok opens the settings at the box concerned, and
  // either way the method returns, so the user presses "Generate!" again.
  if (std::optional<SiteSettingsProblem> problem =
          siteSettingsProblem(context_.db.header, site.destination)) {
    if (context_.platform.showMessage(problem->message) == Answer::Ok)
      openHtmlSettingsAt(problem->box);
    return;
  }
  site.report = request;
  HeaderFileConsentFile consent(HeaderFileConsentFile::userFile());
  // The header file and comment are settled here, before the run is given its own copy of site; a
  // later change to site would not reach it.
  site.headerFile = permittedHeaderFile(context_.db.header, consent, nullptr);
  site.markupComment = permittedComment(context_.db.header, consent, nullptr);
  // The inner optional can be empty on success too; then there is no outcome to announce, and the
  // window says nothing.
  auto outcome = std::make_shared<std::optional<Result<std::optional<SiteOutcome>>>>();
  Database* db = &context_.db;
  startRun([db, site,
            outcome](RunControl& control) { *outcome = generateStagedSite(*db, site, control); },
           [this, outcome] {
             if (!*outcome) return;
             const Result<std::optional<SiteOutcome>>& result = **outcome;
             if (!result) {
               context_.platform.showMessage(result.failure());
               return;
             }
             if (result.value())
               context_.platform.showMessage(siteCompletionMessage(*result.value()));
           });
}

void StatisticsWindow::openHtmlSettingsAt(HtmlSettingsBox box) {
  // Over this window, which stays open with the report and player chosen: once the setting is
  // mended, "Generate!" is one click away.
  HtmlSettingsDialog dialog(context_.db, context_.platform, this);
  // The page is brought to the front first, since a field on a hidden page cannot take the focus.
  // If a name is not found, the dialog still opens, just without the jump.
  if (auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("TabStrip1")))
    tabs->setCurrentIndex(0);
  const QString name =
      box == HtmlSettingsBox::FilePrefix ? QStringLiteral("Text2") : QStringLiteral("Text8");
  if (auto* field = dialog.findChild<QLineEdit*>(name)) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
  }
  dialog.exec();
  // The dialog was given the database, and what it changed there may alter what the form shows.
  refreshFromModel();
}

void StatisticsWindow::showChart(bool bars) {
  const ReportRequest request = currentRequest();
  const Database* db = &context_.db;
  if (bars) {
    auto chart = std::make_shared<std::optional<Result<std::optional<BarChartData>>>>();
    // The text as it stands in the form, copied now so that the run does not read form_ while it
    // works.
    const std::string length = form_.textBox(TextBoxId::ChartLength).text;
    startRun([db, request, length,
              chart](RunControl& control) { *chart = barChartData(*db, request, length, control); },
             [this, chart] { showChartWindow(*chart); });
    return;
  }
  auto chart = std::make_shared<std::optional<Result<std::optional<PieChartData>>>>();
  startRun(
      [db, request, chart](RunControl& control) { *chart = pieChartData(*db, request, control); },
      [this, chart] { showChartWindow(*chart); });
}

// Serves bar and pie charts alike, whose results have the same layers: nothing stored, a failure,
// cancelled, or the data. The data is moved out into the window, so a result can be shown once
// only.
template <typename Chart>
void StatisticsWindow::showChartWindow(std::optional<Result<std::optional<Chart>>>& chart) {
  if (!chart) return;
  if (!*chart) {
    context_.platform.showMessage(chart->failure());
    return;
  }
  if (!chart->value()) return;  // cancelled
  ChartWindow window(std::move(*chart->value()), context_.platform, this);
  window.exec();
}

// QDialog would merely hide the window on Escape. Going through close() gives closeEvent its say
// and lets the window be deleted.
void StatisticsWindow::reject() {
  close();
}

// May be passed twice. During a run the first pass cancels it and refuses the close; the function
// for the run's end in startRun sees closeWhenStopped_ and calls close() again, which then goes
// through.
void StatisticsWindow::closeEvent(QCloseEvent* event) {
  if (run_->running()) {
    // The run stops at its next progress point; the window closes as soon as it has.
    closeWhenStopped_ = true;
    run_->cancel();
    event->ignore();
    return;
  }
  form_.close();
  // The main window is shown again before this one goes; it may be null, hence the test.
  if (mainWindow_) mainWindow_->show();
  event->accept();
}

}  // namespace ovalbook
