// The statistics window Form6, the report viewer Form8 and the chart window Form10, driven
// through their controls. Reports are compared byte for byte with what ovalbook-cli writes for
// the same choices.

#include "ui/statistics_windows.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedBarSeries>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "bench/largest_database.h"
#include "matches/calendar_date.h"
#include "matches/edit_context.h"
#include "matches/match_details.h"
#include "report/report_viewer.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/desktop_services.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_names.h"
#include "ui/statistics_window.h"
#include "ui/text_codec.h"
#include "ui/window_context.h"
#include "ui/window_placement.h"

using namespace ovalbook;
namespace stats_names = ovalbook::statistics_names;
using ovalbook::testing::child;
using ovalbook::testing::click;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::TempFolder;
using ovalbook::testing::typeInto;
using ovalbook::testing::whenModalOpens;

namespace {

// Runs the statistics, report and chart windows against a fake platform and compares what they
// show and save with the output of the command-line tool, started as a separate process. Most
// tests build a DemoFixture, choose controls by object name, press a button and then look at the
// files, the shown lines and the recorded messages. File names and answers have to be put into the
// platform before the click that uses them, as the click runs the whole action before it returns.
// The viewer and the statistics window are found through static functions, so they are closed
// between tests to keep one test's windows out of the next.
const QString kDemo = QStringLiteral(OVALBOOK_RESOURCE_DIR "/../examples/demo.obd");

// The command-line tool: named by the build, else found beside or above this program.
QString cliPath() {
#ifdef OVALBOOK_CLI
  return QStringLiteral(OVALBOOK_CLI);
#else
  QDir dir(QCoreApplication::applicationDirPath());
  // Looks in the program's own folder and then in up to three folders above it. Without a find the
  // path stays empty, which makes initTestCase() fail.
  for (int up = 0; up < 4; ++up) {
    if (QFileInfo::exists(dir.filePath("ovalbook-cli"))) return dir.filePath("ovalbook-cli");
    if (!dir.cdUp()) break;
  }
  return {};
#endif
}

// The day the windows take from the clock, for the command line to take the same.
QString today() {
  // Sent as --today, so that anything in a report that depends on the day comes out the same on
  // both sides.
  return QString::fromStdString(dateText(clockToday()));
}

// The tool's standard output for the arguments; the test fails when it does not end well.
QByteArray cli(const QStringList& arguments) {
  QProcess process;
  process.start(cliPath(), arguments);
  // A tool that cannot start, runs longer than a minute, crashes or exits with another code than 0
  // has its error output printed as a warning. What it wrote to standard output is returned all
  // the same.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    qWarning("ovalbook-cli %s: %s", qPrintable(arguments.join(' ')),
             process.readAllStandardError().constData());
  return process.readAllStandardOutput();
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives a visible text instead of no bytes, so it cannot pass for
  // an empty file in a comparison.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A press that starts a run (a report, a chart's data, the web site), and the wait for what it
// ends with: the run goes on a thread of its own.
void runFrom(QWidget* form6, const QString& name) {
  click(form6, name);
  auto* window = qobject_cast<StatisticsWindow*>(form6);
  QVERIFY(window);
  QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
}

// As the user picks an entry of a drop-down list.
void choose(QWidget* window, const QString& name, int index) {
  auto* box = child<QComboBox>(window, name);
  // A failed check in a helper returns from the helper only: the test is marked as failed, but its
  // next statements still run.
  QVERIFY(box->isEnabled());
  // Setting the index from code does not emit activated(), which Qt keeps for choices made by the
  // user. It is emitted by hand so that slots connected to it run too.
  box->setCurrentIndex(index);
  Q_EMIT box->activated(index);
}

// The entry of a record list that stands for the record.
void chooseRecord(QWidget* window, const QString& name, int record) {
  // The record number is read from the entry's user data, so the test does not depend on how the
  // list is sorted or worded.
  auto* box = child<QComboBox>(window, name);
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i, Qt::UserRole).toInt() == record) {
      choose(window, name, i);
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("%1 has no entry for record %2").arg(name).arg(record)));
}

// What the viewer shows, as the stored bytes of a text save.
QByteArray shownText(ReportViewerWindow* viewer) {
  QAbstractItemModel* lines = child<QListView>(viewer, "ListView1")->model();
  QByteArray text;
  for (int i = 0; i < lines->rowCount(); ++i)
    text += QByteArray::fromStdString(
                encodeText(lines->index(i, 0).data().toString(), TextEncoding::Windows1252)) +
            "\r\n";
  return text;
}

struct RecordingPlatform : FakePlatform {};

struct FakeDesktop : DesktopServices {
  bool works = false;
  QList<QStringList> mails;
  bool hasPrinter() const override { return true; }
  bool composeMail(const QString& subject, const QString& attachment) override {
    mails << QStringList{subject, attachment};
    return works;
  }
};

// The demo database opened as the program opens it, a stand-in for the main window, and a
// per-user folder for the preview file.
struct DemoFixture {
  // Members are destroyed in reverse order, so the folder declared first goes last, after the
  // database whose working files lie in it.
  TempFolder folder;
  Database db{folder.path() / "work"};
  RecordingPlatform platform;
  EditContext editing;
  QWidget mainWindow;
  QString dataFolder = QString::fromStdString(folder.file("user-data"));

  DemoFixture() {
    if (!isDone(openDatabaseFile(db, kDemo.toStdString()))) qFatal("cannot open the demo database");
    mainWindow.setObjectName("Form2");
    mainWindow.show();
  }
  ~DemoFixture() { closeAll(); }

