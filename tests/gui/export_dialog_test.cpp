// The club's statistician exports the open database from the main window's File menu, once
// as CSV files into a folder chosen with the file dialog and once as an SQLite file.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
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

// Clears the box as the user does, and types the text in its place.
void retype(QLineEdit* box, const std::string& text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, QString::fromStdString(text));
}

}  // namespace

class ExportDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void exportsAsCsvThenAsSqliteAndSaysWhatWentWrong();
};

void ExportDialogTest::exportsAsCsvThenAsSqliteAndSaysWhatWentWrong() {
  TempFolder folder;
  const std::string path = folder.file("demo.obd");
  std::filesystem::copy_file(std::string(OVALBOOK_RESOURCE_DIR) + "/../examples/demo.obd", path);
  OpenedWindow opened(path);
  MainWindow& window = opened.window;
  FakePlatform& platform = opened.platform;
  auto* exportAction = window.findChild<QAction*>("mnuExport");
  QVERIFY(exportAction);

  // CSV: the place follows the kind until the user picks one in the file dialog.
  const QString csvFolder = QString::fromStdString(folder.file("club-csv"));
  platform.saveFiles.push_back(csvFolder);
  bool checked = false;
  whenModalOpens([&](QWidget* dialog) {
    QCOMPARE(dialog->objectName(), QString("frmExport"));
    auto* to = child<QLineEdit>(dialog, "txtPath");
    QVERIFY(child<QRadioButton>(dialog, "optSqlite")->isChecked());
    QCOMPARE(to->text(), QString::fromStdString(folder.file("demo.sqlite")));
    child<QRadioButton>(dialog, "optCsv")->click();
    QCOMPARE(to->text(), QString::fromStdString(folder.file("demo-csv")));
    press(dialog, "cmdBrowse");
    QCOMPARE(to->text(), csvFolder);
    if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
      dialog->grab().save(QString::fromUtf8(shots) + "/export-dialog.png");
    press(dialog, "cmdExport");
    checked = true;
  });
  exportAction->trigger();
  QVERIFY(checked);
  QCOMPARE(platform.fileRequests.back().title, std::string("Export CSV Files to Folder"));
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(platform.messages.size(), std::size_t{1});
  QVERIFY(platform.messages.back().text.starts_with("Exported to " + folder.file("club-csv") +
                                                    ": 6 clubs, "));
  QVERIFY(std::filesystem::is_regular_file(folder.file("club-csv/appearances.csv")));

  // SQLite into a place that cannot be written: the reason, and the dialog stays for another try.
  std::ofstream(folder.file("blocked")) << "a file, not a folder";
  checked = false;
  whenModalOpens([&](QWidget* dialog) {
    auto* to = child<QLineEdit>(dialog, "txtPath");
    retype(to, "");
    QVERIFY(!child<QPushButton>(dialog, "cmdExport")->isEnabled());
    retype(to, folder.file("blocked/club.sqlite"));
    press(dialog, "cmdExport");
    QVERIFY(dialog->isVisible());
    QVERIFY(platform.messages.back().text.starts_with("The SQLite file "));
    retype(to, folder.file("club.sqlite"));
    press(dialog, "cmdExport");
    checked = true;
  });
  exportAction->trigger();
  QVERIFY(checked);
  QCOMPARE(platform.messages.size(), std::size_t{3});
  QVERIFY(platform.messages.back().text.starts_with("Exported to " + folder.file("club.sqlite")));
  QVERIFY(std::filesystem::file_size(folder.file("club.sqlite")) > 0);
  QVERIFY(!window.findChild<QWidget*>("frmExport"));
}

QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
