// The settings dialog frmConfig, the HTML settings frmHTMLConfig and frmSelectDir, driven
// through their controls.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "store/database.h"
#include "store/undo_history.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/competition_names.h"
#include "ui/html_settings_dialog.h"
#include "ui/select_dir_model.h"
#include "ui/settings_dialog.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::press;
using ovalbook::testing::TempFolder;
using ovalbook::testing::typeInto;
using ovalbook::testing::whenModalOpens;

namespace {

// Tick boxes and option buttons take clicks on their box and caption, at their left.
void click(QWidget* dialog, const QString& name) {
  auto* button = child<QAbstractButton>(dialog, name);
  // The button is looked up as a QAbstractButton so that one helper serves push buttons, tick
  // boxes and option buttons; only the last two need the point 6 pixels from the left edge.
  bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  QPoint at = boxed ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

namespace names = ovalbook::competition_names;

// The entries come back from top to bottom, so comparing the result with a list checks their order
// as well as their texts.
QStringList listed(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// The tie-breaker of that name picked from the criteria still to add, and added.
void addCriterion(QWidget* dialog, const QString& name) {
  auto* left = child<QComboBox>(dialog, names::kCriteriaLeft);
  // The name must still be in the box: findText gives -1 for a missing one, which clears the
  // selection instead of choosing anything.
  left->setCurrentIndex(left->findText(name));
  QTest::mouseClick(child<QPushButton>(dialog, names::kAddCriterion), Qt::LeftButton);
}

// Text as the header's fixed-width fields hold it, filled up with blanks at the end. The text must
// not be longer than width, because the subtraction is unsigned and would wrap round. "Pat Statto"
// at width 100 gets 90 blanks.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

}  // namespace

// Qt Test runs each private slot as a test of its own, in the order declared. Each one builds its
// own database or folders and its own dialog or model, so no test relies on what another left
// behind.
class SettingsDialogsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void settingsShowTheDatabase();
  void settingsOkStoresEveryField();
  void combiningGoalsClearsPenaltyPoints();
  void outOfRangeAllowedClubIsResetOnOpening();
  void tipsBoxIsStoredAtOnceAndHelpIsTopic900();
  void competitionRulesAreSavedShownAgainAndUndone();
  void competitionRulesCancelStoresNothing();
  void htmlConfigOpensOverSettings();
  void htmlFolderGetsSeparatorAndColoursAreMasked();
  void htmlTypedFontComesBackAsAnEntry();
  void htmlColourChangeShowsInPreview();
  void htmlEmailWarningOnLeavingTheBox();
  void htmlHeaderFileBrowseAndEdit();
  void htmlCommentMarkupIsAllowedBesideTheBox();
  void htmlBackgroundImageNoteSaysWhatPagesLeaveOut();
  void htmlCancelStoresNothing();
  void selectDirFindsItsWay();
};

void SettingsDialogsTest::settingsShowTheDatabase() {
  // Passing false gives the new union database, whose starting values the checks below spell out.
  DatabaseBuilder b(false);
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  QCOMPARE(dialog.objectName(), QString("frmConfig"));
  QCOMPARE(dialog.windowTitle(), QString("Setup"));
  auto* tabs = child<QTabWidget>(&dialog, "TabStrip1");
  QCOMPARE(tabs->currentIndex(), 0);
  QCOMPARE(tabs->tabText(0), QString("General"));
  QCOMPARE(tabs->tabText(1), QString("Points"));
  QCOMPARE(child<QLineEdit>(&dialog, "Text1")->text(), QString("no title"));
  QVERIFY(child<QRadioButton>(&dialog, "Option2_1")->isChecked());  // yyyy
  QVERIFY(child<QRadioButton>(&dialog, "Option1_0")->isChecked());  // separate
  QCOMPARE(child<QComboBox>(&dialog, "Combo2_0")->currentText(), QString("17"));
  // isHidden is true only for a widget hidden on purpose, whereas isVisible is also false for one
  // that merely sits on a tab not shown. The box is filled with 11 even while it is hidden.
  QVERIFY(child<QComboBox>(&dialog, "Combo2_1")->isHidden());
  QCOMPARE(child<QComboBox>(&dialog, "Combo2_1")->currentText(), QString("11"));
  QCOMPARE(child<QLineEdit>(&dialog, "Text11_0")->text(), QString("5"));  // union scoring
  QCOMPARE(child<QLineEdit>(&dialog, "Text11_1")->text(), QString("2"));
  QCOMPARE(child<QLabel>(&dialog, "Label11_1")->text(), QString("Conversion"));
  // This test puts no tips entry into the platform's settings, and the box is still expected to
  // come up ticked.
  QVERIFY(child<QCheckBox>(&dialog, "chkLoadTipsAtStartup")->isChecked());
  // The default button is the one that Enter presses from a text box, so here Enter leads to the
  // HTML settings and not to OK.
  QVERIFY(child<QPushButton>(&dialog, "cmdHTMLConfig")->isDefault());
}

// Fills both tabs with awkward input, presses OK and reads the header back, so that trimming,
// number reading and rounding are checked on the stored values and not on what the boxes show.
void SettingsDialogsTest::settingsOkStoresEveryField() {
  DatabaseBuilder b(false);
  b.club("Riverside");
  b.club("Harbour");
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  // The blanks on both sides must go before the title is padded: 14 characters are left, followed
  // by 26 blanks to make 40.
  typeInto(&dialog, "Text1", "  Riverside 2024  ");
  click(&dialog, "Option2_0");  // yyyy/yy
  auto* clubs = child<QComboBox>(&dialog, "Combo1");
  // Two clubs and the ".all clubs." entry in front of them make three. With that entry at 0,
  // "Riverside only" stands at 1, the value expected in allowedClub below.
  QCOMPARE(clubs->count(), 3);
  QCOMPARE(clubs->itemText(0), QString(".all clubs."));
  clubs->setCurrentIndex(clubs->findText("Riverside only"));
  child<QComboBox>(&dialog, "Combo2_0")->setCurrentIndex(6);  // 13
  child<QTabWidget>(&dialog, "TabStrip1")->setCurrentIndex(1);
  typeInto(&dialog, "Text11_0", "2.5");
  // Only the number at the start counts, so this is stored as 12, and the empty box after it is
  // stored as 0.
  typeInto(&dialog, "Text11_1", "12abc");
  typeInto(&dialog, "Text11_2", "");
  typeInto(&dialog, "Text11_3", "1");
  // Both values lie exactly halfway between whole numbers. Rounding halves up would give 3 and 4,
  // rounding them to even gives 2 and 4, so the pair tells the two rules apart.
  typeInto(&dialog, "Text5_0", "2.5");
  typeInto(&dialog, "Text5_1", "3.5");
  typeInto(&dialog, "Text5_2", "0");
  typeInto(&dialog, "Text5_3", "1");
  QCOMPARE(child<QLineEdit>(&dialog, "Text11_0")->maxLength(), 4);
  QCOMPARE(child<QLineEdit>(&dialog, "Text5_0")->maxLength(), 3);
  click(&dialog, "cmdOK");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));

  const HeaderRecord& h = b.header();
  QCOMPARE(h.databaseTitle(), padded("Riverside 2024", 40));
  QVERIFY(h.twoYearSeasons());
  QCOMPARE(h.allowedClub(), 1);
  QCOMPARE(h.playersPerTeam(), 13);
  QVERIFY(h.separateGoals());
  // Score points keep their fraction, unlike the competition points further down, which are whole
  // numbers.
  QCOMPARE(h.scorePoints(0), 2.5f);
  QCOMPARE(h.scorePoints(1), 12.0f);
  QCOMPARE(h.scorePoints(2), 0.0f);
  QCOMPARE(h.scorePoints(3), 1.0f);
  QCOMPARE(h.competitionPoints(0), 2);  // 2.5 goes to the even 2
  QCOMPARE(h.competitionPoints(1), 4);  // 3.5 goes to the even 4
  QCOMPARE(h.competitionPoints(3), 1);
  QVERIFY(b.db().databaseModified);
}