  QWidget* openStatistics() {
    showStatisticsWindow(&mainWindow, WindowContext{db, platform, editing, false}, dataFolder);
    return StatisticsWindow::openWindow();
  }
  QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }
  // The tool reads the demo file from disk and not the fixture's open database. A change made to
  // db in memory therefore does not show in its output; webPagesMatchTheCommandLine() writes a
  // file of its own for that reason.
  QStringList report(const QStringList& choices, const char* format) const {
    return QStringList{"report", kDemo, "--format", format, "--today", today()} + choices;
  }
  static void closeAll() {
    if (ReportViewerWindow* viewer = ReportViewerWindow::openViewer()) viewer->close();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Form6" && w->isVisible()) w->close();
    // Widgets that go through deleteLater() stay alive until the event loop handles the deletion.
    // Sending those events here makes sure such windows are really gone before the next test looks
    // for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// The largest database the file format holds, in the working files as an opened one is: a
// report over all of it runs long enough to be watched and stopped.
struct LargestFixture {
  TempFolder folder;
  Database db{folder.path() / "work"};
  RecordingPlatform platform;
  EditContext editing;
  QWidget mainWindow;

  LargestFixture() {
    bench::LargestDatabase::fill(db);
    mainWindow.show();
  }
  ~LargestFixture() { DemoFixture::closeAll(); }
  QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }
  StatisticsWindow* openStatistics() {
    showStatisticsWindow(&mainWindow, WindowContext{db, platform, editing, false},
                         QString::fromStdString(folder.file("user-data")));
    return StatisticsWindow::openWindow();
  }
};

// Turns a stacked series back into one value and one colour per bar. The chart gives each colour
// its own set, with zeros where a bar has another colour: sets {1, 0} and {0, 6} give the values 1
// and 6 with the colours of the first and second set. Zeros are skipped, so a bar that is zero in
// every set would leave no entry. Colours are appended, so the caller passes an empty vector.
std::vector<float> barValues(QStackedBarSeries* bars, std::vector<QColor>& colours) {
  std::vector<float> values;
  const int count = bars->barSets().isEmpty() ? 0 : int(bars->barSets().front()->count());
  for (int i = 0; i < count; ++i) {
    for (QBarSet* set : bars->barSets()) {
      if (set->at(i) != 0) {
        values.push_back(float(set->at(i)));
        colours.push_back(set->color());
      }
    }
  }
  return values;
}

// The label under each bar, "" where there is none.
QStringList barLabels(QCategoryAxis* axis, int bars) {
  QStringList labels;
  for (int i = 0; i < bars; ++i) labels << QString();
  for (const QString& label : axis->categoriesLabels()) {
    // The end of a category, rounded to a whole number, is the index of the bar it belongs to: an
    // end near 2 labels the third bar. Ends outside the range of bars are left out.
    const int at = qRound(axis->endValue(label));
    // A category axis takes each label text only once, so labels that look alike can differ by
    // invisible zero width spaces. These are removed to compare what the user sees.
    if (at >= 0 && at < bars) labels[at] = QString(label).remove(QChar(0x200B));
  }
  return labels;
}

// Runs the checks on a modal window, then closes it even when a check failed, so a failure is
// reported instead of leaving the test waiting on the window.
std::function<void(QWidget*)> closingAfter(std::function<void(QWidget*)> checks) {
  // The checks are captured by value, since the returned function runs later, when the modal
  // window opens. A failed QVERIFY inside them leaves only the checks, so the code after them
  // still runs. A window the checks have already closed is no longer visible and is not rejected
  // again; a null pointer stays null through the cast.
  return [checks](QWidget* modal) {
    checks(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
      dialog->reject();
  };
}

}  // namespace

class StatisticsWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase();
  void cleanup() { DemoFixture::closeAll(); }
  void reportsMatchTheCommandLine_data();
  void reportsMatchTheCommandLine();
  void reRunReadsTheWindowAtThePress();
  void reportsAreAppendedWhileTheViewerIsOpen();
  void headerFileIsAskedAboutOnce();
  void viewerTakesTheRoomBesideItsOwner();
  void extensionRuleAndCopy();
  void mailHandsThePreviewToTheDesktop();
  void matchReportRefusesCsvAndReRunsFromTheMatchWindow();
  void statisticsWindowRulesAndRememberedOptions();
  void oneSizeForEveryTypeAndNamesApartFromNumbers();
  void leavingABoxChecksIt();
  void chartsOfAFixturePlayer();
  void webPagesMatchTheCommandLine();
  void webPagesRefuseBadSettings();
  void aRefusedSettingOpensTheHtmlSettingsAtItsBox();
  void cancelStopsALongRunAndShowsNothing();
  void aCancelledSiteLeavesItsFolderAsItWas();
  void aRunLeavesOnlyCancelToTheUser();
};

void StatisticsWindowsTest::initTestCase() {
  // When initTestCase() fails, Qt skips the other tests, so a missing tool gives one clear message
  // instead of a failed comparison in nearly every test.
  QVERIFY2(QFileInfo::exists(cliPath()), "ovalbook-cli is not built");
  QVERIFY(QFileInfo::exists(kDemo));
}

void StatisticsWindowsTest::reportsMatchTheCommandLine_data() {
  QTest::addColumn<int>("type");
  // A 0 for player or grade means that the window's list is left alone and no option goes to the
  // tool. The row "most tries, one grade" becomes --type 5 --grade 2, for example.
  QTest::addColumn<int>("player");
  QTest::addColumn<int>("grade");
  // Type 0 needs a player: without one the window refuses to run it, as
  // statisticsWindowRulesAndRememberedOptions() checks.
  QTest::newRow("individual") << 0 << 1 << 0;
  QTest::newRow("most points") << 1 << 0 << 0;
  QTest::newRow("most tries, one grade") << 5 << 0 << 2;
  QTest::newRow("complete summary") << 13 << 0 << 0;
  QTest::newRow("captains") << 17 << 0 << 0;
  QTest::newRow("match results") << 21 << 0 << 0;
  QTest::newRow("competition points") << 23 << 0 << 1;
}

