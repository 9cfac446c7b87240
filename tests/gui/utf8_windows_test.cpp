// Names in other alphabets through the windows of a UTF-8 database: typed, shown, listed,
// found and saved with every letter, each box holding its field's bytes; and the boxes of a
// Windows-1252 database as they always were.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "matches/edit_context.h"
#include "reference/name_entry.h"
#include "reference/team_entry.h"
#include "store/database.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/field_limit.h"
#include "ui/name_entry_dialog.h"
#include "ui/player_editor_dialog.h"
#include "ui/reference_windows.h"
#include "ui/settings_dialog.h"
#include "ui/team_entry_dialog.h"
#include "ui/text_codec.h"
#include "ui/window_context.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::press;
using ovalbook::testing::shownTitle;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

Q_DECLARE_METATYPE(ovalbook::TextEncoding)

namespace {

// Typing as a keyboard layout with these letters does: one key event a character, its text the
// character (QTest's own typing sends only Latin-1).
void typeText(QWidget* box, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(box, &release);
    i += length - 1;
  }
}

void retype(QWidget* window, const QString& name, const QString& text) {
  auto* box = child<QLineEdit>(window, name);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  typeText(box, text);
}

QString noteOf(QLineEdit* box) {
  auto* limit = box->findChild<FieldLimit*>(QString(), Qt::FindDirectChildrenOnly);
  return limit ? limit->noteText() : QStringLiteral("(no limit)");
}

std::string trimmed(const std::string& field) {
  return trimRight(field);
}

// The names at the top level and under each club of the player list, in the order shown.
QStringList shownPlayers(QWidget* players) {
  QStringList names;
  auto* tree = child<QTreeWidget>(players, "TreeView1");
  std::function<void(QTreeWidgetItem*)> add = [&](QTreeWidgetItem* item) {
    if (item->flags() & Qt::ItemIsUserCheckable) names.append(item->text(0));
    for (int i = 0; i < item->childCount(); ++i) add(item->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) add(tree->topLevelItem(i));
  return names;
}

// One window of a database open on its own, as the list editor, the player list and the main
// window open them, for the box under test.
struct OpenBox {
  std::unique_ptr<NameEntry> nameEntry;
  std::unique_ptr<TeamEntry> teamEntry;
  std::unique_ptr<QDialog> window;
};

OpenBox openWindow(const QString& which, const WindowContext& context) {
  OpenBox open;
  const TextEncoding encoding = context.db.header.textEncoding();
  if (which == "EnterName") {
    open.nameEntry = std::make_unique<NameEntry>("", true, encoding);
    open.window = std::make_unique<NameEntryDialog>(*open.nameEntry, context.platform, encoding);
  } else if (which == "Enterteam") {
    open.teamEntry = std::make_unique<TeamEntry>(context.db, "", 0);
    open.window = std::make_unique<TeamEntryDialog>(*open.teamEntry, context.platform, encoding);
  } else if (which == "frmConfig") {
    open.window = std::make_unique<SettingsDialog>(context.db, context.platform);
  } else {
    open.window = std::make_unique<PlayerEditorDialog>(context);
  }
  open.window->show();
  return open;
}

}  // namespace

class Utf8WindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void storedTextIsReadByTheDatabasesEncoding_data();
  void storedTextIsReadByTheDatabasesEncoding();
  void namesTypedIntoANewDatabaseKeepEveryLetter();
  void nameBoxesHoldTheirFieldsBytes_data();
  void nameBoxesHoldTheirFieldsBytes();
  void playerListSortsAndFindsNamesAsPeopleDo();
  void convertingToUtf8ShowsWhatGrowsAndShortensOnlyWhenAsked();
  void convertingToWindows1252IsRefusedForALetterItLacks();
};

