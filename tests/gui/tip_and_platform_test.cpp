// The tip of the day, the help file, the per-user values and the text and filter conversions.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QtTest>
#include <fstream>

#include "app/tip_dialog.h"
#include "app/tip_of_day.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/file_filter.h"
#include "ui/help_file.h"
#include "ui/qt_platform.h"
#include "ui/resource_folder.h"
#include "ui/text_codec.h"
#include "ui/user_preferences.h"

using namespace ovalbook;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::TempFolder;

namespace {

// Exercises the tips, help, preferences, text conversion, file filters and resource lookup inside
// the test process. Temporary folders hold the files a test writes, and FakePlatform exposes
// settings as raw text, so stored forms can be set and checked directly. sequence() makes random
// choice predictable: its function hands out the given values in order and starts again after the
// last, and copies of it share one position. The list must not be empty, because the position is
// taken modulo its size. The tip and help content tests read the real resource files, so editing
// those can fail a test here.
std::function<double()> sequence(std::vector<double> values) {
  auto state = std::make_shared<std::pair<std::vector<double>, std::size_t>>(values, 0);
  return [state] { return state->first[state->second++ % state->first.size()]; };
}

}  // namespace

class TipAndPlatformTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void tipsAreChosenAtRandomFromTheFile();
  void missingAndEmptyTipsFiles();
  void tipDialogNextTipAndTickBox();
  void shippedTipsFileHasTwentyTips();
  void helpFileHasEveryTopicTheWindowsAskFor();
  void userPreferencesReadTheStoredTexts();
  void qtSettingsKeepSectionAndKey();
  void storedTextConvertsThroughWindows1252();
  void fileFiltersBecomeQtFilters();
  void resourcesAreFoundBesideTheProgramOrUnderShare();
};

void TipAndPlatformTest::tipsAreChosenAtRandomFromTheFile() {
  TempFolder folder;
  std::string path = folder.file("tipofday.txt");
  // Binary mode keeps the mixed line ends as written. Both "\r\n" and "\n" must end a tip without
  // leaving a stray "\r", and the last tip has no line end at all.
  std::ofstream(path, std::ios::binary) << "First tip\r\nSecond tip\n\nFourth";
  // Loading uses the first draw and each nextTip() one more. With four tips, 0.3 × 4 = 1.2 gives
  // index 1, the second tip, and current() counts from 1, so it reads 2. Then 0.0 gives the first
  // tip, 0.999 (3.996) the fourth and 0.5 the empty third.
  TipOfDay tips(sequence({0.3, 0.0, 0.999, 0.5}));
  QVERIFY(tips.loadTips(path));
  QCOMPARE(tips.tips().size(), size_t(4));  // the empty line is a tip too
  QCOMPARE(tips.current(), 2);
  QCOMPARE(tips.tipText(), std::string("Second tip"));
  tips.nextTip();
  QCOMPARE(tips.tipText(), std::string("First tip"));
  tips.nextTip();
  QCOMPARE(tips.tipText(), std::string("Fourth"));
  tips.nextTip();
  QCOMPARE(tips.current(), 3);
  QCOMPARE(tips.tipText(), std::string(""));
}

void TipAndPlatformTest::missingAndEmptyTipsFiles() {
  TempFolder folder;
  TipOfDay missing(sequence({0.5}));
  // Loading reports failure, yet tipText() still holds a message, so a caller that shows it
  // regardless displays useful advice.
  QVERIFY(!missing.loadTips(folder.file("tipofday.txt")));
  QCOMPARE(missing.tipText(),
           std::string("That the tipofday.txt file was not found? \n\nCreate a text file named "
                       "tipofday.txt using NotePad with 1 tip per line. Then place it in the same "
                       "directory as the application. "));
  // An empty path is a failed load like a missing file.
  QVERIFY(!TipOfDay(sequence({0.5})).loadTips(""));

  std::string empty = folder.file("empty.txt");
  // Opening the stream is what creates the file, with no bytes in it.
  std::ofstream(empty).flush();
  TipOfDay none(sequence({0.5}));
  // An empty file is a successful load of no tips, unlike a missing one. nextTip() then has
  // nothing to choose from and must leave the text empty and current() at 0, which is no tip's
  // number.
  QVERIFY(none.loadTips(empty));
  none.nextTip();
  QCOMPARE(none.tipText(), std::string());
  QCOMPARE(none.current(), 0);
}

