// The statistician brings a spreadsheet of players into the open database from the main window's
// File menu: the preview shows each row and its error, a column is mapped by hand, a first try
// is cancelled, and the import, once agreed, is one step that Undo takes back.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/opened_window.h"
#include "tests/support/database_builder.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::OpenedWindow;
using ovalbook::testing::press;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

namespace {

// Drives the import dialog from the main window in two tests. The first feeds it a faulty file and
// then a corrected one, and follows the record counts through cancel, import and undo. The second
// builds one database with the command-line program and another through the dialog from the same
// files, then compares the reports that the command-line program prints for both. The helpers find
// that program, either at a configured path or two folders above the main program, run shell
// commands and read preview cells.
std::string cliPath() {
#ifdef OVALBOOK_CLI
  return OVALBOOK_CLI;
#else
  return (std::filesystem::path(OVALBOOK_PROGRAM).parent_path().parent_path() / "ovalbook-cli")
      .string();
#endif
}

// Returns what the command wrote to standard output. A non-zero exit adds a "(failed: ...)" line,
// so comparing the result with the expected text, even an empty one, also checks the exit status.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The exit status is known only once the pipe is closed, and closing waits for the command to
  // end, so all output is read first.
  if (::pclose(pipe) != 0) out += "\n(failed: " + command + ")";
  return out;
}

// Reads the display text from the model, so the cell need not be scrolled into view.
QString cellText(QTableView* table, int row, int column) {
  return table->model()->index(row, column).data().toString();
}

}  // namespace

class ImportDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void previewsMapsCancelsThenImportsAsOneUndoableStep();
  void aClubsTenSeasonsThroughTheDialogReportAsThroughTheCommandLine();
};

void ImportDialogTest::previewsMapsCancelsThenImportsAsOneUndoableStep() {
  ovalbook::testing::DatabaseBuilder built(false, TextEncoding::Utf8);
  // Eastwood is the only club at the start, which makes "Eastwod" a near miss and "Northbridge"
  // unknown.
  built.team("Eastwood", built.club("Eastwood"));
  const std::string path = built.save();
  TempFolder folder;
  const std::string csv = folder.file("players.csv");
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the dialog reads it. The four rows are one good one, one with an impossible date, one with a
  // misspelt club and one with an unknown club.
  std::ofstream(csv) << "Nickname,Surname,First Name,DOB,Club\n"
                        "T Brown,Brown,Tom,03/04/1999,Eastwood\n"
                        "S Green,Green,Sam,31/02/2001,Eastwood\n"
                        "Ng\xC4\x81ta,Ng\xC4\x81ta,T\xC4\x81ne,,Eastwod\n"
                        "P Ward,Ward,Pat,,Northbridge\n";

  OpenedWindow opened(path);
  MainWindow& window = opened.window;
  FakePlatform& platform = opened.platform;
  Database& db = opened.db;
  auto* importAction = window.findChild<QAction*>("mnuImport");
  QVERIFY(importAction);

  // First try: every row and its error; "Nickname" mapped by hand; then Cancel.
  platform.openFiles.push_back(QString::fromStdString(csv));
  bool checked = false;
  // The fake answers the file chooser from its queue without opening a window, so the first modal
  // dialog to appear is the import dialog itself.
  whenModalOpens([&](QWidget* dialog) {
    QCOMPARE(dialog->objectName(), QString("frmImport"));
    auto* rows = child<QTableView>(dialog, "grdPreview");
    auto* import = child<QPushButton>(dialog, "cmdImport");
    QCOMPARE(rows->model()->rowCount(), 4);
    QCOMPARE(cellText(rows, 0, 1), QString("new"));
    QCOMPARE(cellText(rows, 0, 2), QString("player T Brown"));
    // Messages count rows as in the file, heading included, so preview row 1 is row 3 of the file.
    QCOMPARE(cellText(rows, 1, 3), QString("row 3: date of birth 31/02/2001 is not a day"));
    QCOMPARE(
        cellText(rows, 2, 3),
        QString::fromUtf8("row 4: no club named 'Eastwod' \xE2\x80\x94 did you mean 'Eastwood'?"));
    QVERIFY(!import->isEnabled());

    // The heading "Nickname" is not recognised, so the column starts unread, and "T Brown" above
    // was made from the first name and surname. It would read the same from the nickname; the
    // player without an initial in his nickname, checked next, is the one who shows that the
    // mapping took effect.
    auto* nickname = child<QComboBox>(dialog, "cboField_0");
    QCOMPARE(nickname->currentText(), QString("(not read)"));
    nickname->setCurrentIndex(nickname->findText("report_name"));
    rows = child<QTableView>(dialog, "grdPreview");
    QCOMPARE(cellText(rows, 2, 2), QString::fromUtf8("player Ng\xC4\x81ta"));
    auto* create = child<QListWidget>(dialog, "lstCreate");
    // Both unknown club names are offered for creation, the misspelt one included.
    QCOMPARE(create->count(), 2);
    QCOMPARE(create->item(1)->text(), QString("club 'Northbridge'"));
    // Brown is the new one. The bad date and the two unknown clubs make three errors, since a
    // missing club counts as an error until its creation is agreed to.
    QCOMPARE(child<QLabel>(dialog, "lblSummary")->text(),
             QString("1 new, 0 updated, 0 unchanged, 3 rows with errors"));
    if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
      dialog->grab().save(QString::fromUtf8(shots) + "/import-preview-errors.png");
    press(dialog, "cmdCancel");
    checked = true;
  });
  importAction->trigger();
  QVERIFY(checked);
  QVERIFY(!QApplication::activeModalWidget());
  // Cancel must leave neither records nor the modified mark behind.
  QCOMPARE(db.recordCount(TableKind::Players), 0);
  QVERIFY(!db.databaseModified);

  // Second try on a corrected file: agreeing to create the club makes the import possible.
  std::ofstream(csv) << "Surname,First Name,DOB,Club\n"
                        "Brown,Tom,03/04/1999,Eastwood\n"
                        "Ward,Pat,,Northbridge\n";
  platform.openFiles.push_back(QString::fromStdString(csv));
  checked = false;
  whenModalOpens([&](QWidget* dialog) {
    auto* import = child<QPushButton>(dialog, "cmdImport");
    // Northbridge is still unknown and is now the only thing in the way, so ticking the box is
    // enough to enable the button.
    QVERIFY(!import->isEnabled());
    child<QCheckBox>(dialog, "chkCreate")->click();
    QVERIFY(import->isEnabled());
    QCOMPARE(cellText(child<QTableView>(dialog, "grdPreview"), 1, 1), QString("new"));
    press(dialog, "cmdImport");
    checked = true;
  });
  importAction->trigger();
  QVERIFY(checked);
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(db.recordCount(TableKind::Players), 2);
  // Eastwood from the start and Northbridge created by the import.
  QCOMPARE(db.recordCount(TableKind::Clubs), 2);
  QVERIFY(db.databaseModified);

  auto* undo = window.findChild<QAction*>("mnuUndo");
  QVERIFY(undo);
  // Emits the signal that opening the Edit menu would send, so that whatever refreshes the entries
  // on it has run before the text is read.
  window.findChild<QMenu*>("mnuEdit")->aboutToShow();
  QCOMPARE(undo->text(), QString("&Undo Import"));
  undo->trigger();
  // A single undo takes back both players and the club created for them, which leaves Eastwood
  // alone.
  QCOMPARE(db.recordCount(TableKind::Players), 0);
  QCOMPARE(db.recordCount(TableKind::Clubs), 1);
}

