#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

#include "app/about_dialog.h"
#include "app/tip_dialog.h"
#include "store/database.h"
#include "ui/bonus_recalculation_dialog.h"
#include "ui/busy_cursor.h"
#include "ui/check_database_window.h"
#include "ui/control_name.h"
#include "ui/database_saved_text.h"
#include "ui/duplicate_players_window.h"
#include "ui/export_dialog.h"
#include "ui/html_settings_dialog.h"
#include "ui/import_dialog.h"
#include "ui/logo.h"
#include "ui/match_windows.h"
#include "ui/merge_dialog.h"
#include "ui/platform.h"
#include "ui/points_deductions_dialog.h"
#include "ui/reference_windows.h"
#include "ui/settings_dialog.h"
#include "ui/standard_keys.h"
#include "ui/statistics_windows.h"
#include "ui/text_codec.h"
#include "ui/undo_keys.h"
#include "ui/user_preferences.h"
#include "ui/window_keys.h"

namespace ovalbook {

namespace {

constexpr int kContentsHelpTopic = 10;

// The local .obd file a drag carries, or nothing.
QString droppedDatabase(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile() &&
        url.toLocalFile().endsWith(QStringLiteral(".obd"), Qt::CaseInsensitive))
      return url.toLocalFile();
  return {};
}

QPushButton* commandButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumHeight(30);
  return button;
}

}  // namespace

MainWindow::MainWindow(Database& db, Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      db_(db),
      platform_(platform),
      prompter_(platform),
      model_(db, UserPreferences(platform).leagueMode()),
      tipRandom_(clockSeededRandom()),
      recent_(UserPreferences(platform).recentDatabases()) {
  setObjectName("Form2");
  db_.keepsBackup = UserPreferences(platform).keepBackup();
  db_.locksItsFile = true;
  // Qt would end the program when the last window it counts closes. While this window is
  // hidden behind the match list or the statistics window, those count for nothing (they belong
  // to this window), so closing a message box that belongs to no window (as on a desktop
  // without a window manager, where none is active) or the report viewer would end the program
  // without the save question. The program ends where this window closes, and nowhere else.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(ovalbookIcon());
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);
  setAcceptDrops(true);

  buildMenus();
  setCentralWidget(buildControls());
  // Ctrl+S and F1 in the windows opened from here; this window's own are in its menus.
  qApp->installEventFilter(new WindowKeys(
      platform_,
      [this]() -> std::optional<QString> {
        if (!saveOpenDatabase()) return std::nullopt;
        return databaseSavedText(db_.databasePath);
      },
      this));
  statusBar()->setObjectName("statusLine");
  statusBar()->setSizeGripEnabled(false);
  // The database is left as it is: a recovered one is already the open database, and only a
  // start-up without one clears it (startUp).
  refreshFromModel();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::buildMenus() {
  auto addAction = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName("mnuFile");
  addAction(file, "mnuNew", tr("&New Database"), [this] {
    BusyCursor busy;
    if (model_.newDatabase(prompter_)) statusBar()->clearMessage();
    refreshFromModel();
  })->setShortcut(QKeySequence::New);
  addAction(file, "mnuOpen", tr("&Open Database..."), [this] {
    BusyCursor busy;
    if (model_.openDatabase(prompter_)) {
      statusBar()->clearMessage();
      rememberOpenDatabase();
    }
    refreshFromModel();
  })->setShortcut(QKeySequence::Open);
  recentMenu_ = file->addMenu(tr("&Recent Databases"));
  recentMenu_->setObjectName("mnuRecent");
  rebuildRecentMenu();
  file->addSeparator();
  save_ = addAction(file, "mnuSave", tr("&Save Database"), [this] { saveOpenDatabase(); });
  save_->setShortcut(QKeySequence::Save);
  saveAs_ = addAction(file, "mnuSaveAs", tr("Save Database &As..."), [this] {
    BusyCursor busy;
    if (model_.saveDatabaseAs(prompter_)) {
      rememberOpenDatabase();
      showSaved();
    }
    refreshFromModel();
  });
  saveAs_->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  addAction(file, "mnuImport", tr("&Import..."), [this] {
    showImportDialog(this, windowContext());
    refreshFromModel();
  });
  addAction(file, "mnuExport", tr("&Export..."),
            [this] { showExportDialog(this, windowContext()); });
  addAction(file, "mnuMerge", tr("&Merge Database..."), [this] {
    showMergeDialog(this, windowContext());
    refreshFromModel();
  });
  file->addSeparator();
  addAction(file, "mnuExit", tr("E&xit"), [this] {
    close();
  })->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  buildEditMenu();

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  tools->setObjectName("mnuTools");
  configMenu_ = addAction(tools, "mnuConfig", tr("&Config..."), [this] { openSettings(); });
  htmlConfigMenu_ =
      addAction(tools, "mnuHTMLConfig", tr("&HTML Config..."), [this] { openHtmlSettings(); });
  tools->addSeparator();
  checkDatabaseMenu_ = addAction(tools, "mnuCheckDatabase", tr("Check &Database..."),
                                 [this] { showCheckDatabase(this, windowContext()); });
  addAction(tools, "mnuDuplicatePlayers", tr("Find Duplicate &Players..."), [this] {
    showDuplicatePlayers(this, windowContext());
    refreshFromModel();
  });
  addAction(tools, "mnuPointsDeductions", tr("Points D&eductions..."), [this] {
    showPointsDeductions(this, windowContext());
    refreshFromModel();
  });
  addAction(tools, "mnuRecalculateBonus", tr("&Recalculate Bonus Points..."), [this] {
    showBonusRecalculation(this, windowContext());
    refreshFromModel();
  });

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName("mnuHelp");
  addAction(help, "mnuContents", tr("&Contents..."), [this] {
    platform_.showHelp(kContentsHelpTopic);
  })->setShortcut(QKeySequence::HelpContents);
  help->addSeparator();
  addAction(help, "mnuAbout", tr("&About Ovalbook..."), [this] {
    AboutDialog about(this);
    about.exec();
  });
}

void MainWindow::buildEditMenu() {
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->setObjectName("mnuEdit");
  undo_ = edit->addAction(QString());
  undo_->setObjectName("mnuUndo");
  undo_->setShortcuts(undoKeys());
  connect(undo_, &QAction::triggered, this, [this] { takeUndoStep(true); });
  redo_ = edit->addAction(QString());
  redo_->setObjectName("mnuRedo");
  redo_->setShortcuts(redoKeys());
  connect(redo_, &QAction::triggered, this, [this] { takeUndoStep(false); });
  // A step taken in another window shows here once this one is in front again; the menu is
  // brought up to date as it opens all the same.
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::refreshEditMenu);
}