void StatisticsWindowsTest::reportsMatchTheCommandLine() {
  QFETCH(int, type);
  QFETCH(int, player);
  QFETCH(int, grade);
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, type);
  QStringList choices = {"--type", QString::number(type)};
  if (player) {
    chooseRecord(form6, stats_names::kSubject, player);
    choices << "--player" << QString::number(player);
  }
  if (grade) {
    chooseRecord(form6, stats_names::kGrade, grade);
    choices << "--grade" << QString::number(grade);
  }
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  QCOMPARE(viewer->windowTitle(), QStringLiteral("Ovalbook Report"));
  QVERIFY(f.platform.messages.empty());

  const QByteArray text = cli(f.report(choices, "text"));
  QCOMPARE(shownText(viewer), text);

  f.platform.saveFiles = {f.file("report.txt"), f.file("report.csv"), f.file("report.htm")};
  click(viewer, "Command2_0");
  click(viewer, "Command2_1");
  click(viewer, "Command2_2");
  QCOMPARE(fileBytes(f.file("report.txt")), text);
  QCOMPARE(fileBytes(f.file("report.csv")), cli(f.report(choices, "csv")));
  QCOMPARE(fileBytes(f.file("report.htm")), cli(f.report(choices, "html")));
  std::vector<std::string> saved;
  for (const char* name : {"report.txt", "report.csv", "report.htm"})
    saved.push_back("Report has been saved\n\n" +
                    encodeText(QDir::toNativeSeparators(f.file(name)), TextEncoding::Windows1252));
  QCOMPARE(f.platform.messageTexts(), saved);
  QCOMPARE(f.platform.fileRequests.at(2).title, std::string("Save Report"));
  QCOMPARE(f.platform.fileRequests.at(2).filter, std::string("HTML Files (*.htm)|*.htm;*.html"));
}

void StatisticsWindowsTest::reRunReadsTheWindowAtThePress() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 5);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);

  // After the report is shown the user narrows it to one grade and a later first date.
  chooseRecord(form6, stats_names::kGrade, 2);
  typeInto(form6, stats_names::kDateFrom, "01/01/2023");
  const QStringList narrowed = {"--type", "5", "--grade", "2", "--from", "01/01/2023"};
  f.platform.saveFiles = {f.file("narrowed.csv"), f.file("narrowed.htm"), f.file("shown.txt")};
  click(viewer, "Command2_1");
  click(viewer, "Command2_2");
  click(viewer, "Command2_0");
  QCOMPARE(fileBytes(f.file("narrowed.csv")), cli(f.report(narrowed, "csv")));
  QCOMPARE(fileBytes(f.file("narrowed.htm")), cli(f.report(narrowed, "html")));
  QVERIFY(fileBytes(f.file("narrowed.htm")) != cli(f.report({"--type", "5"}, "html")));
  // The text save is of the lines on screen: the report as first shown.
  QCOMPARE(fileBytes(f.file("shown.txt")), cli(f.report({"--type", "5"}, "text")));

  // With the statistics window closed the report runs as it was last asked for.
  click(form6, stats_names::kClose);
  f.platform.saveFiles = {f.file("closed.htm")};
  click(viewer, "Command2_2");
  QCOMPARE(fileBytes(f.file("closed.htm")), cli(f.report({"--type", "5"}, "html")));
}

// The header file a database names reaches a page only after its user allowed it, asked once.
void StatisticsWindowsTest::headerFileIsAskedAboutOnce() {
  DemoFixture f;
  const QString header = f.file("club-header.htm");
  QFile file(header);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("<p>CLUB HEADER</p>\n");
  file.close();
  f.db.header.setHtmlHeaderFile(encodeText(header, TextEncoding::Windows1252));
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 5);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);

  f.platform.saveFiles = {f.file("refused.htm")};
  f.platform.answers = {Answer::No};
  click(viewer, "Command2_2");
  QVERIFY(!fileBytes(f.file("refused.htm")).contains("CLUB HEADER"));
  QCOMPARE(f.platform.messages.size(), std::size_t(2));
  QCOMPARE(f.platform.messages[0],
           headerFileQuestion(encodeText(header, TextEncoding::Windows1252)));

  // Refused is remembered too: no second question. Allowing it in the HTML settings then
  // lets pages copy it without asking.
  f.platform.saveFiles = {f.file("still-refused.htm")};
  click(viewer, "Command2_2");
  QVERIFY(!fileBytes(f.file("still-refused.htm")).contains("CLUB HEADER"));
  f.platform.headerFiles.remember(encodeText(header, TextEncoding::Windows1252), true);
  f.platform.saveFiles = {f.file("allowed.htm"), f.file("allowed-again.htm")};
  click(viewer, "Command2_2");
  click(viewer, "Command2_2");
  QVERIFY(fileBytes(f.file("allowed.htm")).contains("<p>CLUB HEADER</p>"));
  QVERIFY(fileBytes(f.file("allowed-again.htm")).contains("<p>CLUB HEADER</p>"));
  std::vector<std::string> expected{
      headerFileQuestion(encodeText(header, TextEncoding::Windows1252)).text};
  for (const char* name : {"refused.htm", "still-refused.htm", "allowed.htm", "allowed-again.htm"})
    expected.push_back(
        "Report has been saved\n\n" +
        encodeText(QDir::toNativeSeparators(f.file(name)), TextEncoding::Windows1252));
  QCOMPARE(f.platform.messageTexts(), expected);
}

void StatisticsWindowsTest::reportsAreAppendedWhileTheViewerIsOpen() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 1);
  runFrom(form6, stats_names::kGenerate);
  choose(form6, stats_names::kReportType, 15);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  // The viewer stands beside the statistics window, not over it.
  QVERIFY(!viewer->isMaximized());
  QVERIFY(viewer->width() >= viewer->usableWidth());
  QCOMPARE(viewer->frameGeometry(),
           besideWindow(form6->screen()->availableGeometry(), form6->frameGeometry(),
                        viewer->frameGeometry().width()));

  // One report follows the other after a blank line and a rule.
  const QByteArray first = cli(f.report({"--type", "1"}, "text"));
  const QByteArray second = cli(f.report({"--type", "15"}, "text"));
  const QByteArray shown = shownText(viewer);
  QVERIFY(shown.startsWith(first + "\r\n-----"));
  QVERIFY(shown.endsWith("-----\r\n" + second));
  const QByteArray between = shown.mid(first.size(), shown.size() - first.size() - second.size());
  QCOMPARE(between, "\r\n" + QByteArray(between.size() - 4, '-') + "\r\n");
  f.platform.saveFiles = {f.file("latest.htm")};
  click(viewer, "Command2_2");
  QCOMPARE(fileBytes(f.file("latest.htm")), cli(f.report({"--type", "15"}, "html")));

  // Closed, the viewer forgets its lines: the next report opens a fresh one.
  viewer->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  runFrom(form6, stats_names::kGenerate);
  QCOMPARE(shownText(ReportViewerWindow::openViewer()), cli(f.report({"--type", "15"}, "text")));
}