// The club's three spreadsheets, one after the other through the dialog, give the database the
// command line makes of them.
void ImportDialogTest::aClubsTenSeasonsThroughTheDialogReportAsThroughTheCommandLine() {
  TempFolder folder;
  const std::string club = folder.file("club");
  const std::string script =
      std::string(OVALBOOK_RESOURCE_DIR) + "/../tests/data/import/make_club.py";
  // The script prints nothing when it succeeds, and a failure would add text, so an empty result
  // means the files were made.
  QCOMPARE(run("python3 '" + script + "' '" + club + "'"), std::string());
  const std::string cli = cliPath();
  const std::string byCli = folder.file("cli.obd");
  const std::string byDialog = folder.file("dialog.obd");
  // Both databases are created by the same command, so a later difference can come only from the
  // way the files were imported.
  for (const std::string& path : {byCli, byDialog})
    QCOMPARE(run(cli + " new '" + path + "' --code union"), std::string());
  // The order matters twice: it is the order of import, and each position is also the index chosen
  // in the dialog's kind box and in the summaries below.
  const char* kinds[] = {"players", "matches", "scorecards"};
  for (const char* kind : kinds)
    run(cli + " import " + kind + " '" + byCli + "' '" + club + "/" + kind +
        ".csv' --create --today 01/01/2025");

  OpenedWindow opened(byDialog);
  MainWindow& window = opened.window;
  FakePlatform& platform = opened.platform;
  Database& db = opened.db;
  const QString summaries[] = {"150 new, 0 updated, 0 unchanged, 0 rows with errors",
                               "400 new, 0 updated, 0 unchanged, 0 rows with errors",
                               "6800 new, 0 updated, 0 unchanged, 0 rows with errors"};
  for (int kind = 0; kind < 3; ++kind) {
    platform.openFiles.push_back(QString::fromStdString(club + "/" + kinds[kind] + ".csv"));
    bool imported = false;
    whenModalOpens([&](QWidget* dialog) {
      child<QComboBox>(dialog, "cboKind")->setCurrentIndex(kind);
      auto* agree = child<QCheckBox>(dialog, "chkCreate");
      // Agreed to before the summary is read, because rows that name something not yet created
      // would otherwise be counted as errors.
      if (agree->isEnabled()) agree->click();
      QCOMPARE(child<QLabel>(dialog, "lblSummary")->text(), summaries[kind]);
      press(dialog, "cmdImport");
      imported = true;
    });
    window.findChild<QAction*>("mnuImport")->trigger();
    QVERIFY(imported);
  }
  // The reports are made by another process that reads the file from disk, so the imports must be
  // saved first.
  window.findChild<QAction*>("mnuSave")->trigger();
  QVERIFY(!db.databaseModified);
  for (int type : {1, 5, 14, 19, 21, 22}) {
    // A fixed today and a fixed range, ten calendar years from 2015 to 2024, keep the reports
    // independent of the day the test runs.
    const std::string options =
        " --type " + std::to_string(type) + " --today 01/01/2025 --from 01/01/2015 --to 31/12/2024";
    const std::string expected = run(cli + " report '" + byCli + "'" + options);
    // Guards against a comparison that would pass because both reports came out nearly empty.
    QVERIFY(expected.size() > 200);
    QCOMPARE(run(cli + " report '" + byDialog + "'" + options), expected);
  }
}

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
