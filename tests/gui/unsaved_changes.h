#pragma once

// The unsaved changes that the tests of a program ended from outside make in the real program,
// and what a start that recovers them must show. One change lives in the header the program
// holds in memory (the title, kept by the recovery journal), one in the working files (a club).
// Each step fails the test it runs in; the caller stops when QTest::currentTestFailed().

#include <QString>
#include <QStringList>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/recovery_journal.h"
#include "tests/gui/driven_program.h"

namespace ovalbook::testing {

inline const QString kChangedTitle = QStringLiteral("Changed by hand");
inline const QString kAddedClub = QStringLiteral("Harbour Gulls");
inline const QString kChangedCaption = QStringLiteral("Ovalbook : Changed by hand*");

// What needs an open database: the main window's buttons and the File and Tools entries.
inline const QStringList kDatabaseCommands = {
    "Form2/Command9",   "Form2/Command5_0", "Form2/Command5_1", "Form2/Command5_2",
    "Form2/Command5_3", "Form2/Command6",   "Form2/Command7",   "Form2/Command8",
    "Form2/mnuConfig",  "Form2/mnuSave",    "Form2/mnuSaveAs",  "Form2/mnuHTMLConfig"};

inline const QString kDone = QStringLiteral("done");

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool listHolds(DrivenProgram& program, const QString& list, const QString& entry) {
  return program.ask("items " + list).contains(entry);
}

// Retitles the open database in the settings dialog and adds a club in the list editor, then
// waits until the recovery journal holds the new title, as it does within a second.
inline void makeUnsavedChanges(DrivenProgram& program, const std::filesystem::path& work) {
  QCOMPARE(program.ask("click Form2/Command9"), kDone);
  QCOMPARE(program.ask("type frmConfig/Text1 " + kChangedTitle), kDone);
  QCOMPARE(program.ask("click frmConfig/cmdOK"), kDone);
  QCOMPARE(program.ask("click Form2/Command5_0"), kDone);
  QCOMPARE(program.ask("click Setup/Command1"), kDone);
  QCOMPARE(program.ask("type EnterName/Text1 " + kAddedClub), kDone);
  QCOMPARE(program.ask("type EnterName/Text2 HG"), kDone);
  QCOMPARE(program.ask("click EnterName/cmdOK"), kDone);
  QTRY_VERIFY_WITH_TIMEOUT(listHolds(program, "Setup/List1", kAddedClub), 10000);
  QCOMPARE(program.ask("click Setup/Command4"), kDone);
  QTRY_COMPARE_WITH_TIMEOUT(program.ask("title Form2"), kChangedCaption, 10000);
  const std::filesystem::path journal = work / RecoveryJournal::kFileName;
  QTRY_VERIFY_WITH_TIMEOUT(fileText(journal).find(kChangedTitle.toStdString()) != std::string::npos,
                           10000);
  QVERIFY(fileText(journal).find("\nchanged\n") != std::string::npos);
}

// A start that finds them: the question names the file, Yes brings back the title, the club
// and every command that needs a database.
inline void recoverUnsavedChanges(DrivenProgram& program, const std::filesystem::path& database) {
  QCOMPARE(program.ask("answer Yes"),
           "Ovalbook was not closed properly. Recover the unsaved changes to " +
               QString::fromStdString(database.string()) + "?");
  QTRY_COMPARE_WITH_TIMEOUT(program.ask("title Form2"), kChangedCaption, 10000);
  for (const QString& command : kDatabaseCommands)
    QVERIFY2(program.ask("enabled " + command) == QLatin1String("1"), qPrintable(command));
  QCOMPARE(program.ask("click Form2/Command9"), kDone);
  QCOMPARE(program.ask("text frmConfig/Text1"), kChangedTitle);
  QCOMPARE(program.ask("enabled frmConfig/Text1"), QString("1"));
  QCOMPARE(program.ask("click frmConfig/cmdCancel"), kDone);
  QCOMPARE(program.ask("click Form2/Command5_0"), kDone);
  QVERIFY(listHolds(program, "Setup/List1", kAddedClub));
  QCOMPARE(program.ask("click Setup/Command4"), kDone);
}

}  // namespace ovalbook::testing
