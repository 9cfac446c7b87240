// The report viewer Form8's Copy and Preview + Print, driven through its controls: what each
// form on the clipboard holds, and the print preview with the pages it prints.

#include "report/report_viewer.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <optional>

#include "matches/edit_context.h"
#include "report/report_document.h"
#include "store/database.h"
#include "store/database_file.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "tests/support/ranked_line.h"
#include "ui/desktop_services.h"
#include "ui/qt_platform.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_window.h"
#include "ui/statistics_windows.h"
#include "ui/text_codec.h"
#include "ui/window_context.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::click;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::rankedLine;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

namespace {

const QString kDemo = QStringLiteral(OVALBOOK_RESOURCE_DIR "/../examples/demo.obd");

void clickLine(QListView* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                    list->visualRect(list->model()->index(row, 0)).center());
}

QString shownLine(ReportViewerWindow* viewer, int row) {
  return child<QListView>(viewer, "ListView1")->model()->index(row, 0).data().toString();
}

ReportDocument scorers() {
  ReportDocument report;
  report.writeTitle("Top Points Scorers", "");
  report.writeHeading(rankedLine("Name", "Tries", "Pts"));
  report.writeLine(rankedLine("\xD3 Briain", "2", "10"));  // "Ó Briain", as stored
  report.writeLine(rankedLine("O\"Neil", "1", "5"));
  report.writeLine(rankedLine("Tab\tName", "3", ""));
  report.endPage();
  return report;
}

struct FakeDesktop : DesktopServices {
  bool printer = false;
  bool composeMail(const QString&, const QString&) override { return false; }
  bool hasPrinter() const override { return printer; }
};

// A stand-in for the main window that owns the viewer, and a per-user folder.
struct ViewerFixture {
  TempFolder folder;
  FakePlatform platform;
  QWidget mainWindow;
  QString dataFolder = QString::fromStdString(folder.file("user-data"));

  ViewerFixture() {
    mainWindow.setObjectName("Form2");
    mainWindow.show();
  }
  ~ViewerFixture() { closeAll(); }

  ReportViewerWindow* present(const ReportDocument& report, ReportRerun rerun = {}) {
    return ReportViewerWindow::present(platform, dataFolder, &mainWindow, report,
                                       ReportSource::StatisticsRun, std::move(rerun));
  }
  static void closeAll() {
    if (ReportViewerWindow* viewer = ReportViewerWindow::openViewer()) viewer->close();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Form6" && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// What printing the open preview's pages to a PDF file gives: the file's bytes, and whether the
// preview reported a failure. The preview is closed afterwards, whatever happened.
struct PrintedPreview {
  bool opened = false;
  QString name;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QByteArray pdf;
};

void printPreviewToPdf(const QString& pdfPath, PrintedPreview& printed, int waitMs = 5000) {
  whenModalOpens(
      [&printed, pdfPath](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!preview) {
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
          return;
        }
        printed.opened = true;
        printed.name = preview->objectName();
        printed.orientation = preview->printer()->pageLayout().orientation();
        // The pages as the preview's Print would send them, to a PDF file instead of a printer.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfPath);
        pdf.setPageLayout(preview->printer()->pageLayout());
        Q_EMIT preview->paintRequested(&pdf);
        QFile file(pdfPath);
        if (file.open(QIODevice::ReadOnly)) printed.pdf = file.readAll();
        preview->reject();
      },
      waitMs);
}

int pdfPages(const QByteArray& pdf) {
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                          pdf.count("/Type /Page/") + pdf.count("/Type /Page "));
}

}  // namespace

class ReportViewerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { ViewerFixture::closeAll(); }
  void copyPutsTheLinesAndTheirTableOnTheClipboard();
  void theDesktopClipboardHoldsEveryFlavour();
  void previewAndPrintOpensThePrintPreview();
  void aReportThatCannotBePrintedSaysWhy();
  void everyLineOfALongReportInItsDatabasesEncoding();
};