void MainWindow::refreshEditMenu() {
  const UndoHistory* history = db_.undoHistory();
  const bool usable = model_.commandsEnabled() && history;
  const TextEncoding encoding = db_.header.textEncoding();
  auto caption = [encoding](const QString& verb, const std::string& name) {
    if (name.empty()) return verb;
    return verb + QLatin1Char(' ') +
           decodeText(name, encoding).replace(QLatin1Char('&'), QStringLiteral("&&"));
  };
  undo_->setText(caption(tr("&Undo"), usable ? history->undoName() : std::string()));
  redo_->setText(caption(tr("&Redo"), usable ? history->redoName() : std::string()));
  undo_->setEnabled(usable && history->canUndo());
  redo_->setEnabled(usable && history->canRedo());
}

void MainWindow::takeUndoStep(bool back) {
  if (!model_.commandsEnabled()) return;
  const std::optional<Result<QString>> taken = [&] {
    BusyCursor busy;
    return ovalbook::takeUndoStep(db_, back);
  }();
  if (!taken) return;
  if (*taken)
    statusBar()->showMessage(taken->value());
  else
    platform_.showMessage(taken->failure());
  refreshFromModel();
}

QWidget* MainWindow::buildControls() {
  auto* central = new QWidget;
  auto* logo = new QLabel;
  logo->setObjectName("Image1");
  logo->setPixmap(ovalbookLogo(QSize(330, 86)));
  logo->setAlignment(Qt::AlignCenter);

  auto* code = new QGroupBox(tr("Rugby Code"));
  code->setObjectName("Frame1");
  // Each button has its own Alt key, none of them a menu's (File, Edit, Tools, Help).
  codes_[0] = new QRadioButton(tr("Rugby &League"));
  codes_[1] = new QRadioButton(tr("Rugby &Union"));
  auto* codeLayout = new QHBoxLayout(code);
  for (int i = 0; i < 2; ++i) {
    codes_[i]->setObjectName(controlName("Option1", i));
    codeLayout->addWidget(codes_[i], 1, Qt::AlignHCenter);
    // The switch shows the open database's code again after the question, whatever the answer.
    connect(codes_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      model_.chooseLeague(i == 0, prompter_);
      refreshFromModel();
    });
  }

  auto* reference = new QGroupBox(tr("Lists"));
  reference->setObjectName("Frame2");
  auto* referenceLayout = new QGridLayout(reference);
  const QString listCaptions[] = {tr("&Clubs"), tr("&Grades"), tr("Grou&nds"), tr("Te&ams")};
  for (int i = 0; i < 4; ++i) {
    lists_[i] = commandButton(controlName("Command5", i), listCaptions[i]);
    referenceLayout->addWidget(lists_[i], i / 2, i % 2);
    connect(lists_[i], &QPushButton::clicked, this, [this, i] { openListEditor(i); });
  }
  config_ = commandButton("Command9", tr("C&onfig"));
  referenceLayout->addWidget(config_, 2, 0, 1, 2);
  connect(config_, &QPushButton::clicked, this, [this] { openSettings(); });

  auto* records = new QGroupBox(tr("Records"));
  records->setObjectName("Frame3");
  auto* recordsLayout = new QVBoxLayout(records);
  players_ = commandButton("Command6", tr("&Players"));
  matches_ = commandButton("Command7", tr("&Matches"));
  statistics_ = commandButton("Command8", tr("&Statistics"));
  for (QPushButton* b : {players_, matches_, statistics_}) recordsLayout->addWidget(b);
  connect(players_, &QPushButton::clicked, this, [this] { openPlayerList(); });
  connect(matches_, &QPushButton::clicked, this, [this] { openMatchList(); });
  connect(statistics_, &QPushButton::clicked, this, [this] { openStatistics(); });

  auto* groups = new QHBoxLayout;
  groups->addWidget(reference, 1);
  groups->addWidget(records, 1);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(logo);
  layout->addWidget(code);
  layout->addLayout(groups);
  return central;
}