// With goals combined there is no separate value for the third score box, so choosing Option1_1
// greys it and its label out and sets it to 0 at once, before OK.
void SettingsDialogsTest::combiningGoalsClearsPenaltyPoints() {
  DatabaseBuilder b(false);
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  QCOMPARE(child<QLineEdit>(&dialog, "Text11_2")->text(), QString("3"));
  click(&dialog, "Option1_1");
  QCOMPARE(child<QLabel>(&dialog, "Label11_1")->text(), QString("Goal"));
  QVERIFY(!child<QLineEdit>(&dialog, "Text11_2")->isEnabled());
  QVERIFY(!child<QLabel>(&dialog, "Label11_2")->isEnabled());
  QCOMPARE(child<QLineEdit>(&dialog, "Text11_2")->text(), QString("0"));
  // Going back to separate goals must rename the label and open the box again, which shows that
  // the change works in both directions while the dialog is open.
  click(&dialog, "Option1_0");
  QCOMPARE(child<QLabel>(&dialog, "Label11_1")->text(), QString("Conversion"));
  QVERIFY(child<QLineEdit>(&dialog, "Text11_2")->isEnabled());
  // Combined goals are chosen a second time so that OK stores that state, with the cleared 0 in
  // place of the 3 the database began with.
  click(&dialog, "Option1_1");
  click(&dialog, "cmdOK");
  QVERIFY(!b.header().separateGoals());
  QCOMPARE(b.header().scorePoints(2), 0.0f);
}