void TipAndPlatformTest::tipDialogNextTipAndTickBox() {
  TempFolder folder;
  // The three escaped bytes are a dash in UTF-8. The label must show one character for them, so
  // the tips file is read as UTF-8.
  std::ofstream(folder.file("tipofday.txt")) << "Alpha\nBravo \xE2\x80\x94 dash\nCharlie\n";
  FakePlatform platform;
  platform.folder = QString::fromStdString(folder.path().string());
  // The first draw picks the tip shown on opening. The next, 0.4 × 3 = 1.2, gives index 1, the
  // Bravo line, after the button is pressed.
  TipDialog dialog(platform, sequence({0.0, 0.4, 0.9}));
  dialog.show();
  QCOMPARE(dialog.objectName(), QString("frmTip"));
  QCOMPARE(dialog.windowTitle(), QString("Tip of the Day"));
  auto* text = dialog.findChild<QLabel*>("lblTipText");
  QCOMPARE(text->text(), QString("Alpha"));
  QTest::mouseClick(dialog.findChild<QPushButton*>("cmdNextTip"), Qt::LeftButton);
  QCOMPARE(text->text(), QString::fromUtf8("Bravo \xE2\x80\x94 dash"));
  auto* box = dialog.findChild<QCheckBox*>("chkLoadTipsAtStartup");
  QVERIFY(box->isChecked());
  // Clicks near the left edge, on the box itself, because the middle of a wide check box may lie
  // outside the part that reacts. Each click stores its setting at once, without waiting for OK.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QCOMPARE(platform.settings["Options/Show Tips at Startup"], QString("0"));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QCOMPARE(platform.settings["Options/Show Tips at Startup"], QString("1"));
  QVERIFY(dialog.findChild<QPushButton*>("cmdOK")->isDefault());
}

void TipAndPlatformTest::shippedTipsFileHasTwentyTips() {
  TipOfDay tips(sequence({0.5}));
  QVERIFY(tips.loadTips(OVALBOOK_RESOURCE_DIR "/tipofday.txt"));
  QVERIFY(tips.tips().size() >= 20);
  // A blank line would count as a tip, so the length check catches one left in the file by
  // mistake.
  for (const std::string& tip : tips.tips()) QVERIFY2(tip.size() > 20, tip.c_str());
}

void TipAndPlatformTest::helpFileHasEveryTopicTheWindowsAskFor() {
  HelpFile help;
  QVERIFY(help.load(OVALBOOK_RESOURCE_DIR "/ovalbook.hlp"));
  for (int topic : {10, 300, 400, 500, 700, 900, 950}) {
    const HelpFile::Topic* t = help.topic(topic);
    QVERIFY(t);
    // An unknown number also returns a topic, so a non-null pointer alone does not prove that this
    // one exists.
    QCOMPARE(t->number, topic);
    QVERIFY(!t->title.isEmpty());
    QVERIFY(t->html.size() > 400);
  }
  // A number without a topic falls back to topic 10.
  QCOMPARE(help.topic(12345)->number, 10);
  // Every link to a topic leads somewhere.
  QRegularExpression link("href=\"(#topic\\d+)\"");
  for (const HelpFile::Topic& t : help.topics()) {
    auto it = link.globalMatch(t.html);
    while (it.hasNext()) {
      int target = HelpFile::topicOfLink(it.next().captured(1));
      // Because of that fallback, a dead link shows only as a topic whose number differs from the
      // target.
      QVERIFY2(help.topic(target)->number == target, qPrintable(QString::number(target)));
    }
  }
  QCOMPARE(HelpFile::topicOfLink("#topic900"), 900);
  // Only a bare "#topic" link names a help topic. A full web address gives 0 even when it ends in
  // the same fragment.
  QCOMPARE(HelpFile::topicOfLink("https://example.org/#topic900"), 0);
}

void TipAndPlatformTest::userPreferencesReadTheStoredTexts() {
  FakePlatform platform;
  UserPreferences prefs(platform);
  QVERIFY(!prefs.leagueMode());  // nothing stored: Rugby Union
  QVERIFY(prefs.showTips());     // nothing stored: tips shown
  struct Case {
    const char* stored;
    bool league;
  };
  // Leading spaces are ignored, but a trailing space or different capitals make the text something
  // other than "True", which means union.
  for (Case c : {Case{"True", true}, Case{"  True", true}, Case{"true", false},
                 Case{"True ", false}, Case{"False", false}, Case{"", false}}) {
    // The preferences object was made before the loop, so each call must read the platform afresh
    // and not keep an earlier answer.
    platform.settings["Mode/Code"] = c.stored;
    QVERIFY2(prefs.leagueMode() == c.league, c.stored);
  }
  struct TipCase {
    const char* stored;
    bool show;
  };
  // The text is read as a number and tips show unless it is zero: " 2" counts as 2, while "abc"
  // and the empty text count as 0. A stored empty text thus hides tips, although a missing value
  // shows them.
  for (TipCase c : {TipCase{"1", true}, TipCase{"0", false}, TipCase{" 2", true},
                    TipCase{"abc", false}, TipCase{"", false}}) {
    platform.settings["Options/Show Tips at Startup"] = c.stored;
    QVERIFY2(prefs.showTips() == c.show, c.stored);
  }
  prefs.setLeagueMode(true);
  prefs.setShowTips(false);
  // The exact spelling matters, since reading accepts no other capitals.
  QCOMPARE(platform.settings["Mode/Code"], QString("True"));
  QCOMPARE(platform.settings["Options/Show Tips at Startup"], QString("0"));
}