void StatisticsWindowsTest::viewerTakesTheRoomBesideItsOwner() {
  const QRect screen(0, 0, 1920, 1040);
  struct Case {
    const char* what;
    QRect owner;
    QRect expected;
  };
  const Case cases[] = {
      {"owner on the left: all the room to its right", QRect(0, 100, 700, 500),
       QRect(700, 0, 1220, 1040)},
      {"owner on the right: all the room to its left", QRect(1300, 0, 620, 500),
       QRect(0, 0, 1300, 1040)},
      {"owner in the middle: the wider side", QRect(500, 200, 600, 500), QRect(1100, 0, 820, 1040)},
      {"owner in the middle, more room left", QRect(820, 200, 600, 500), QRect(0, 0, 820, 1040)},
      {"no usable room: the usable width at the wider side's edge", QRect(200, 0, 1500, 900),
       QRect(1280, 0, 640, 1040)},
      {"owner off the screen: the whole screen", QRect(3000, 0, 700, 500), screen},
  };
  for (const Case& c : cases) QVERIFY2(besideWindow(screen, c.owner, 640) == c.expected, c.what);
  // A screen narrower than the usable width gives all it has.
  QCOMPARE(besideWindow(QRect(0, 0, 600, 400), QRect(0, 0, 500, 300), 640), QRect(0, 0, 600, 400));
}

void StatisticsWindowsTest::extensionRuleAndCopy() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 1);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  QDir(f.file("")).mkpath("club.2024");
  f.platform.saveFiles = {f.file("points"),           f.file("points"), f.file("points"),
                          f.file("club.2024/points"), QString(),        ""};
  for (const char* button :
       {"Command2_0", "Command2_1", "Command2_2", "Command2_0", "Command2_0", "Command2_0"})
    click(viewer, button);
  QVERIFY(QFileInfo::exists(f.file("points.txt")));
  QVERIFY(QFileInfo::exists(f.file("points.csv")));
  QVERIFY(QFileInfo::exists(f.file("points.htm")));
  // A full stop in the folder's name counts: no extension is added.
  QVERIFY(QFileInfo::exists(f.file("club.2024/points")));
  // Cancelled and empty names write nothing and say nothing.
  QCOMPARE(f.platform.messages.size(), std::size_t(4));

  click(viewer, "Command3");
  QCOMPARE(
      f.platform.clipboard["text/plain"],
      decodeText(cli(f.report({"--type", "1"}, "text")).toStdString(), TextEncoding::Windows1252));
  click(viewer, "Command1");
  QVERIFY(!ReportViewerWindow::openViewer());
}

void StatisticsWindowsTest::mailHandsThePreviewToTheDesktop() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 13);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  FakeDesktop desktop;
  viewer->setDesktopServices(&desktop);
  const QString preview = QDir(f.dataFolder).filePath("~csreport.htm");
  const QByteArray page = cli(f.report({"--type", "13"}, "html"));

  click(viewer, "Command2_3");
  QCOMPARE(desktop.mails, (QList<QStringList>{{"Ovalbook Report", preview}}));
  QCOMPARE(fileBytes(preview), page);
  QCOMPARE(f.platform.messages.back(), ReportViewer::mailFailedMessage());

  desktop.works = true;
  const std::size_t shown = f.platform.messages.size();
  click(viewer, "Command2_3");
  QCOMPARE(f.platform.messages.size(), shown);  // handed over, nothing to say
  QCOMPARE(f.platform.fileRequests.size(), std::size_t(0));
}

void StatisticsWindowsTest::matchReportRefusesCsvAndReRunsFromTheMatchWindow() {
  DemoFixture f;
  // Set before MatchDetails is built, since that object and the report both work from this editing
  // state.
  f.editing.currentMatch = 1;
  // Held by its own pointer so that the test can destroy it while the viewer stays open.
  auto matchWindow = std::make_unique<QWidget>(&f.mainWindow, Qt::Window);
  MatchDetails match(f.db, f.editing, CalendarDate{1, 1, 2024});
  showMatchReport(matchWindow.get(), WindowContext{f.db, f.platform, f.editing, false}, match,
                  f.dataFolder);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  // The tool has a separate command for this report. Without --format it writes text, which is
  // compared with the viewer's lines; adding --format html gives the page.
  const QStringList matchReport = {"match-report", kDemo, "--match", "1", "--today", today()};
  QCOMPARE(shownText(viewer), cli(matchReport));
  // A match report has no CSV form, so its button is disabled while the HTML one stays usable.
  QVERIFY(!child<QPushButton>(viewer, "Command2_1")->isEnabled());
  QVERIFY(child<QPushButton>(viewer, "Command2_2")->isEnabled());

  f.platform.saveFiles = {f.file("match.htm"), f.file("edited.htm")};
  click(viewer, "Command2_2");
  QCOMPARE(fileBytes(f.file("match.htm")), cli(matchReport + QStringList{"--format", "html"}));

  // An edit in the match window since the report was shown is in the saved page.
  match.setRefereeText("A New Referee");
  click(viewer, "Command2_2");
  QVERIFY(fileBytes(f.file("edited.htm")).contains("A New Referee"));
  QVERIFY(!shownText(viewer).contains("A New Referee"));

  // With the match window gone there is nothing to run again: no file, and a word why.
  matchWindow.reset();
  f.platform.saveFiles = {f.file("gone.htm")};
  click(viewer, "Command2_2");
  QVERIFY(!QFileInfo::exists(f.file("gone.htm")));
  QVERIFY(f.platform.messages.back().text.find("match window") != std::string::npos);
}