void SettingsDialogsTest::outOfRangeAllowedClubIsResetOnOpening() {
  DatabaseBuilder b;
  b.club("Ants");
  b.club("Bees");
  b.club("#");
  b.club("#");
  b.club("Cats");  // live clubs 1, 2 and 5: four entries with ".all clubs."
  // The entries are numbered 0 to 3, since the two clubs named "#" are not listed, and 5 lies past
  // the last of them.
  b.header().setAllowedClub(5);
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  QCOMPARE(child<QComboBox>(&dialog, "Combo1")->currentText(), QString(".all clubs."));
  click(&dialog, "cmdCancel");
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // The header holds 0 although the dialog was cancelled, so the reset does not wait for OK. The
  // title next to it is unchanged.
  QCOMPARE(b.header().allowedClub(), 0);
  QCOMPARE(b.header().databaseTitle(), padded("no title", 40));
}

void SettingsDialogsTest::tipsBoxIsStoredAtOnceAndHelpIsTopic900() {
  DatabaseBuilder b;
  FakePlatform platform;
  platform.settings["Options/Show Tips at Startup"] = "1";
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  click(&dialog, "chkLoadTipsAtStartup");
  // Read before either closing button is pressed: the click on the box writes the setting by
  // itself.
  QCOMPARE(platform.settings["Options/Show Tips at Startup"], QString("0"));
  click(&dialog, "cmdHelp");
  QCOMPARE(platform.helpTopics, std::vector<int>{900});
  // Cancel does not bring the old setting back. It lives in the platform's settings and not in the
  // database, which is why the database must not count as modified.
  click(&dialog, "cmdCancel");
  QCOMPARE(platform.settings["Options/Show Tips at Startup"], QString("0"));
  QVERIFY(!b.db().databaseModified);

  platform.settings["Options/Show Tips at Startup"] = "0";
  // A second dialog on the same platform shows that the box is filled from the stored setting and
  // is not simply ticked on every opening.
  SettingsDialog again(b.db(), platform);
  again.show();
  QVERIFY(!child<QCheckBox>(&again, "chkLoadTipsAtStartup")->isChecked());
}