void ReportViewerTest::copyPutsTheLinesAndTheirTableOnTheClipboard() {
  ViewerFixture f;
  ReportViewerWindow* viewer = f.present(scorers());
  QVERIFY(viewer);
  const QString text = decodeText(viewer->model().copyText(), TextEncoding::Windows1252);

  click(viewer, "Command3");
  const std::map<QString, QString> all = f.platform.clipboard;
  QCOMPARE(all.size(), std::size_t(3));
  QCOMPARE(all.at("text/plain"), text);  // the lines as shown, CR LF ended
  QCOMPARE(all.at("text/tab-separated-values"),
           QString::fromUtf8("Top Points Scorers\r\n\r\nName\tTries\tPts\r\nÓ Briain\t2\t10\r\n"
                             "\"O\"\"Neil\"\t1\t5\r\n\"Tab\tName\"\t3\t\r\n"));
  const QString html = all.at("text/html");
  QVERIFY(html.startsWith("<table>"));
  QVERIFY(html.contains("<tr><th>Name</th><th>Tries</th><th>Pts</th></tr>"));
  QVERIFY(html.contains(QString::fromUtf8("<tr><td>Ó Briain</td><td>2</td><td>10</td></tr>")));
  QVERIFY(html.contains("<tr><td>O&quot;Neil</td><td>1</td><td>5</td></tr>"));
  QVERIFY(html.contains("<tr><td>Tab\tName</td><td>3</td><td></td></tr>"));

  // Lines picked with the mouse are copied alone, in the order shown, by the copy key; the
  // button still copies the whole report.
  auto* list = child<QListView>(viewer, "ListView1");
  clickLine(list, 4);
  clickLine(list, 2, Qt::ControlModifier);
  QApplication::setActiveWindow(viewer);
  list->setFocus();
  QTest::keySequence(list, QKeySequence::Copy);
  QCOMPARE(f.platform.clipboard.at("text/plain"),
           QString::fromUtf8("Name           Tries  Pts\r\nO\"Neil         1      5\r\n"));
  QCOMPARE(f.platform.clipboard.at("text/tab-separated-values"),
           QString::fromUtf8("Name\tTries\tPts\r\n\"O\"\"Neil\"\t1\t5\r\n"));
  click(viewer, "Command3");
  QCOMPARE(f.platform.clipboard, all);

  clickLine(list, 3);
  f.platform.clipboard.clear();
  list->setFocus();
  QTest::keySequence(list, QKeySequence::Copy);
  QCOMPARE(f.platform.clipboard.at("text/plain"),
           QString::fromUtf8("Ó Briain       2      10\r\n"));

  // Select All picks every line again.
  QTest::keySequence(list, QKeySequence::SelectAll);
  QTest::keySequence(list, QKeySequence::Copy);
  QCOMPARE(f.platform.clipboard, all);
}

// The desktop's clipboard offers each form under its type, the HTML as UTF-8 that says so.
void ReportViewerTest::theDesktopClipboardHoldsEveryFlavour() {
  TempFolder folder;
  QtPlatform platform(std::make_unique<QSettings>(
      QString::fromStdString(folder.file("settings.ini")), QSettings::IniFormat));
  const QString name = QString::fromUtf8("Ó Briain");
  platform.setClipboardFlavours({{"text/plain", name + "  10\r\n"},
                                 {"text/tab-separated-values", name + "\t10\r\n"},
                                 {"text/html", "<table><tr><td>" + name + "</td></tr></table>"}});
  const QMimeData* data = QApplication::clipboard()->mimeData();
  QVERIFY(data);
  QCOMPARE(data->text(), name + "  10\r\n");
  QCOMPARE(data->data("text/tab-separated-values"), (name + "\t10\r\n").toUtf8());
  QCOMPARE(data->data("text/html"),
           "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
           "<table><tr><td>" +
               name.toUtf8() + "</td></tr></table>");
}