// UTF-8 texts read as they are, a stray byte of an older program's as Windows-1252 (never
// lost); Windows-1252 one character a byte, as always.
void Utf8WindowsTest::storedTextIsReadByTheDatabasesEncoding_data() {
  QTest::addColumn<TextEncoding>("encoding");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QByteArray>("typedBack");
  const TextEncoding utf8 = TextEncoding::Utf8;
  const TextEncoding cp1252 = TextEncoding::Windows1252;
  const auto u = [](const char* text) { return QString::fromUtf8(text); };
  QTest::newRow("UTF-8 macron") << utf8 << QByteArray("Ng\xC4\x81ta") << u("Ngāta")
                                << QByteArray("Ng\xC4\x81ta");
  QTest::newRow("UTF-8 Japanese") << utf8 << QByteArray("\xE5\xB1\xB1\xE7\x94\xB0") << u("山田")
                                  << QByteArray("\xE5\xB1\xB1\xE7\x94\xB0");
  QTest::newRow("UTF-8 with a stray byte")
      << utf8 << QByteArray("Caf\xE9 Ng\xC4\x81ta") << u("Café Ngāta")
      << QByteArray("Caf\xC3\xA9 Ng\xC4\x81ta");
  QTest::newRow("Windows-1252") << cp1252 << QByteArray("M\xFCller \x80") << u("Müller €")
                                << QByteArray("M\xFCller \x80");
  QTest::newRow("Windows-1252 bytes that look like UTF-8")
      << cp1252 << QByteArray("\xC3\xA9") << u("Ã©") << QByteArray("\xC3\xA9");
}

void Utf8WindowsTest::storedTextIsReadByTheDatabasesEncoding() {
  QFETCH(TextEncoding, encoding);
  QFETCH(QByteArray, stored);
  QFETCH(QString, shown);
  QFETCH(QByteArray, typedBack);
  QCOMPARE(decodeText(stored.toStdString(), encoding), shown);
  QCOMPARE(QByteArray::fromStdString(encodeText(shown, encoding)), typedBack);
}

// A new club's statistician types the club's title and a player, sees them in the title and
// the player list, finds the player without typing the macron, and saves under the title.
void Utf8WindowsTest::namesTypedIntoANewDatabaseKeepEveryLetter() {
  TempFolder folder;
  Database db(folder.path() / "work");
  FakePlatform platform;
  platform.settings["Options/Show Tips at Startup"] = "0";
  auto window = std::make_unique<MainWindow>(db, platform);
  window->startUp(std::nullopt);
  QCOMPARE(db.header.textEncoding(), TextEncoding::Utf8);

  whenModalOpens([&](QWidget* settings) {
    QVERIFY(settings);
    retype(settings, "Text1", QString::fromUtf8("Kōwhai Rugby Club 2025"));
    press(settings, "cmdOK");
  });
  press(window.get(), "Command9");
  QCOMPARE(shownTitle(window.get()), QString::fromUtf8("Ovalbook : Kōwhai Rugby Club 2025*"));

  ClubRecord club;
  club.setName("Kōwhai");
  db.writeRecord(1, club);
  db.setRecordCount(TableKind::Clubs, 1);
  PlayerRecord other;
  other.setReportName("Z Muller");
  other.setLastName("Müller");
  other.setFirstName("Zoë");
  other.setActive(1);
  other.setClub(1);
  db.writeRecord(1, other);
  db.setRecordCount(TableKind::Players, 1);

  QStringList listed;
  QStringList found;
  whenModalOpens([&](QWidget* players) {
    QVERIFY(players);
    whenModalOpens([&](QWidget* editor) {
      QVERIFY(editor);
      retype(editor, "Text6", QString::fromUtf8("Tāne"));
      retype(editor, "Text5", QString::fromUtf8("Ngāta"));
      retype(editor, "Text4", QString::fromUtf8("T Ngāta"));
      auto* clubs = child<QComboBox>(editor, "Combo1");
      clubs->setCurrentIndex(clubs->findText(QString::fromUtf8("Kōwhai")));
      press(editor, "Command1_0");
      // A refused save leaves the editor open; closed here, the checks below say what failed.
      if (editor->isVisible()) static_cast<QDialog*>(editor)->done(QDialog::Rejected);
    });
    press(players, "Command4");
    listed = shownPlayers(players);
    retype(players, "filterBox", "ngata");
    found = shownPlayers(players);
    press(players, "Command1");
  });
  press(window.get(), "Command6");
  QCOMPARE(listed,
           QStringList({QString::fromUtf8("Müller, Zoë"), QString::fromUtf8("Ngāta, Tāne")}));
  QCOMPARE(found, QStringList({QString::fromUtf8("Ngāta, Tāne")}));
  const PlayerRecord tane = db.readRecord<PlayerRecord>(2);
  QCOMPARE(trimmed(tane.lastName()), std::string("Ngāta"));
  QCOMPARE(trimmed(tane.firstName()), std::string("Tāne"));

  platform.saveFiles = {QString::fromStdString(folder.file("kowhai.obd"))};
  window->findChild<QAction*>("mnuSaveAs")->trigger();
  QCOMPARE(platform.fileRequests.back().initialName, std::string("Kōwhai Rugby Club 2025.obd"));
  QCOMPARE(shownTitle(window.get()), QString::fromUtf8("Ovalbook : Kōwhai Rugby Club 2025"));
}