// Changes the rules through the controls, compares the stored record, opens a second dialog to see
// them shown, and then takes the whole change back with one undo.
void SettingsDialogsTest::competitionRulesAreSavedShownAgainAndUndone() {
  DatabaseBuilder b(false);  // a new union database: a point for four tries, one within seven
  FakePlatform platform;
  {
    // The dialog has a block of its own, so it is destroyed before the stored rules are read and
    // the second dialog opens.
    SettingsDialog dialog(b.db(), platform);
    dialog.show();
    child<QTabWidget>(&dialog, "TabStrip1")->setCurrentIndex(1);
    auto* tryBonus = child<QComboBox>(&dialog, names::kTryBonus);
    QCOMPARE(tryBonus->currentText(), QString("N or more tries"));
    QCOMPARE(child<QLineEdit>(&dialog, names::kTryBonusTries)->text(), QString("4"));
    QVERIFY(child<QCheckBox>(&dialog, names::kLosingBonus)->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, names::kLosingBonusMargin)->text(), QString("7"));
    QCOMPARE(child<QLineEdit>(&dialog, names::kWalkoverWinner)->text(), QString("28"));
    auto* order = child<QListWidget>(&dialog, names::kLadderOrder);
    QCOMPARE(listed(order), QStringList({"Points", "Points difference"}));

    // By the keyboard: the try bonus takes its next entry, the boxes what is typed.
    tryBonus->setFocus();
    // On a closed combo box with the focus, the Down key moves to the next entry without opening
    // the list.
    QTest::keyClick(tryBonus, Qt::Key_Down);
    QCOMPARE(tryBonus->currentText(), QString("N more tries than the opponent"));
    typeInto(&dialog, names::kTryBonusTries, "3");
    auto* losing = child<QCheckBox>(&dialog, names::kLosingBonus);
    losing->setFocus();
    QTest::keyClick(losing, Qt::Key_Space);
    // The margin means nothing without the losing bonus, so its box is greyed out as soon as the
    // tick is gone.
    QVERIFY(!child<QLineEdit>(&dialog, names::kLosingBonusMargin)->isEnabled());
    click(&dialog, names::kWalkoverLosesBonus);
    typeInto(&dialog, names::kWalkoverWinner, "20");
    typeInto(&dialog, names::kWalkoverLoser, "5");

    // The tie-breakers: added at the end and chosen, moved, removed.
    addCriterion(&dialog, "Head-to-head");
    // The new criterion stands in row 2 behind the two that were there and is selected, so the
    // buttons act on it at once. As the last row it cannot go further down.
    QCOMPARE(order->currentRow(), 2);
    QVERIFY(!child<QPushButton>(&dialog, names::kCriterionDown)->isEnabled());
    press(&dialog, names::kCriterionUp);
    QCOMPARE(listed(order), QStringList({"Points", "Head-to-head", "Points difference"}));
    // The selection follows the entry that was moved, so pressing the button again would move the
    // same one.
    QCOMPARE(order->currentRow(), 1);
    addCriterion(&dialog, "Wins");
    addCriterion(&dialog, "Tries scored");
    // Wins went to row 3 and "Tries scored" to row 4, where it is selected, so that is the one
    // removed. The selection then falls back to row 3, the new last row.
    press(&dialog, names::kRemoveCriterion);
    QCOMPARE(order->currentRow(), 3);
    order->setCurrentRow(0);
    QVERIFY(!child<QPushButton>(&dialog, names::kCriterionUp)->isEnabled());
    press(&dialog, names::kCriterionDown);
    QCOMPARE(listed(order), QStringList({"Head-to-head", "Points", "Points difference", "Wins"}));
    auto* left = child<QComboBox>(&dialog, names::kCriteriaLeft);
    // Four of the seven criteria are in the order. "Tries scored" is among the three left because
    // removing it from the order put it back into this box.
    QCOMPARE(left->count(), 3);  // points for, tries scored, tries difference
    click(&dialog, "cmdOK");
  }
  // Only the rules changed above are set here. The others stay as a default CompetitionRules has
  // them, which is what the dialog should have stored for the controls nobody touched.
  CompetitionRules expected;
  expected.tryBonus = TryBonusKind::MoreThanOpponent;
  expected.tryBonusTries = 3;
  expected.losingBonus = false;
  expected.walkoverConcederLosesOne = true;
  expected.walkoverWinnerPoints = 20;
  expected.walkoverLoserPoints = 5;
  expected.ladderOrder = {LadderCriterion::HeadToHead, LadderCriterion::Points,
                          LadderCriterion::PointsDifference, LadderCriterion::Wins};
  QVERIFY(b.header().recordedCompetitionRules() == expected);
  // The name on the undo step shows that OK recorded its change in the history; the undo at the
  // end relies on that step being the latest.
  QCOMPARE(b.db().undoHistory()->undoName(), std::string("Settings"));

  {
    SettingsDialog again(b.db(), platform);
    again.show();
    // The index is compared with the enum value itself, so the entries of this box must stand in
    // the same order as the values of TryBonusKind.
    QCOMPARE(child<QComboBox>(&again, names::kTryBonus)->currentIndex(),
             int(TryBonusKind::MoreThanOpponent));
    QCOMPARE(child<QLineEdit>(&again, names::kTryBonusTries)->text(), QString("3"));
    QVERIFY(!child<QCheckBox>(&again, names::kLosingBonus)->isChecked());
    QVERIFY(child<QCheckBox>(&again, names::kWalkoverLosesBonus)->isChecked());
    QCOMPARE(child<QLineEdit>(&again, names::kWalkoverLoser)->text(), QString("5"));
    QCOMPARE(listed(child<QListWidget>(&again, names::kLadderOrder)),
             QStringList({"Head-to-head", "Points", "Points difference", "Wins"}));
    // Cancel keeps this dialog from storing anything, so the undo below meets the change made by
    // the first one.
    click(&again, "cmdCancel");
  }

  // A single undo has to bring back every rule together, from the try bonus to the ladder order.
  QVERIFY(b.db().undoHistory()->undo());
  QVERIFY(b.header().recordedCompetitionRules() == CompetitionRules::unionDefaults());
}