void StatisticsWindowsTest::statisticsWindowRulesAndRememberedOptions() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  QVERIFY(!f.mainWindow.isVisible());
  QCOMPARE(form6->windowTitle(), QStringLiteral("Statistics"));
  QVERIFY(!child<QPushButton>(form6, stats_names::kCancel)->isEnabled());

  // Report type 0: players, the charts; no length.
  QCOMPARE(child<QLabel>(form6, stats_names::kSubjectLabel)->text(), QStringLiteral("Player"));
  QVERIFY(child<QGroupBox>(form6, stats_names::kChartsFrame)->isVisibleTo(form6));
  QVERIFY(!child<QGroupBox>(form6, stats_names::kLengthFrame)->isVisibleTo(form6));
  QVERIFY(!child<QComboBox>(form6, stats_names::kRating)->isVisibleTo(form6));
  runFrom(form6, stats_names::kGenerate);
  QCOMPARE(f.platform.messages.back(), criticalMessage("Select a player first"));
  QVERIFY(!ReportViewerWindow::openViewer());

  // Captains: teams of the chosen club, no history box.
  choose(form6, stats_names::kReportType, 17);
  QCOMPARE(child<QLabel>(form6, stats_names::kSubjectLabel)->text(), QStringLiteral("Team"));
  QVERIFY(!child<QCheckBox>(form6, stats_names::kIncludeHistory)->isVisibleTo(form6));
  QVERIFY(child<QGroupBox>(form6, stats_names::kLengthFrame)->isVisibleTo(form6));
  QVERIFY(!child<QGroupBox>(form6, stats_names::kChartsFrame)->isVisibleTo(form6));
  choose(form6, stats_names::kClub, 0);  // ".all clubs."
  QVERIFY(!child<QComboBox>(form6, stats_names::kSubject)->isEnabled());

  // The progress bar moves during a run and is back at 0 after it.
  choose(form6, stats_names::kReportType, 1);
  QList<int> progress;
  connect(child<QProgressBar>(form6, stats_names::kProgress), &QProgressBar::valueChanged,
          [&](int v) { progress << v; });
  runFrom(form6, stats_names::kGenerate);
  QVERIFY(progress.size() > 2);
  QVERIFY(*std::max_element(progress.begin(), progress.end()) > 50);
  QCOMPARE(progress.back(), 0);

  click(form6, stats_names::kHelp);
  QCOMPARE(f.platform.helpTopics, std::vector<int>{700});

  typeInto(form6, stats_names::kChartLength, "30");
  typeInto(form6, stats_names::kGoalQualify, "12");
  click(form6, stats_names::kIncludeHistory);
  const bool history = child<QCheckBox>(form6, stats_names::kIncludeHistory)->isChecked();
  f.db.databaseModified = false;
  typeInto(form6, stats_names::kReportLength, "25");
  QVERIFY(f.db.databaseModified);
  click(form6, stats_names::kClose);
  QVERIFY(f.mainWindow.isVisible());
  QCOMPARE(f.db.header.statsChartLength(), 30);
  QCOMPARE(f.db.header.statsQualifyingAttempts(), 12);
  QCOMPARE(f.db.header.statsReportLength(), 25);
  QCOMPARE(f.db.header.statsIncludeHistory() != 0, history);
  // The viewer stays open after the statistics window closes.
  QVERIFY(ReportViewerWindow::openViewer());
}

void StatisticsWindowsTest::oneSizeForEveryTypeAndNamesApartFromNumbers() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  auto* types = child<QComboBox>(form6, stats_names::kReportType);
  auto* generate = child<QPushButton>(form6, stats_names::kGenerate);
  const QSize size = form6->size();
  const QPoint at = generate->mapTo(form6, QPoint(0, 0));
  for (int type = 0; type < types->count(); ++type) {
    choose(form6, stats_names::kReportType, type);
    QCoreApplication::processEvents();
    QVERIFY2(form6->size() == size, qPrintable(QStringLiteral("type %1").arg(type)));
    QVERIFY2(generate->mapTo(form6, QPoint(0, 0)) == at,
             qPrintable(QStringLiteral("type %1").arg(type)));
  }

  // The player list shows bare names; the record number stands in a column of its own.
  choose(form6, stats_names::kReportType, 0);
  auto* players = child<QComboBox>(form6, stats_names::kSubject);
  QVERIFY(players->count() > 0);
  for (int i = 0; i < players->count(); ++i) {
    const QString name = players->itemText(i);
    QCOMPARE(name, name.trimmed());
    const int record = players->itemData(i, Qt::UserRole).toInt();
    QVERIFY(record > 0);
    QVERIFY2(!name.endsWith(QString::number(record)), qPrintable(name));
    QCOMPARE(players->model()->index(i, 1).data().toString(), QString::number(record));
  }
}

void StatisticsWindowsTest::leavingABoxChecksIt() {
  DemoFixture f;
  QWidget* form6 = f.openStatistics();
  form6->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form6));
  auto* from = child<QLineEdit>(form6, stats_names::kDateFrom);
  auto* to = child<QLineEdit>(form6, stats_names::kDateTo);

  typeInto(form6, stats_names::kDateFrom, "01/13/2001");
  f.platform.answers = {Answer::Ok};
  to->setFocus(Qt::TabFocusReason);
  const Message dateMessage{"Incorrect Date Format", MessageIcon::Critical,
                            MessageButtons::OkCancel, "Error"};
  QCOMPARE(f.platform.messages.back(), dateMessage);
  QVERIFY(from->hasFocus());  // OK: back into the box
  QCOMPARE(from->text(), QStringLiteral("01/13/2001"));

  f.platform.answers = {Answer::Cancel};
  to->setFocus(Qt::TabFocusReason);
  QCOMPARE(f.platform.messages.size(), std::size_t(2));
  QCOMPARE(from->text(), QString());  // Cancel: the box is emptied

  choose(form6, stats_names::kReportType, 5);
  typeInto(form6, stats_names::kReportLength, "4");
  f.platform.answers = {Answer::Cancel};
  to->setFocus(Qt::TabFocusReason);
  QCOMPARE(f.platform.messages.back().text,
           std::string("Value must be between 5 and 2000 entries"));
  QCOMPARE(child<QLineEdit>(form6, stats_names::kReportLength)->text(), QStringLiteral("100"));

  // A good date passes without a word.
  typeInto(form6, stats_names::kDateFrom, "29/02/2004");
  to->setFocus(Qt::TabFocusReason);
  QCOMPARE(f.platform.messages.size(), std::size_t(3));
}