// Every name box holds its field's bytes: in a UTF-8 database a letter with a macron takes two,
// a Georgian one three; what would not fit is refused whole, and the box says so as it fills.
void Utf8WindowsTest::nameBoxesHoldTheirFieldsBytes_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("box");
  QTest::addColumn<TextEncoding>("encoding");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  QTest::addColumn<QString>("note");
  const QString a23(23, 'a');
  const QString a24(24, 'a');
  const auto u = [](const char* text) { return QString::fromUtf8(text); };
  const TextEncoding utf8 = TextEncoding::Utf8;
  const TextEncoding cp1252 = TextEncoding::Windows1252;
  // The last name's field holds 25 bytes.
  QTest::newRow("fills its field exactly")
      << "Form5"
      << "Text5" << utf8 << a23 + u("ā") << a23 + u("ā") << "full";
  QTest::newRow("one byte too many is refused, nothing cut")
      << "Form5"
      << "Text5" << utf8 << a24 + u("ā") << a24 << "1 byte left";
  QTest::newRow("a later letter that fits is still taken")
      << "Form5"
      << "Text5" << utf8 << a23 + u("ნa") << a23 + "a"
      << "1 byte left";
  QTest::newRow("near the end it says so")
      << "Form5"
      << "Text5" << utf8 << QString(20, 'a') << QString(20, 'a') << "5 bytes left";
  QTest::newRow("room enough: quiet") << "Form5"
                                      << "Text5" << utf8 << u("Ngāta") << u("Ngāta") << "";
  QTest::newRow("Windows-1252: characters, as always")
      << "Form5"
      << "Text5" << cp1252 << a24 + u("éé") << a24 + u("é") << "";
  // The club name holds 40, the team name 30 bytes in at most 20 characters, the title 40.
  QTest::newRow("club name") << "EnterName"
                             << "Text1" << utf8 << u("Ōtāhuhu ").repeated(5)
                             << u("Ōtāhuhu ").repeated(4) << "full";
  QTest::newRow("team name, bytes")
      << "Enterteam"
      << "Text1" << utf8 << u("ნიკა ხაბაზი XV") << u("ნიკა ხაბაზ X") << "full";
  QTest::newRow("team name, characters")
      << "Enterteam"
      << "Text1" << cp1252 << QString(21, 'b') << QString(20, 'b') << "";
  QTest::newRow("database title") << "frmConfig"
                                  << "Text1" << utf8 << u("山田 太郎 ") + QString(30, 'x')
                                  << u("山田 太郎 ") + QString(26, 'x') << "full";
}