void ReportViewerTest::previewAndPrintOpensThePrintPreview() {
  ViewerFixture f;
  Database db{f.folder.path() / "work"};
  QVERIFY(isDone(openDatabaseFile(db, kDemo.toStdString())));
  EditContext editing;
  showStatisticsWindow(&f.mainWindow, WindowContext{db, f.platform, editing, false}, f.dataFolder);
  QWidget* form6 = StatisticsWindow::openWindow();
  QVERIFY(form6);

  struct Case {
    int type;  // a short report and the long match result list
    int pages;
  };
  for (const Case& c : {Case{1, 1}, Case{21, 3}}) {
    auto* types = child<QComboBox>(form6, "Combo3");
    types->setCurrentIndex(c.type);
    Q_EMIT types->activated(c.type);
    click(form6, "Command2_0");
    // The report is made on a thread of its own.
    QTRY_VERIFY(!static_cast<StatisticsWindow*>(form6)->running());
    ReportViewerWindow* viewer = ReportViewerWindow::openViewer();
    QVERIFY(viewer);
    FakeDesktop desktop;
    viewer->setDesktopServices(&desktop);

    for (bool printer : {false, true}) {
      desktop.printer = printer;
      f.platform.messages.clear();
      PrintedPreview printed;
      const QString pdf = QString::fromStdString(
          f.folder.file("report-" + std::to_string(c.type) + (printer ? "" : "-pdf") + ".pdf"));
      printPreviewToPdf(pdf, printed);
      click(viewer, "Command2_4");
      QVERIFY(printed.opened);
      QCOMPARE(printed.name, QString("frmPrintPreview"));
      QCOMPARE(printed.orientation, QPageLayout::Portrait);
      QVERIFY(printed.pdf.startsWith("%PDF"));
      QCOMPARE(pdfPages(printed.pdf), c.pages);
      // Without a printer the user is told the preview can still print to a file; nothing else
      // is said, and no file is chosen or written besides what the user prints.
      const std::vector<Message> expected =
          printer ? std::vector<Message>{} : std::vector<Message>{ReportViewer::noPrinterMessage()};
      QCOMPARE(f.platform.messages, expected);
      QVERIFY(f.platform.fileRequests.empty());
      QVERIFY(!QFileInfo::exists(QDir(f.dataFolder).filePath("~csreport.htm")));
      // To look at a printed page: OVALBOOK_PRINTED_PDF names where the wide one is kept.
      if (c.type == 21 && printer && qEnvironmentVariableIsSet("OVALBOOK_PRINTED_PDF")) {
        QFile::remove(qEnvironmentVariable("OVALBOOK_PRINTED_PDF"));
        QFile::copy(pdf, qEnvironmentVariable("OVALBOOK_PRINTED_PDF"));
      }
    }
  }

  // A table wider than an upright page opens across the page, shrunk to fit when still too
  // wide; the print key does what the button does.
  ReportDocument wide;
  wide.setPageSettings(HeaderRecord::newDatabaseValues(false, "1.0"));
  wide.writeTitle("Every Column", "");
  std::string headings;
  std::string values;
  for (int column = 1; column <= 30; ++column) {
    headings += "Column" + std::to_string(100 + column) + " ";
    values += "Value" + std::to_string(1000 + column) + "   ";
  }
  wide.writeHeading(headings);
  wide.writeLine(values);
  ReportViewerWindow* viewer = f.present(wide);
  FakeDesktop desktop;
  viewer->setDesktopServices(&desktop);
  PrintedPreview printed;
  const QString pdf = QString::fromStdString(f.folder.file("wide.pdf"));
  printPreviewToPdf(pdf, printed);
  QApplication::setActiveWindow(viewer);
  QTest::keySequence(viewer, QKeySequence::Print);
  QTRY_VERIFY(printed.opened);
  QCOMPARE(printed.orientation, QPageLayout::Landscape);
  QCOMPARE(pdfPages(printed.pdf), 1);
  if (qEnvironmentVariableIsSet("OVALBOOK_PRINTED_WIDE_PDF")) {
    QFile::remove(qEnvironmentVariable("OVALBOOK_PRINTED_WIDE_PDF"));
    QFile::copy(pdf, qEnvironmentVariable("OVALBOOK_PRINTED_WIDE_PDF"));
  }
}