void StatisticsWindowsTest::chartsOfAFixturePlayer() {
  // Points: try 4, conversion 2, penalty goal 2, drop goal 1. J Smith's matches, entered out of
  // date order: 01/04/2005 nothing, 15/08/2005 a drop goal, 02/02/2006 a try and a conversion,
  // 20/03/2006 three tries, 10/05/2006 five tries and two penalties.
  DatabaseBuilder b(true);
  const float points[] = {4, 2, 2, 1};
  for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, points[k]);
  b.header().setStatsDateFrom("01/01/2000");
  b.header().setStatsDateTo("31/12/2030");
  b.header().setStatsChartLength(50);
  b.header().setAllowedClub(0);
  const int wanderers = b.club("Wanderers");
  const int rovers = b.club("Rovers");
  const int home = b.team("Wanderers A", wanderers);
  const int away = b.team("Rovers A", rovers);
  const int smith = b.player(PlayerSpec{.reportName = "J Smith", .club = wanderers});
  const std::pair<const char*, ScorecardRow> matches[] = {{"10/05/2006", {smith, 5, 0, 2, 0, 2}},
                                                          {"01/04/2005", {smith, 0, 0, 0, 0, 0}},
                                                          {"20/03/2006", {smith, 3, 0, 0, 0, 0}},
                                                          {"02/02/2006", {smith, 1, 1, 0, 0, 1}},
                                                          {"15/08/2005", {smith, 0, 0, 0, 1, 0}}};
  for (const auto& [date, row] : matches)
    b.match(MatchSpec{.homeTeam = home, .awayTeam = away, .date = date, .home = {row}});

  TempFolder folder;
  RecordingPlatform platform;
  EditContext editing;
  showStatisticsWindow(nullptr, WindowContext{b.db(), platform, editing, true},
                       QString::fromStdString(folder.file("u")));
  QWidget* form6 = StatisticsWindow::openWindow();
  QVERIFY(form6);

  runFrom(form6, stats_names::kBarChart);  // no player chosen yet
  QCOMPARE(platform.messages.back(), criticalMessage("Select a player first"));
  chooseRecord(form6, stats_names::kSubject, smith);

  const QString picture = QString::fromStdString(folder.file("smith"));
  platform.saveFiles = {picture};
  bool inspected = false;
  whenModalOpens(closingAfter([&](QWidget* form10) {
    QVERIFY(form10);
    QCOMPARE(form10->objectName(), QStringLiteral("Form10"));
    QCOMPARE(form10->windowTitle(), QStringLiteral("Run Chart"));
    auto* view = child<QChartView>(form10, "TChart1");
    QVERIFY(view->isVisibleTo(form10));
    QVERIFY(!child<QChartView>(form10, "TChart2")->isVisibleTo(form10));
    QChart* chart = view->chart();
    QVERIFY(chart->title().contains("Points Scored by J Smith<br>All Grades"));
    auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().value(0));
    auto* line = qobject_cast<QLineSeries*>(chart->series().value(1));
    QVERIFY(bars && line);
    std::vector<QColor> colours;
    QCOMPARE(barValues(bars, colours), (std::vector<float>{0.1F, 1, 6, 12, 24}));
    QCOMPARE(colours,
             (std::vector<QColor>{QColor(0, 128, 0), QColor(192, 192, 192), QColor(0, 0, 255),
                                  QColor(255, 0, 0), QColor(0, 255, 0)}));
    auto* years = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(years);
    QCOMPARE(barLabels(years, 5), (QStringList{"05", "", "06", "", ""}));
    QCOMPARE(years->titleText(), QStringLiteral("Year"));
    QCOMPARE(chart->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Points"));
    QCOMPARE(line->pen().color(), QColor(255, 128, 0));
    QCOMPARE(line->pen().width(), 2);
    const QList<QPointF> average = line->points();
    const QList<QPointF> expected = {{0, 0}, {1, 0.5}, {2, 7.0 / 3}, {3, 4.75}, {4, 8.6}};
    QCOMPARE(average.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
      QCOMPARE(average[i].x(), expected[i].x());
      QVERIFY(qAbs(average[i].y() - expected[i].y()) < 1e-5);
    }
    click(form10, "Command3");
    click(form10, "Command1");
    inspected = true;
  }));
  runFrom(form6, stats_names::kBarChart);
  QVERIFY(inspected);
  QCOMPARE(platform.fileRequests.back().title, std::string("Save Graph"));
  QCOMPARE(platform.fileRequests.back().filter, std::string("Bitmap Files (*.jpg)|*.jpg"));
  QCOMPARE(platform.messages.back(), plainMessage("Graph has been saved"));
  QImageReader jpeg(picture + ".jpg");
  QCOMPARE(jpeg.format(), QByteArray("jpeg"));
  QCOMPARE(jpeg.size(), QSize(500, 300));

  inspected = false;
  whenModalOpens(closingAfter([&](QWidget* form10) {
    QVERIFY(form10);
    QCOMPARE(form10->windowTitle(), QStringLiteral("Dismissal Chart"));
    auto* view = child<QChartView>(form10, "TChart2");
    QVERIFY(view->isVisibleTo(form10));
    QVERIFY(!child<QChartView>(form10, "TChart1")->isVisibleTo(form10));
    QVERIFY(view->chart()->title().contains("Score Types for J Smith<br>All Grades"));
    auto* pie = qobject_cast<QPieSeries*>(view->chart()->series().value(0));
    QVERIFY(pie);
    // 1 drop goal, 1 conversion, 2 penalties, 9 tries: 13 scores.
    QStringList labels;
    QList<QColor> colours;
    for (QPieSlice* slice : pie->slices()) {
      labels << slice->label();
      colours << slice->color();
      QVERIFY(slice->isLabelVisible());
    }
    QCOMPARE(labels, (QStringList{"Drop Goals 7.69%", "Conversions 7.69%", "Penalties 15.38%",
                                  "Tries 69.23%"}));
    QCOMPARE(colours, (QList<QColor>{QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 255, 0),
                                     QColor(255, 0, 0)}));
    click(form10, "Command1");
    inspected = true;
  }));
  runFrom(form6, stats_names::kPieChart);
  QVERIFY(inspected);
}