void SettingsDialogsTest::competitionRulesCancelStoresNothing() {
  DatabaseBuilder b(false);
  // This has to be a copy. A reference would follow the header, and the comparison at the end
  // would hold whatever the dialog did.
  const HeaderRecord before = b.header();
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  child<QTabWidget>(&dialog, "TabStrip1")->setCurrentIndex(1);
  child<QComboBox>(&dialog, names::kTryBonus)->setCurrentIndex(0);
  // The first entry of the try bonus box needs no number of tries, so the box for it is greyed
  // out.
  QVERIFY(!child<QLineEdit>(&dialog, names::kTryBonusTries)->isEnabled());
  click(&dialog, names::kWalkoverLosesBonus);
  addCriterion(&dialog, "Wins");
  click(&dialog, "cmdCancel");
  QVERIFY(b.header() == before);
  QVERIFY(!b.db().databaseModified);
}

void SettingsDialogsTest::htmlConfigOpensOverSettings() {
  DatabaseBuilder b;
  FakePlatform platform;
  SettingsDialog dialog(b.db(), platform);
  dialog.show();
  QString opened;
  // The handler is set up before the click, because the click does not return until the modal
  // dialog has closed. A QVERIFY that fails in here leaves only the lambda; opened then stays
  // empty and the comparison below fails the test.
  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    opened = modal->objectName();
    typeInto(modal, "Text7", "Pat Statto");
    click(modal, "cmdOK");
  });
  click(&dialog, "cmdHTMLConfig");
  QCOMPARE(opened, QString("frmHTMLConfig"));
  // The name is in the header although OK was never pressed in the settings dialog underneath: the
  // HTML dialog stores its own fields.
  QCOMPARE(b.header().htmlAuthorName(), padded("Pat Statto", 100));
}

void SettingsDialogsTest::htmlFolderGetsSeparatorAndColoursAreMasked() {
  DatabaseBuilder b;
  // A colour uses the low 24 bits, with red in the lowest byte. 0x7F123456 loses its top byte and
  // leaves red 56, green 34 and blue 12, hence the #563412 in the tooltip and the 0x123456 stored
  // by OK.
  b.header().setHtmlTableBack2Colour(0x7F123456);
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("HTML Config"));
  QCOMPARE(child<QTabWidget>(&dialog, "TabStrip1")->tabText(1), QString("HTML Color"));
  QCOMPARE(child<QLabel>(&dialog, "picColour_8")->toolTip(), QString("#563412"));
  typeInto(&dialog, "Text8", "/srv/club/web");
  click(&dialog, "cmdOK");
  // The missing separator is added before padding: 14 characters with the final slash, then 86
  // blanks.
  QCOMPARE(b.header().htmlDestinationDirectory(), padded("/srv/club/web/", 100));
  QCOMPARE(b.header().htmlTableBack2Colour(), 0x123456);
  QVERIFY(b.db().databaseModified);

  // An empty folder stays empty.
  HtmlSettingsDialog again(b.db(), platform);
  again.show();
  QCOMPARE(child<QLineEdit>(&again, "Text8")->text(), QString("/srv/club/web/"));
  // A separator added to an empty folder would turn it into "/", the root of the file system, so
  // the field must be stored as blanks alone.
  typeInto(&again, "Text8", "");
  click(&again, "cmdOK");
  QCOMPARE(b.header().htmlDestinationDirectory(), std::string(100, ' '));
}