void ReportViewerTest::aReportThatCannotBePrintedSaysWhy() {
  ViewerFixture f;
  std::optional<Message> stop;
  ReportViewerWindow* viewer = f.present(scorers(), [&stop](ReportDocument& report) {
    if (stop) return Result<void>(*stop);
    report = scorers();
    return Result<void>();
  });
  FakeDesktop desktop;
  desktop.printer = true;
  viewer->setDesktopServices(&desktop);

  // A run that stops: its message, and no preview.
  stop = criticalMessage("Select a player first");
  PrintedPreview printed;
  printPreviewToPdf(QString::fromStdString(f.folder.file("never.pdf")), printed, 100);
  click(viewer, "Command2_4");
  QCOMPARE(f.platform.messages, std::vector<Message>{*stop});
  QTest::qWait(300);  // the watch for a modal window gives up on finding none
  QVERIFY(!printed.opened);

  // Pages the printer refuses (here a PDF file in a missing folder) are reported once the
  // preview closes.
  stop.reset();
  f.platform.messages.clear();
  const QString refused = QString::fromStdString(f.folder.file("missing/report.pdf"));
  whenModalOpens([refused](QWidget* modal) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(refused);
    if (preview) Q_EMIT preview->paintRequested(&pdf);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  click(viewer, "Command2_4");
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  QCOMPARE(f.platform.messages[0],
           ReportViewer::printFailedMessage(encodeText(
               "the file " + QDir::toNativeSeparators(refused) + " could not be written.",
               TextEncoding::Windows1252)));
}

// A report of as many lines as the largest database has players is shown whole, each report's
// names read in the encoding of the database it came from, below the reports shown before.
void ReportViewerTest::everyLineOfALongReportInItsDatabasesEncoding() {
  ViewerFixture f;
  ReportViewerWindow* viewer = f.present(scorers());  // Windows-1252, as every older database
  auto* list = child<QListView>(viewer, "ListView1");
  const int before = list->model()->rowCount();
  QCOMPARE(shownLine(viewer, 3), QString::fromUtf8("Ó Briain       2      10"));

  ReportDocument summary;
  HeaderRecord utf8 = HeaderRecord::newDatabaseValues(false, "1.0");
  utf8.setTextEncoding(TextEncoding::Utf8);
  summary.setPageSettings(utf8);
  summary.writeTitle("Complete Summary", "");
  summary.writeHeading(rankedLine("Name", "Tries", "Pts"));
  constexpr int kPlayers = 32767;
  for (int p = 1; p <= kPlayers; ++p)
    summary.writeLine(rankedLine("\xC3\x93 B" + std::to_string(p), "1", "5"));  // UTF-8 "Ó"
  summary.endPage();
  f.present(summary);

  const int rows = list->model()->rowCount();
  QCOMPARE(rows, static_cast<int>(viewer->model().lines().size()));
  QVERIFY(rows > before + kPlayers);
  QCOMPARE(shownLine(viewer, 3), QString::fromUtf8("Ó Briain       2      10"));
  QStringList last;
  for (int row = 0; row < rows; ++row)
    if (shownLine(viewer, row).startsWith(QString::fromUtf8("Ó B32767")))
      last << shownLine(viewer, row);
  QCOMPARE(last, QStringList{QString::fromStdString(rankedLine("\xC3\x93 B32767", "1", "5"))});
  // The list starts at the report just added.
  QVERIFY(list->indexAt(QPoint(2, 2)).row() >= before);

  // The copy of the lines keeps the latest report's encoding.
  QApplication::setActiveWindow(viewer);
  list->setFocus();
  QTest::keySequence(list, QKeySequence::SelectAll);
  QTest::keySequence(list, QKeySequence::Copy);
  QVERIFY(f.platform.clipboard.count("text/plain"));
  QVERIFY(f.platform.clipboard.at("text/plain").contains(QString::fromUtf8("\r\nÓ B1 ")));
}

QTEST_MAIN(ReportViewerTest)
#include "report_viewer_test.moc"