void MainWindow::refreshFromModel() {
  // The title is the caption with the mark of unsaved changes after it. A "[*]" typed into the
  // database title is doubled, which shows it as typed instead of taking it for the mark.
  setWindowTitle(decodeText(model_.caption(), db_.header.textEncoding())
                     .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
                 QStringLiteral("[*]"));
  setWindowModified(db_.databaseModified);
  {
    const QSignalBlocker quietLeague(codes_[0]), quietUnion(codes_[1]);
    (model_.leagueMode() ? codes_[0] : codes_[1])->setChecked(true);
  }
  bool enabled = model_.commandsEnabled();
  for (QWidget* w : {static_cast<QWidget*>(players_), static_cast<QWidget*>(statistics_),
                     static_cast<QWidget*>(matches_), static_cast<QWidget*>(config_)})
    w->setEnabled(enabled);
  for (QPushButton* b : lists_) b->setEnabled(enabled);
  for (QAction* a : {configMenu_, save_, saveAs_, htmlConfigMenu_, checkDatabaseMenu_})
    a->setEnabled(enabled);
  refreshEditMenu();
}

bool MainWindow::saveOpenDatabase() {
  BusyCursor busy;
  const bool saved = model_.saveDatabase(prompter_);
  if (saved) {
    rememberOpenDatabase();
    showSaved();
  }
  refreshFromModel();
  return saved;
}

void MainWindow::showSaved() {
  statusBar()->showMessage(databaseSavedText(db_.databasePath));
}