void SettingsDialogsTest::htmlTypedFontComesBackAsAnEntry() {
  DatabaseBuilder b;
  FakePlatform platform;
  {
    HtmlSettingsDialog dialog(b.db(), platform);
    dialog.show();
    auto* font = child<QComboBox>(&dialog, "Combo3");
    QCOMPARE(font->count(), 8);
    QCOMPARE(font->currentText(), QString("Arial"));
    // The text is put into the edit field without becoming an entry of the list, as when a user
    // types a font that is not offered.
    font->setEditText("Comic Sans");
    click(&dialog, "cmdOK");
  }
  QCOMPARE(b.header().htmlFont(), padded("Comic Sans", 14));
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  auto* font = child<QComboBox>(&dialog, "Combo3");
  // The stored font is none of the eight offered, so the dialog adds it as a ninth entry and
  // selects it. The comparison trims the text, so blanks left from the 14-character field do not
  // matter.
  QCOMPARE(font->count(), 9);
  QCOMPARE(font->currentText().trimmed(), QString("Comic Sans"));
}

void SettingsDialogsTest::htmlColourChangeShowsInPreview() {
  DatabaseBuilder b;
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  // One answer is laid ready for the colour dialog. The first click uses it up, and the second
  // finds none, which counts as cancelling.
  platform.colours = {0x00FF00};
  click(&dialog, "cmdChange_3");  // Link Colour
  // The colour dialog starts from the present link colour. With red in the lowest byte, 0xFF0000
  // is blue.
  QCOMPARE(platform.colourPresets, std::vector<std::uint32_t>{0xFF0000});
  QCOMPARE(platform.colourTitles, std::vector<QString>{"Link Colour"});
  QCOMPARE(child<QLabel>(&dialog, "picColour_3")->toolTip(), QString("#00FF00"));
  auto* linked = child<QLabel>(&dialog, "lblPreview_4");
  QCOMPARE(linked->text(), QString(" Linked Table Text "));
  // The preview takes the new colour at once, through its style sheet, where the digits are in
  // lower case unlike in the tooltip.
  QVERIFY(linked->styleSheet().contains("color: #00ff00"));
  QCOMPARE(b.header().htmlLinkColour(), 0xFF0000);  // not stored before OK
  click(&dialog, "cmdChange_3");  // the colour dialog cancelled: the box keeps its colour
  QCOMPARE(child<QLabel>(&dialog, "picColour_3")->toolTip(), QString("#00FF00"));
  click(&dialog, "cmdOK");
  QCOMPARE(b.header().htmlLinkColour(), 0x00FF00);
}

void SettingsDialogsTest::htmlEmailWarningOnLeavingTheBox() {
  DatabaseBuilder b;
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  // Focus events reach the boxes only in the active window. Without this wait, the setFocus calls
  // below might raise no warning and the message counts would be wrong.
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* email = child<QLineEdit>(&dialog, "Text9");
  email->setFocus();
  QTest::keyClicks(email, "pat.example.org");
  child<QLineEdit>(&dialog, "Text10")->setFocus();
  QCOMPARE(platform.messages.size(), size_t(1));
  QCOMPARE(platform.messages[0].text,
           std::string("The Author Email field should be in the form of name@ispname"));
  QCOMPARE(platform.messages[0].icon, MessageIcon::Warning);
  QCOMPARE(email->text(), QString("pat.example.org"));  // kept as typed
  // Leaving for Cancel abandons the dialog: no warning.
  email->setFocus();
  child<QPushButton>(&dialog, "cmdCancel")->setFocus();
  QCOMPARE(platform.messages.size(), size_t(1));
  email->setFocus();
  child<QPushButton>(&dialog, "cmdOK")->setFocus();
  // Moving to OK checks the address again and warns a second time, though the text has not changed
  // since the first warning.
  QCOMPARE(platform.messages.size(), size_t(2));
  click(&dialog, "cmdOK");
  // The warning does not hold the dialog open: OK stores the address as typed, 15 characters and
  // 85 blanks.
  QCOMPARE(b.header().htmlAuthorEmail(), padded("pat.example.org", 100));
}