void Utf8WindowsTest::nameBoxesHoldTheirFieldsBytes() {
  QFETCH(QString, window);
  QFETCH(QString, box);
  QFETCH(TextEncoding, encoding);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  QFETCH(QString, note);
  DatabaseBuilder b(false, encoding);
  b.club("Riverside Rams");
  FakePlatform platform;
  EditContext editing;
  editing.currentPlayer = 0;
  const WindowContext context{b.db(), platform, editing, false};
  OpenBox open = openWindow(window, context);
  auto* edit = child<QLineEdit>(open.window.get(), box);
  retype(open.window.get(), box, typed);
  QCOMPARE(edit->text(), kept);
  if (encoding == TextEncoding::Utf8) {
    QCOMPARE(noteOf(edit), note);
    QVERIFY2(edit->toolTip().contains("bytes"), qPrintable(edit->toolTip()));
  } else {
    QCOMPARE(noteOf(edit), QString());
    QVERIFY(edit->toolTip().isEmpty());
  }
}

// The list follows the user's alphabet, accents among their letters, and its filter finds a
// name typed without them, in either encoding.
void Utf8WindowsTest::playerListSortsAndFindsNamesAsPeopleDo() {
  for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
    const bool utf8 = encoding == TextEncoding::Utf8;
    DatabaseBuilder b(false, encoding);
    b.club("Riverside Rams");
    const std::string briain = utf8 ? "Ó Briain" : "\xD3 Briain";
    const std::string muller = utf8 ? "Müller" : "M\xFCller";
    for (const std::string& last : {std::string("Zane"), briain, muller, std::string("Adams")})
      b.player(PlayerSpec{last.substr(0, 3), last, "", 1});
    FakePlatform platform;
    EditContext editing;
    const WindowContext context{b.db(), platform, editing, false};
    QStringList listed;
    QStringList found;
    whenModalOpens([&](QWidget* players) {
      QVERIFY(players);
      listed = shownPlayers(players);
      retype(players, "filterBox", "o bri");
      found = shownPlayers(players);
      retype(players, "filterBox", "MULL");
      found += shownPlayers(players);
      press(players, "Command1");
    });
    showPlayerList(nullptr, context);
    QCOMPARE(listed, QStringList({"Adams,", QString::fromUtf8("Müller,"),
                                  QString::fromUtf8("Ó Briain,"), "Zane,"}));
    QCOMPARE(found, QStringList({QString::fromUtf8("Ó Briain,"), QString::fromUtf8("Müller,")}));
  }
}

// The texts of one row of the conversion preview, as shown.
QStringList previewRow(QWidget* dialog, int row) {
  QTreeWidgetItem* item = child<QTreeWidget>(dialog, "lvwTexts")->topLevelItem(row);
  if (!item) return {};
  QStringList cells;
  for (int c = 0; c < item->columnCount(); ++c) cells.append(item->text(c));
  return cells;
}