// The demo's whole site from the window, every box ticked and a section per grade, is the site
// the command line writes for the same choices, byte for byte, charts included.
void StatisticsWindowsTest::webPagesMatchTheCommandLine() {
  DemoFixture f;
  QDir(f.file("")).mkpath("window");
  QDir(f.file("")).mkpath("command");
  f.db.header.setHtmlFilePrefix("DMO");
  f.db.header.setHtmlDestinationDirectory(f.file("window").toStdString() + "/");
  const QString database = f.file("demo.obd");
  QVERIFY(isDone(writeDatabaseFile(f.db, database.toStdString())));

  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 24);
  QVERIFY(child<QGroupBox>(form6, stats_names::kWebFrame)->isVisible());
  for (const char* box : {"Check3", "Check4", "Check6", "Check9", "Check12", "Check14", "Check15"})
    if (!child<QCheckBox>(form6, box)->isChecked()) click(form6, box);
  std::vector<int> progress;
  auto* gauge = child<QProgressBar>(form6, stats_names::kProgress);
  connect(gauge, &QProgressBar::valueChanged, [&](int value) { progress.push_back(value); });
  runFrom(form6, stats_names::kGenerate);
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  const Message& done = f.platform.messages.front();
  QCOMPARE(done.icon, MessageIcon::Information);
  // A new folder: every file written, none there to leave or remove.
  QVERIFY2(done.text.starts_with("Web Generation Complete. ") &&
               done.text.find(" files written, 0 unchanged, 0 removed.\n\nThe home page for "
                              "this database is " +
                              f.file("window").toStdString() + "/dmohome.htm") != std::string::npos,
           done.text.c_str());
  QVERIFY(std::find_if(progress.begin(), progress.end(), [](int p) { return p > 50; }) !=
          progress.end());
  QCOMPARE(gauge->value(), 0);

  // "Ladder" stays as remembered: it cannot be changed while ".all grades." is chosen.
  const QString pages =
      QStringLiteral("players,debut,matches,points,bar,pie,young,grades") +
      (child<QCheckBox>(form6, stats_names::kWebLadder)->isChecked() ? ",ladder" : "");
  cli({"site", database, f.file("command"), "--today", today(), "--pages", pages});
  const QDir window(f.file("window"));
  const QDir command(f.file("command"));
  const QStringList names = window.entryList(QDir::Files, QDir::Name);
  QCOMPARE(command.entryList(QDir::Files, QDir::Name), names);
  QVERIFY(names.contains("dmohome.htm"));
  QVERIFY(names.contains("dmop1.htm"));
  for (const QString& name : names)
    QVERIFY2(fileBytes(window.filePath(name)) == fileBytes(command.filePath(name)),
             qPrintable(name));
  // The charts are drawn into the player's page.
  QVERIFY(fileBytes(window.filePath("dmop1.htm")).contains("<svg"));
}

void StatisticsWindowsTest::webPagesRefuseBadSettings() {
  DemoFixture f;
  QDir(f.file("")).mkpath("web");
  f.db.header.setHtmlDestinationDirectory(f.file("web").toStdString() + "/");
  f.db.header.setHtmlFilePrefix("");
  QWidget* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 24);
  runFrom(form6, stats_names::kGenerate);
  f.db.header.setHtmlFilePrefix("a/b");
  runFrom(form6, stats_names::kGenerate);
  f.db.header.setHtmlFilePrefix("dmo");
  f.db.header.setHtmlDestinationDirectory(f.file("missing").toStdString() + "/");
  runFrom(form6, stats_names::kGenerate);
  const std::vector<std::string> texts = f.platform.messageTexts();
  QCOMPARE(texts.size(), std::size_t(3));
  QCOMPARE(texts[0], std::string("The HTML file prefix has not been set up.  Please enter a 3 "
                                 "character file prefix in the CONFIG menu."));
  QVERIFY2(texts[1].find("\"a/b\" cannot start a file name") != std::string::npos,
           texts[1].c_str());
  QCOMPARE(texts[2], std::string("The HTML directory path is invalid.  Please configure a valid "
                                 "HTML Dest. Directory path in the CONFIG menu."));
  QVERIFY(QDir(f.file("web")).isEmpty());
  QVERIFY(!QFileInfo::exists(f.file("missing")));
}

// The refusal's own button goes where its words point, over the statistics window, which keeps
// the report and the player chosen: once the setting is mended, Generate! makes the site.
void StatisticsWindowsTest::aRefusedSettingOpensTheHtmlSettingsAtItsBox() {
  DemoFixture f;
  QDir(f.file("")).mkpath("web");
  const QString web = f.file("web");
  struct Case {
    const char* prefix;
    QString destination;
    const char* box;  // the HTML settings' box that has the focus
    QString typed;
  };
  const Case cases[] = {{"", web, "Text2", "dmo"}, {"dmo", f.file("missing"), "Text8", web}};
  for (const Case& c : cases) {
    f.db.header.setHtmlFilePrefix(c.prefix);
    f.db.header.setHtmlDestinationDirectory(c.destination.toStdString());
    QWidget* form6 = f.openStatistics();
    choose(form6, stats_names::kReportType, 24);
    chooseRecord(form6, stats_names::kGrade, 1);  // a grade of its own: the site of one section
    const int grade = child<QComboBox>(form6, stats_names::kGrade)->currentIndex();
    const int subject = child<QComboBox>(form6, stats_names::kSubject)->currentIndex();
    f.platform.messages.clear();
    f.platform.answers = {Answer::Ok};  // "Open HTML Config..."
    QString focused;
    whenModalOpens([&](QWidget* settings) {
      QVERIFY(settings);
      QCOMPARE(settings->objectName(), QString("frmHTMLConfig"));
      // The box the window gives its focus to, whether or not the window has been activated
      // yet: on a loaded machine the activation can come after the dialog opens.
      focused = settings->focusWidget() ? settings->focusWidget()->objectName() : "";
      typeInto(settings, c.box, c.typed);
      click(settings, "cmdOK");
    });
    runFrom(form6, stats_names::kGenerate);
    QCOMPARE(focused, QString(c.box));
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    const Message& refusal = f.platform.messages[0];
    QVERIFY(refusal.text.ends_with("in the CONFIG menu."));
    QCOMPARE(refusal.labelOf(Answer::Ok), std::string("Open HTML Config..."));
    QCOMPARE(refusal.labelOf(Answer::Cancel), std::string("Close"));
    QVERIFY(refusal.defaultAnswer == Answer::Ok);

    QVERIFY(form6->isVisible());
    QCOMPARE(child<QComboBox>(form6, stats_names::kReportType)->currentIndex(), 24);
    QCOMPARE(child<QComboBox>(form6, stats_names::kGrade)->currentIndex(), grade);
    QCOMPARE(child<QComboBox>(form6, stats_names::kSubject)->currentIndex(), subject);
    runFrom(form6, stats_names::kGenerate);
    QCOMPARE(f.platform.messages.size(), std::size_t(2));
    QVERIFY2(f.platform.messages[1].text.starts_with("Web Generation Complete."),
             f.platform.messages[1].text.c_str());
    QVERIFY(QFileInfo::exists(web + "/dmohome.htm"));
    form6->close();
  }
}

