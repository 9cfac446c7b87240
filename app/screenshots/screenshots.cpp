// Draws every window of the program, filled from a database, into PNG files named after the
// windows, so the program can be looked at without a display. They are drawn at the scale the
// desktop gives (QT_SCALE_FACTOR=2 for a 200% desktop); --dark draws them in a dark palette.
//   ovalbook-screenshots [--dark] OUTPUT_FOLDER [DATABASE]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QSettings>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/tip_dialog.h"
#include "chartimage/offscreen_notes.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/records.h"
#include "ui/competition_windows_screenshots.h"
#include "ui/html_settings_dialog.h"
#include "ui/match_windows_screenshots.h"
#include "ui/qt_platform.h"
#include "ui/recoding_dialog.h"
#include "ui/reference_windows_screenshots.h"
#include "ui/select_dir_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/statistics_windows_screenshots.h"
#include "ui/window_picture.h"

using namespace ovalbook;

namespace {

class Shooter {
 public:
  explicit Shooter(QDir folder) : folder_(std::move(folder)) {}

  void take(QWidget* window, const QString& name) {
    window->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QString path = folder_.filePath(name + QStringLiteral(".png"));
    if (withTitleBar(window).save(path))
      std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    else
      std::fprintf(stderr, "could not write %s\n", qPrintable(path)), failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  QDir folder_;
  bool failed_ = false;
};

void selectTab(QWidget* dialog, int index) {
  if (auto* tabs = dialog->findChild<QTabWidget*>("TabStrip1")) tabs->setCurrentIndex(index);
}

// Used when no database file is at hand: enough records to show the windows filled.
void fillSample(Database& db) {
  db.header = HeaderRecord::newDatabaseValues(false, kProgramVersion);
  db.header.setDatabaseTitle("Riverside Rams 2024");
  const char* clubs[] = {"Riverside Rams", "Harbour City", "Northern Districts"};
  for (int i = 0; i < 3; ++i) {
    ClubRecord club;
    club.setName(clubs[i]);
    db.writeRecord(i + 1, club);
  }
  db.setRecordCount(TableKind::Clubs, 3);
  db.header.setAllowedClub(1);
}

// A dark desktop theme as the Fusion style draws one, to see that no window fixes one colour of
// a pair (dark text on the dark background, light text on a white panel).
void useDarkPalette() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette dark;
  const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x55));
  dark.setColor(QPalette::Mid, QColor(0x45, 0x45, 0x48));
  dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  QApplication::setPalette(dark);
}

}  // namespace

int main(int argc, char* argv[]) {
  dropOffscreenPlatformNotes();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Ovalbook"));
  QApplication::setApplicationName(QStringLiteral("Ovalbook"));
  QStringList args = QApplication::arguments();
  if (args.removeAll(QStringLiteral("--dark")) > 0) useDarkPalette();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: ovalbook-screenshots [--dark] OUTPUT_FOLDER [DATABASE]\n");
    return 2;
  }
  QDir output(args.at(1));
  if (!output.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args.at(1)));
    return 1;
  }

  // Settings and working files of its own, so a program in use is left alone.
  QTemporaryDir scratch;
  auto settings =
      std::make_unique<QSettings>(scratch.filePath("settings.ini"), QSettings::IniFormat);
  settings->setValue("Options/Show Tips at Startup", "0");
  QtPlatform platform(std::move(settings));
  Database db(scratch.filePath("work").toStdString());

  MainWindow window(db, platform);
  std::optional<QString> database;
  if (args.size() > 2 && QFile::exists(args.at(2))) {
    database = args.at(2);
  } else {
    std::fprintf(stderr, "no database given or found: showing a small sample instead\n");
  }
  window.startUp(database);
  if (!database) {
    fillSample(db);
    window.refreshFromModel();
  }
  // The pictures show tips switched on, as a new user sees them.
  platform.writeSetting("Options", "Show Tips at Startup", "1");
  Shooter shooter(output);
  shooter.take(&window, "Form2");

  {
    TipDialog tip(
        platform, [] { return 0.0; }, &window);
    shooter.take(&tip, "frmTip");
  }
  {
    SettingsDialog settingsDialog(db, platform, &window);
    shooter.take(&settingsDialog, "frmConfig");
    selectTab(&settingsDialog, 1);
    shooter.take(&settingsDialog, "frmConfig-Points");
    // What converting the names to the other encoding would change.
    RecodingDialog convert(db, platform, &settingsDialog);
    shooter.take(&convert, "frmConvertText");
  }
  {
    HtmlSettingsDialog html(db, platform, &window);
    shooter.take(&html, "frmHTMLConfig");
    selectTab(&html, 1);
    shooter.take(&html, "frmHTMLConfig-Color");
  }
  {
    QDir web(scratch.filePath("Club Web"));
    for (const char* sub : {"2023 season", "2024 season", "images", "players"}) web.mkpath(sub);
    SelectDirDialog select(web.absolutePath(), platform, &window);
    shooter.take(&select, "frmSelectDir");
  }
  {
    AboutDialog about(&window);
    shooter.take(&about, "frmAbout");
  }
  for (int topic : {10, 900}) {
    platform.showHelp(topic);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmHelp" && w->isVisible())
        shooter.take(w,
                     topic == 10 ? QStringLiteral("help") : QStringLiteral("help-%1").arg(topic));
  }
  bool failed = shooter.failed();
  if (database) {
    // The editing windows need the demo's clubs, teams, players and matches.
    failed |= !renderReferenceWindows(db, platform, output.absolutePath());
    failed |= !renderMatchWindows(db, platform, output.absolutePath());
    failed |= !renderStatisticsWindows(db, platform, output.absolutePath());
    failed |= !renderCompetitionWindows(db, platform, output.absolutePath());
  }
  db.discardAll();
  return failed ? 1 : 0;
}