// A Windows-1252 club converted from the settings: the preview lists the names that grow, the
// one that would no longer fit first with its shortened form, and converts only once shortening
// is agreed to; the title typed meanwhile stays in the box.
void Utf8WindowsTest::convertingToUtf8ShowsWhatGrowsAndShortensOnlyWhenAsked() {
  DatabaseBuilder b;
  b.header().setDatabaseTitle("Caf\xE9 Rugby");
  b.club("Riverside Rams");
  b.player(PlayerSpec{"Z Muller", "M\xFCller", "Zo\xEB", 1});
  b.player(PlayerSpec{"J Smith", "Smith", "John", 1});
  // 25 characters fill the last name's 25 bytes here, and take 29 in UTF-8.
  const int long_ = b.player(
      PlayerSpec{"S O Suilleabhain", "\xD3 S\xFAilleabh\xE1in-N\xED Bhriain", "Se\xE1n", 1});
  FakePlatform platform;
  SettingsDialog settings(b.db(), platform);
  settings.show();
  QCOMPARE(child<QPushButton>(&settings, "cmdConvertText")->text(), QString("Convert to UTF-8..."));
  retype(&settings, "Text1", QString::fromUtf8("Café Rugby 2025"));

  QStringList summary;
  QList<QStringList> rows;
  QList<bool> convertEnabled;
  whenModalOpens([&](QWidget* dialog) {
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QString("frmConvertText"));
    summary << child<QLabel>(dialog, "lblSummary")->text();
    for (int row = 0; row < 6; ++row) rows << previewRow(dialog, row);
    auto* convert = child<QPushButton>(dialog, "cmdConvert");
    convertEnabled << convert->isEnabled();
    child<QCheckBox>(dialog, "chkShorten")->setChecked(true);
    convertEnabled << convert->isEnabled();
    press(dialog, "cmdConvert");
  });
  press(&settings, "cmdConvertText");

  const auto u = [](const char* text) { return QString::fromUtf8(text); };
  QCOMPARE(
      rows,
      QList<QStringList>({
          {"Players", QString::number(long_), "Last Name", u("Ó Súilleabháin-Ní Bhriain"),
           u("Ó Súilleabháin-Ní Bhr"), "25 to 29 of 25"},
          {"Settings", "", "Title", u("Café Rugby"), u("Café Rugby"), "10 to 11 of 40"},
          {"Players", "1", "Last Name", u("Müller"), u("Müller"), "6 to 7 of 25"},
          {"Players", "1", "First Name", u("Zoë"), u("Zoë"), "3 to 4 of 25"},
          {"Players", QString::number(long_), "First Name", u("Seán"), u("Seán"), "4 to 5 of 25"},
          {},
      }));
  QVERIFY2(summary.front().startsWith("5 texts take more bytes in UTF-8") &&
               summary.front().contains("1 of them no longer fits its field"),
           qPrintable(summary.front()));
  QCOMPARE(convertEnabled, QList<bool>({false, true}));

  QCOMPARE(b.db().header.textEncoding(), TextEncoding::Utf8);
  QVERIFY(b.db().databaseModified);
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(1).lastName()), std::string("Müller"));
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(long_).lastName()),
           std::string("Ó Súilleabháin-Ní Bhr"));
  QCOMPARE(child<QPushButton>(&settings, "cmdConvertText")->text(),
           QString("Convert to Windows-1252..."));
  QCOMPARE(child<QLineEdit>(&settings, "Text1")->text(), u("Café Rugby 2025"));
  press(&settings, "cmdOK");
  QCOMPARE(trimmed(b.db().header.databaseTitle()), std::string("Café Rugby 2025"));
}

// Back to Windows-1252 only where every text fits: a macron cannot, so the name is listed,
// the conversion refused and nothing changed.
void Utf8WindowsTest::convertingToWindows1252IsRefusedForALetterItLacks() {
  DatabaseBuilder b(false, TextEncoding::Utf8);
  b.club("Kōwhai");
  b.player(PlayerSpec{"Z Muller", "Müller", "Zoë", 1});
  FakePlatform platform;
  SettingsDialog settings(b.db(), platform);
  settings.show();
  QStringList row;
  bool convertEnabled = true;
  whenModalOpens([&](QWidget* dialog) {
    QVERIFY(dialog);
    row = previewRow(dialog, 0);
    convertEnabled = child<QPushButton>(dialog, "cmdConvert")->isEnabled();
    press(dialog, "cmdCancel");
  });
  press(&settings, "cmdConvertText");
  QCOMPARE(row, QStringList({"Clubs", "1", "Name", QString::fromUtf8("Kōwhai"),
                             QString::fromUtf8("cannot hold ō"), "7 of 40"}));
  QVERIFY(!convertEnabled);
  QCOMPARE(b.db().header.textEncoding(), TextEncoding::Utf8);
  QCOMPARE(trimmed(b.db().readRecord<ClubRecord>(1).name()), std::string("Kōwhai"));
}

QTEST_MAIN(Utf8WindowsTest)
#include "utf8_windows_test.moc"