void MainWindow::changeEvent(QEvent* event) {
  // Whatever changed while another window was in front (a title typed in the settings, a
  // database saved from the match list) shows when this window is active again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    refreshFromModel();
    QMetaObject::invokeMethod(
        this, [this] { openPendingDatabase(); }, Qt::QueuedConnection);
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::startUp(const std::optional<QString>& databasePath) {
  model_.startWithoutDatabase();
  refreshFromModel();
  show();
  showTip();
  BusyCursor busy;
  std::optional<std::string> path;
  if (databasePath) path = QFile::encodeName(*databasePath).toStdString();
  model_.startWith(path, prompter_);
  rememberOpenDatabase();
  refreshFromModel();
}

void MainWindow::startUpRecovered() {
  model_.startRecovered();
  refreshFromModel();
  show();
  showTip();
}

void MainWindow::rememberOpenDatabase() {
  if (db_.databasePath.empty()) return;
  recent_.remember(
      QFile::encodeName(QFileInfo(QFile::decodeName(db_.databasePath.c_str())).absoluteFilePath())
          .toStdString());
  UserPreferences(platform_).setRecentDatabases(recent_.paths());
  rebuildRecentMenu();
}

// Each action captures its position in the list, so the menu has to be rebuilt whenever recent_
// changes; otherwise an item could open a different file from the one it shows. Object names count
// from 1, positions from 0.
void MainWindow::rebuildRecentMenu() {
  recentMenu_->clear();
  for (std::size_t i = 0; i < recent_.paths().size(); ++i) {
    QAction* action = recentMenu_->addAction(QFile::decodeName(recent_.menuText(i).c_str()));
    action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
    connect(action, &QAction::triggered, this, [this, i] { openRecent(i); });
  }
  recentMenu_->setEnabled(!recent_.paths().empty());
}

void MainWindow::openRecent(std::size_t index) {
  RecentDatabases::Choice choice = recent_.choose(index, [](const std::string& path) {
    return QFileInfo::exists(QFile::decodeName(path.c_str()));
  });
  if (choice.message) {
    UserPreferences(platform_).setRecentDatabases(recent_.paths());
    rebuildRecentMenu();
    platform_.showMessage(*choice.message);
    return;
  }
  if (choice.path) openDatabaseAt(QFile::decodeName(choice.path->c_str()));
}

// Shared by the recent menu, drops and requests from a second start. The recent list changes only
// on success, but the window is refreshed either way.
bool MainWindow::openDatabaseAt(const QString& path) {
  BusyCursor busy;
  bool opened = model_.openDatabaseAt(QFile::encodeName(path).toStdString(), prompter_);
  if (opened) rememberOpenDatabase();
  refreshFromModel();
  return opened;
}

void MainWindow::openFromAnotherStart(const QString& path) {
  // Stored before the window is raised, because the activation that follows also tries to open it.
  // Whichever attempt comes first takes the path. A newer request replaces one still waiting.
  pendingPath_ = path;
  bringToFront();
  openPendingDatabase();
}

void MainWindow::openPendingDatabase() {
  // The database is not changed under a window that is using it: the match list, the
  // statistics window or a dialog. It opens when this window is in front again.
  if (pendingPath_.isEmpty() || !isVisible() || QApplication::activeModalWidget()) return;
  // The path is emptied before opening. Message boxes shown while opening hand activation back to
  // this window, which queues another attempt, and that attempt must find nothing left to open.
  const QString path = std::exchange(pendingPath_, QString());
  openDatabaseAt(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without a database is not accepted here, so Qt does not deliver its drop to this
  // window.
  if (!droppedDatabase(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = droppedDatabase(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // After the drop has finished, so that the save question is not asked inside the drag.
  QMetaObject::invokeMethod(
      this, [this, path] { openDatabaseAt(path); }, Qt::QueuedConnection);
}

void MainWindow::showTip() {
  if (!UserPreferences(platform_).showTips()) return;
  try {
    TipDialog tip(platform_, tipRandom_, this);
    // The dialog lives on the stack; the QPointer turns null when it is destroyed, so closeEvent
    // can test tip_ at any time.
    tip_ = &tip;
    tip.exec();
  } catch (const std::exception&) {
    // A tip that cannot be shown never stops the program from starting.
  }
}

// Picks one window to raise, in order: the active modal dialog, which blocks the others and so is
// the one that can take input; this window if visible; otherwise a visible top-level window, the
// last one found. With none visible, this window is shown again.
void MainWindow::bringToFront() {
  QWidget* target = QApplication::activeModalWidget();
  if (!target && isVisible()) target = this;
  if (!target) {
    // The match list or the statistics window stands in for this window while it is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isWindow()) target = w;
  }
  if (!target) target = this;
  // Clears only the minimized bit, so a maximized window comes back maximized.
  target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
  target->show();
  target->raise();
  target->activateWindow();
}

WindowContext MainWindow::windowContext() {
  return WindowContext{db_, platform_, editContext_, model_.leagueMode()};
}

// Returns true when the command must stop, after showing the reason, so callers can return
// straight away.
bool MainWindow::refuse(const std::optional<Message>& precondition) {
  if (!precondition) return false;
  platform_.showMessage(*precondition);
  return true;
}

void MainWindow::openSettings() {
  SettingsDialog dialog(db_, platform_, this);
  dialog.exec();
  // The settings can change the database title, which the caption shows.
  refreshFromModel();
}

void MainWindow::openHtmlSettings() {
  HtmlSettingsDialog dialog(db_, platform_, this);
  dialog.exec();
}

void MainWindow::openListEditor(int listKind) {
  if (listKind == 3 && refuse(model_.teamsPrecondition())) return;
  showListEditor(this, windowContext(), static_cast<ListKind>(listKind));
  refreshFromModel();  // the Edit menu names the steps taken there
}

void MainWindow::openPlayerList() {
  if (refuse(model_.playersPrecondition())) return;
  showPlayerList(this, windowContext());
  refreshFromModel();
}

void MainWindow::openMatchList() {
  if (refuse(model_.matchesPrecondition())) return;
  showMatchList(this, windowContext());
}

void MainWindow::openStatistics() {
  if (refuse(model_.statisticsPrecondition())) return;
  showStatisticsWindow(this, windowContext());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!model_.confirmClose(prompter_)) {
    event->ignore();
    return;
  }
  if (tip_) tip_->reject();
  model_.finalUnload();
  UserPreferences(platform_).setLeagueMode(model_.defaultLeagueMode());
  event->accept();
  // Queued, so that this window has finished closing before the quit closes the rest (the
  // report viewer, the help window).
  QMetaObject::invokeMethod(
      qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace ovalbook