// Cancel pressed as soon as the complete summary of the largest database has started ends the
// run: no viewer, no message, and the window as before. Closing the window mid-run stops the
// run too, and the window closes once it has.
void StatisticsWindowsTest::cancelStopsALongRunAndShowsNothing() {
  LargestFixture f;
  StatisticsWindow* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 13);
  auto* cancel = child<QPushButton>(form6, stats_names::kCancel);
  auto* generate = child<QPushButton>(form6, stats_names::kGenerate);
  QVERIFY(!cancel->isEnabled());

  click(form6, stats_names::kGenerate);
  QVERIFY(form6->running());
  QVERIFY(cancel->isEnabled());
  QVERIFY(!generate->isEnabled());
  QVERIFY(!child<QComboBox>(form6, stats_names::kReportType)->isEnabled());
  QVERIFY(!child<QPushButton>(form6, stats_names::kClose)->isEnabled());
  click(form6, stats_names::kCancel);
  QTRY_VERIFY_WITH_TIMEOUT(!form6->running(), 30000);
  QVERIFY(!ReportViewerWindow::openViewer());
  QVERIFY(f.platform.messages.empty());
  QCOMPARE(child<QProgressBar>(form6, stats_names::kProgress)->value(), 0);
  QVERIFY(!cancel->isEnabled());
  QVERIFY(generate->isEnabled());
  QVERIFY(child<QComboBox>(form6, stats_names::kReportType)->isEnabled());

  // The same report, not cancelled, goes to the viewer as ever.
  runFrom(form6, stats_names::kGenerate);
  QVERIFY(ReportViewerWindow::openViewer());
  ReportViewerWindow::openViewer()->close();

  click(form6, stats_names::kGenerate);
  QVERIFY(form6->running());
  QPointer<QWidget> closing(form6);
  form6->close();
  QTRY_VERIFY_WITH_TIMEOUT(!closing || !closing->isVisible(), 30000);
  QVERIFY(!ReportViewerWindow::openViewer());
  QVERIFY(f.mainWindow.isVisible());
}

// The web site of the largest database, a page a player, takes long enough to watch: the bar moves
// while it runs, which only a free window thread can draw, and Cancel then leaves the site's folder
// as it was.
void StatisticsWindowsTest::aCancelledSiteLeavesItsFolderAsItWas() {
  LargestFixture f;
  QDir(f.file("")).mkpath("web");
  const QString web = f.file("web");
  QFile old(web + "/lrghome.htm");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("the site as published last week");
  old.close();
  f.db.header.setHtmlFilePrefix("lrg");
  f.db.header.setHtmlDestinationDirectory(web.toStdString() + "/");
  StatisticsWindow* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 24);
  if (!child<QCheckBox>(form6, stats_names::kWebPlayers)->isChecked())
    click(form6, stats_names::kWebPlayers);
  for (const char* charts : {"Check9", "Check12"})
    if (child<QCheckBox>(form6, charts)->isChecked()) click(form6, charts);
  auto* gauge = child<QProgressBar>(form6, stats_names::kProgress);

  click(form6, stats_names::kGenerate);
  QTRY_VERIFY_WITH_TIMEOUT(gauge->value() > 0, 60000);
  QVERIFY(form6->running());
  click(form6, stats_names::kCancel);
  QTRY_VERIFY_WITH_TIMEOUT(!form6->running(), 30000);
  QVERIFY(f.platform.messages.empty());
  QCOMPARE(gauge->value(), 0);
  QCOMPARE(QDir(web).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{"lrghome.htm"});
  QCOMPARE(fileBytes(web + "/lrghome.htm"), QByteArray("the site as published last week"));
}

// While a run goes, only Cancel takes the user's clicks: the other controls of the window, and
// the report viewer's buttons, whose saves would run a report over the same database.
void StatisticsWindowsTest::aRunLeavesOnlyCancelToTheUser() {
  LargestFixture f;
  StatisticsWindow* form6 = f.openStatistics();
  choose(form6, stats_names::kReportType, 5);
  runFrom(form6, stats_names::kGenerate);
  ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
  QVERIFY(viewer);
  const QByteArray shown = shownText(viewer);

  choose(form6, stats_names::kReportType, 13);
  click(form6, stats_names::kGenerate);
  QVERIFY(form6->running());
  f.platform.saveFiles = {f.file("during.txt")};
  click(viewer, "Command2_0");
  click(viewer, "Command1");
  QVERIFY(viewer->isVisible());
  QVERIFY(f.platform.fileRequests.empty());
  QVERIFY(form6->running());
  click(form6, stats_names::kCancel);
  QTRY_VERIFY_WITH_TIMEOUT(!form6->running(), 30000);
  QCOMPARE(shownText(viewer), shown);
  QVERIFY(!QFileInfo::exists(f.file("during.txt")));

  // Once it has stopped the viewer's buttons work again.
  click(viewer, "Command2_0");
  QCOMPARE(fileBytes(f.file("during.txt")), shown);
}

QTEST_MAIN(StatisticsWindowsTest)
#include "statistics_windows_test.moc"