void SettingsDialogsTest::htmlHeaderFileBrowseAndEdit() {
  DatabaseBuilder b;
  TempFolder files;
  std::string existing = files.file("header.txt");
  // The unnamed stream is closed at the end of this statement, so the file is complete on disk
  // before the dialog gets to see it.
  std::ofstream(existing) << "<p>Riverside</p>\n";
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();

  click(&dialog, "cmdEditHeader");  // empty field: nothing starts
  QVERIFY(platform.editedFiles.empty());

  platform.openFiles = {QString::fromStdString(existing)};
  click(&dialog, "cmdBrowseHeader");
  QCOMPARE(platform.fileRequests.at(0).title, std::string("Select Header File"));
  // The filter is made of pairs, a caption and its pattern, all separated by upright bars.
  QCOMPARE(platform.fileRequests.at(0).filter,
           std::string("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
  QCOMPARE(child<QLineEdit>(&dialog, "Text13")->text(), QString::fromStdString(existing));
  click(&dialog, "cmdBrowseHeader");  // cancelled: the field keeps its path
  QCOMPARE(child<QLineEdit>(&dialog, "Text13")->text(), QString::fromStdString(existing));

  click(&dialog, "cmdEditHeader");
  QCOMPARE(platform.editedFiles, std::vector<QString>{QString::fromStdString(existing)});

  // A file that is not there yet is offered to be created, never run through a shell.
  std::string fresh = files.file("new header; rm -rf x.txt");
  typeInto(&dialog, "Text13", QString::fromStdString(fresh));
  platform.answers = {Answer::No};
  click(&dialog, "cmdEditHeader");
  // After No there is neither a new file nor a second start of the editor; the one entry is from
  // the existing header file.
  QCOMPARE(platform.editedFiles.size(), size_t(1));
  QVERIFY(!std::filesystem::exists(fresh));
  platform.answers = {Answer::Yes};
  // After Yes the file is created first and then handed to the editor, so both are checked.
  click(&dialog, "cmdEditHeader");
  QVERIFY(std::filesystem::exists(fresh));
  QCOMPARE(platform.editedFiles.back(), QString::fromStdString(fresh));
}

// A comment that came with the database holds markup: the box beside it shows that pages write it
// as text, and ticking it lets them copy it as HTML on this machine, as the report viewer then
// does without asking.
void SettingsDialogsTest::htmlCommentMarkupIsAllowedBesideTheBox() {
  const std::string script = "Stats<script>alert(1)</script>";
  DatabaseBuilder b;
  b.header().setHtmlComment(script);
  FakePlatform platform;
  {
    HtmlSettingsDialog dialog(b.db(), platform);
    dialog.show();
    auto* box = child<QCheckBox>(&dialog, "commentAsHtml");
    QCOMPARE(box->text(), QString("Copy this comment into pages as HTML"));
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
    // Editing a stranger's markup ticks nothing.
    auto* comment = child<QPlainTextEdit>(&dialog, "Text12");
    // A text box just filled has its cursor at the start. Without this move the typed " 2024"
    // would land in front of the markup, and the text looked up below would not match.
    comment->moveCursor(QTextCursor::End);
    QTest::keyClicks(comment, " 2024");
    QVERIFY(!box->isChecked());
    click(&dialog, "cmdOK");
    // No answer at all is recorded, which is different from a recorded false: the user pressed OK
    // without touching the box.
    QCOMPARE(platform.headerFiles.commentAnswerFor(script + " 2024"), std::nullopt);
  }
  {
    HtmlSettingsDialog dialog(b.db(), platform);
    dialog.show();
    click(&dialog, "commentAsHtml");
    click(&dialog, "cmdOK");
    // The answer is kept by the platform under the full text of the comment, so the lookup has to
    // include the " 2024" added in the first dialog.
    QCOMPARE(platform.headerFiles.commentAnswerFor(script + " 2024"), std::optional<bool>(true));
  }
  {
    HtmlSettingsDialog dialog(b.db(), platform);
    dialog.show();
    auto* box = child<QCheckBox>(&dialog, "commentAsHtml");
    // The comment is unchanged since it was allowed, so its recorded answer is found and the box
    // opens ticked.
    QVERIFY(box->isChecked());
    // Without markup there is nothing to allow; markup the user types is his own.
    auto* comment = child<QPlainTextEdit>(&dialog, "Text12");
    comment->clear();
    QTest::keyClicks(comment, "Kept by Pat");
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QTest::keyClicks(comment, " <b>bold</b>");
    QVERIFY(box->isEnabled());
    // The box ticks itself here because the text held no markup before the user typed some. In the
    // first dialog the markup was there already, and typing after it ticked nothing.
    QVERIFY(box->isChecked());
    click(&dialog, "commentAsHtml");
    click(&dialog, "cmdOK");
    // Taking away the automatic tick records a plain false for this text, not a missing answer.
    QCOMPARE(platform.headerFiles.commentAnswerFor("Kept by Pat <b>bold</b>"),
             std::optional<bool>(false));
  }
}

void SettingsDialogsTest::htmlBackgroundImageNoteSaysWhatPagesLeaveOut() {
  DatabaseBuilder b;
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  child<QTabWidget>(&dialog, "TabStrip1")->setCurrentIndex(1);
  auto* note = child<QLabel>(&dialog, "backgroundImageNote");
  QVERIFY(note->text().isEmpty());
  // The leading blank and the mixed case must not hide the scheme: the address is still recognised
  // as one that pages leave out.
  typeInto(&dialog, "Text20", " JavaScript:alert(1)");
  QCOMPARE(note->text(), QString("Pages leave this address out: a background image comes only "
                                 "from an http or https address or a file name relative to the "
                                 "pages."));
  typeInto(&dialog, "Text20", "images/grass.jpg");
  QVERIFY(note->text().isEmpty());
  click(&dialog, "cmdOK");
  // The note is only advice for the address typed before; OK stores what the box holds last, 16
  // characters and 84 blanks.
  QCOMPARE(b.header().htmlBackgroundImageUrl(), padded("images/grass.jpg", 100));
}

void SettingsDialogsTest::htmlCancelStoresNothing() {
  DatabaseBuilder b;
  // Copied before the dialog exists, so a change made merely by opening it would show up in the
  // comparison too.
  HeaderRecord before = b.header();
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  typeInto(&dialog, "Text7", "Someone");
  QTest::keyClicks(child<QPlainTextEdit>(&dialog, "Text12"), "Line one");
  click(&dialog, "Option3_1");
  click(&dialog, "cmdHelp");
  QCOMPARE(platform.helpTopics, std::vector<int>{900});
  click(&dialog, "cmdCancel");
  QVERIFY(b.header() == before);
  QVERIFY(!b.db().databaseModified);
}

void SettingsDialogsTest::selectDirFindsItsWay() {
  TempFolder files;
  std::filesystem::create_directories(files.path() / "web" / "2024");
  std::filesystem::create_directories(files.path() / "web" / "Images");
  std::filesystem::create_directories(files.path() / "web" / ".hidden");
  std::string web = (files.path() / "web").string();
  std::string start = files.path().string();

  // The folder as the settings keep it, with its backslash.
  SelectDirModel model({"/", "/nonexistent-drive"}, web + "\\", start);
  QVERIFY(!model.openingMessage());
  QCOMPARE(model.folder(), web);
  auto lines = model.lines();
  QCOMPARE(lines.front().name, std::string("/"));
  // The current folder is third from the end, so just two subfolders follow it: ".hidden" is left
  // out, and "2024" comes before "Images".
  QVERIFY(lines.at(lines.size() - 3).current);
  QCOMPARE(lines.at(lines.size() - 2).name, std::string("2024"));
  QCOMPARE(lines.back().name, std::string("Images"));
  model.openFolder(lines.back().path);
  QCOMPARE(model.folder(), web + "/Images");
  QCOMPARE(model.result(true), web + "/Images");
  // result(true) gives the folder reached, result(false) the one passed in, character for
  // character with its backslash, so cancelling changes nothing in the caller's text.
  QCOMPARE(model.result(false), web + "\\");

  // Choosing a drive that cannot be opened returns a message and moves nothing: the folder stays
  // as it was and the drive choice is still 0.
  std::optional<Message> unavailable = model.chooseDrive(1);
  QVERIFY(unavailable && *unavailable == criticalMessage("Device unavailable"));
  QCOMPARE(model.folder(), web + "/Images");
  QCOMPARE(model.driveChoice(), 0);

  // A folder that does not exist gives an opening message and the model starts in the fallback
  // folder, yet cancelling still hands back the path it was given.
  SelectDirModel invalid({"/"}, "/no/such/folder", start);
  QVERIFY(invalid.openingMessage() && *invalid.openingMessage() == criticalMessage("Invalid Path"));
  QCOMPARE(invalid.folder(), start);
  QCOMPARE(invalid.result(false), std::string("/no/such/folder"));
}

// The macro supplies main with the QApplication that widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