void TipAndPlatformTest::qtSettingsKeepSectionAndKey() {
  TempFolder folder;
  QString file = QString::fromStdString(folder.file("Ovalbook.conf"));
  {
    // The platform owns its QSettings, so leaving the block destroys both and writes the file
    // before it is opened again below.
    QtPlatform platform(std::make_unique<QSettings>(file, QSettings::IniFormat));
    UserPreferences prefs(platform);
    prefs.setLeagueMode(true);
    prefs.setShowTips(false);
  }
  QSettings stored(file, QSettings::IniFormat);
  QCOMPARE(stored.value("Mode/Code").toString(), QString("True"));
  QCOMPARE(stored.value("Options/Show Tips at Startup").toString(), QString("0"));
}

// Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, so the euro sign and curly
// quotes tell the two apart. In the replacement case ó has a byte of its own, 0xF3, while Ł and ź
// become '?'. The ball takes two UTF-16 units in the QString but still gives a single '?'.
void TipAndPlatformTest::storedTextConvertsThroughWindows1252() {
  QCOMPARE(decodeText("Caf\xE9 \x80 \x93Rams\x94", TextEncoding::Windows1252),
           QString::fromUtf8("Café € “Rams”"));
  QCOMPARE(encodeText(QString::fromUtf8("Café € “Rams”"), TextEncoding::Windows1252),
           std::string("Caf\xE9 \x80 \x93Rams\x94"));
  // What Windows-1252 cannot hold becomes one '?' per character, so lengths stay the same.
  QCOMPARE(encodeText(QString::fromUtf8("Łódź 🏉!"), TextEncoding::Windows1252),
           std::string("?\xF3\x64\x3F ?!"));
  // Covers the bytes to which the code page gives no character as well. They too must survive
  // decoding and encoding, or text read and written back would change.
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    QCOMPARE(encodeText(decodeText(byte, TextEncoding::Windows1252), TextEncoding::Windows1252),
             byte);
  }
  // The explicit length keeps the zero byte in the string, and decoding must not stop at it.
  QCOMPARE(decodeText(std::string("a\0b", 3), TextEncoding::Windows1252).size(), 3);
  // Every byte, alone and in one text of all 256, reads as the code page's own converter reads it.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  QStringDecoder decoder("windows-1252");
  QCOMPARE(decodeText(all, TextEncoding::Windows1252),
           decoder.decode(QByteArray(all.data(), qsizetype(all.size()))));
}

void TipAndPlatformTest::fileFiltersBecomeQtFilters() {
  QCOMPARE(qtFileFilter("Ovalbook Database (*.obd)|*.obd"), QString("Ovalbook Database (*.obd)"));
  // The input alternates description and pattern, split by "|", and the pairs are joined with
  // ";;". "*.*" turns into "*", which also matches names without a dot.
  QCOMPARE(qtFileFilter("Ovalbook Database (*.obd)|*.obd|All Files (*.*)|*.*"),
           QString("Ovalbook Database (*.obd);;All Files (*)"));
  // Semicolons between patterns become spaces, and the patterns replace what the description had
  // in its brackets.
  QCOMPARE(qtFileFilter("HTML Files (*.htm)|*.htm;*.html"), QString("HTML Files (*.htm *.html)"));
  // A description without brackets gets the pattern added in brackets.
  QCOMPARE(qtFileFilter("Pictures|*.jpg"), QString("Pictures (*.jpg)"));
}

void TipAndPlatformTest::resourcesAreFoundBesideTheProgramOrUnderShare() {
  TempFolder root;
  const QString base = QString::fromStdString(root.path().string());
  // The files hold a single "x", so the lookup can go only by which files exist, not by what they
  // contain.
  auto put = [&](const QString& folder, const char* file) {
    QDir().mkpath(base + folder);
    std::ofstream((base + folder + "/" + file).toStdString()) << "x";
  };
  put("/build", "tipofday.txt");  // the build folder: files beside the program
  put("/usr/bin", "ovalbook");    // installed: files under share/ovalbook
  put("/usr/share/ovalbook", "ovalbook.hlp");
  put("/opt/bin", "ovalbook");  // moved: found through the data folders
  put("/data/ovalbook", "tipofday.txt");
  // The rows fix the order of search. "/build" wins although the data folder also has a tips file,
  // and share beside bin comes before the data folders. A data folder that does not exist is
  // passed over, and when nothing is found the program's own folder is returned. Either the tips
  // file or the help file is enough to mark a resource folder.
  const struct {
    const char* program;
    QStringList data;
    const char* expected;
  } cases[] = {
      {"/build", {base + "/data"}, "/build"},
      {"/usr/bin", {base + "/data"}, "/usr/share/ovalbook"},
      {"/opt/bin", {base + "/nowhere", base + "/data"}, "/data/ovalbook"},
      {"/opt/bin", {base + "/nowhere"}, "/opt/bin"},
  };
  for (const auto& c : cases)
    QCOMPARE(findResourceFolder(base + c.program, c.data), base + c.expected);
}

// The tip dialog is built in this process, so a full QApplication is needed.
QTEST_MAIN(TipAndPlatformTest)
#include "tip_and_platform_test.moc"
