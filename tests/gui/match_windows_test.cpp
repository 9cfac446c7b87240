// Paths a statistician walks through the match list, the match window and the scorecards.

#include "ui/match_windows.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "matches/edit_context.h"
#include "store/competition_rules.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/control_name.h"
#include "ui/date_box.h"
#include "ui/match_form_names.h"
#include "ui/scorecard_names.h"
#include "ui/window_context.h"

using namespace ovalbook;
namespace form_names = ovalbook::match_form_names;
namespace card_names = ovalbook::scorecard_names;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::press;
using ovalbook::testing::shownWindow;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

namespace {

// Two clubs, two grades, a ground, three teams and five players; matches are recorded player
// by player only for the Wanderers.
struct Club {
  // The builder comes first because the members below are filled by calling it, in declaration
  // order: clubs before the teams and players that name them. Each int is the number of the record
  // made, which tests pass on to MatchSpec or compare with saved rows.
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int harbour = b.club("Harbour");
  int firstGrade = b.grade("First Grade");
  int reserves = b.grade("Reserves");
  int oval = b.ground("Oval Park");
  int teamA = b.team("Wanderers A", wanderers);
  int teamB = b.team("Wanderers B", wanderers);
  int harbourCity = b.team("Harbour City", harbour);
  int smith = b.player(PlayerSpec{"J Smith", "Smith", "John", wanderers});
  int brown = b.player(PlayerSpec{"T Brown", "Brown", "Tom", wanderers});
  int jones = b.player(PlayerSpec{"B Jones", "Jones", "Bill", wanderers});
  // Marked inactive, so this player is missing from the lists of active players and turns up when
  // a scorecard is told to show all.
  int idle = b.player(PlayerSpec{.reportName = "I Idle",
                                 .lastName = "Idle",
                                 .firstName = "Ivan",
                                 .club = wanderers,
                                 .active = 0});
  int harry = b.player(PlayerSpec{"H Harbour", "Harbour", "Harry", harbour});

  FakePlatform platform;
  EditContext ctx;
  QWidget main;

  // Sets the rules that the expected numbers rest on: 15 lines on a scorecard, goals kept apart, a
  // try worth 5, a conversion 2 and a drop goal 3. The allowed club decides which sides get a
  // scorecard and a captain list, and which get a box for a typed score.
  Club() {
    HeaderRecord& h = b.header();
    h.setDatabaseTitle("Wanderers 2024");
    h.setAllowedClub(wanderers);
    h.setPlayersPerTeam(15);
    h.setSeparateGoals(-1);
    const float points[] = {5, 2, 3, 3};
    for (int k = 0; k < 4; ++k) h.setScorePoints(k, points[k]);
    main.setObjectName("Form2");
    main.show();
  }
  Database& db() { return b.db(); }
  // The database is a parameter so that a file read back into another Database can be shown with
  // the same platform and context. The clock is fixed at 15 June 2024, the date a match gets when
  // none is typed.
  void openList(Database& database) {
    showMatchList(&main, WindowContext{database, platform, ctx, false, [] {
                                         return CalendarDate{15, 6, 2024};
                                       }});
  }
};

// Opens the list as the user does (the scorecard lists are built as they open), picks the
// entry showing text with the keyboard and closes the list.
bool choose(QComboBox* combo, const QString& text) {
  combo->showPopup();
  // The search runs after the popup has opened, since the entries may not exist before that. It
  // matches the whole text, so an empty text finds the blank entry. A missing entry closes the
  // popup and gives false.
  const int i = combo->findText(text);
  if (i < 0) {
    combo->hidePopup();
    return false;
  }
  // Picking through the popup's view with Return makes the combo report a choice by the user.
  // Calling setCurrentIndex would change the entry without the activated signal.
  QAbstractItemView* view = combo->view();
  view->setCurrentIndex(view->model()->index(i, combo->modelColumn()));
  QTest::keyClick(view, Qt::Key_Return);
  // Callers wrap this in QVERIFY, so an entry the window refuses or changes straight away fails at
  // the line that chose it.
  return combo->currentIndex() == i && combo->currentText() == text;
}

// The popup is opened first for the same reason as in choose, and closed again without picking, so
// the current entry stays.
QStringList offered(QComboBox* combo) {
  combo->showPopup();
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  combo->hidePopup();
  return texts;
}

// On the button's circle, which is where the click lands however wide the button is laid out.
void clickOption(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Replaces the whole content key by key, so a validator sees each character on its own. An empty
// text needs Backspace, because keyClicks with nothing to type would leave the selected text in
// place.
void type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, text);
}

// Finds the shown text whatever kind of control carries the name: an edit box first, then a list,
// then a label. This lets one table of names and values cover a whole window.
QString textOf(QWidget* window, const QString& name) {
  if (auto* box = window->findChild<QLineEdit*>(name)) return box->text();
  if (auto* combo = window->findChild<QComboBox*>(name)) return combo->currentText();
  return child<QLabel>(window, name)->text();
}

// Qt keeps the [*] placeholder for the modified mark in windowTitle(), so it is removed before the
// caption is compared.
QString captionOf(QWidget* window) {
  return window->windowTitle().remove(QStringLiteral("[*]"));
}

// Cells are trimmed here, while column() returns them as they are.
QStringList rowTexts(QTreeWidget* list, int row) {
  QStringList texts;
  for (int c = 0; c < list->columnCount(); ++c) texts << list->topLevelItem(row)->text(c).trimmed();
  return texts;
}

QStringList column(QTreeWidget* list, int c) {
  QStringList texts;
  for (int r = 0; r < list->topLevelItemCount(); ++r) texts << list->topLevelItem(r)->text(c);
  return texts;
}

// Ctrl-click toggles a row, so the selection is cleared first; otherwise a row that was already
// selected would be switched off. Rows are numbered from 0 as currently shown, not by match ID.
void selectRows(QTreeWidget* list, std::initializer_list<int> rows) {
  list->clearSelection();
  for (int row : rows) {
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
  }
}

// A double click as the mouse makes it: a click, then the second press.
void doubleClickRow(QTreeWidget* list, int row) {
  const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The section's position is taken in viewport coordinates, and the click goes to its middle, away
// from the edges where a press would start resizing the column.
void clickHeader(QTreeWidget* list, int section) {
  QHeaderView* header = list->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The command-line tool is built at the top of the build folder, the program under app/.
std::string cliPath() {
#ifdef OVALBOOK_CLI
  // The build can name the tool directly. Otherwise its path is worked out from the program's: two
  // levels up from app/ is the top of the build folder.
  return OVALBOOK_CLI;
#else
  return (std::filesystem::path(OVALBOOK_PROGRAM).parent_path().parent_path() / "ovalbook-cli")
      .string();
#endif
}

// Runs the tool through the shell, so callers put paths in single quotes. Standard output alone is
// captured; the exit status is not looked at, and a pipe that can't be opened gives an empty
// string.
QString runCli(const std::string& args) {
  std::string out;
  FILE* pipe = ::popen((cliPath() + " " + args).c_str(), "r");
  if (!pipe) return {};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  // The output is read as Latin-1, and carriage returns are dropped so that the expected texts can
  // use plain line feeds.
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size())).remove('\r');
}

// Fills one scorecard line: the player, then whichever boxes are given (Tries, Con, Pen, Att,
// DG in that order; an empty text leaves a box alone).
bool fillLine(QWidget* card, int line, const QString& player, const QStringList& boxes = {}) {
  const char* names[] = {"Text3", "Text6", "Text4", "Text5", "Text9"};
  // The player is chosen first, and a name that is not on offer ends the call before any score is
  // typed.
  if (!choose(child<QComboBox>(card, QStringLiteral("Combo4_%1").arg(line - 1)), player))
    return false;
  for (int c = 0; c < boxes.size(); ++c)
    if (!boxes[c].isEmpty())
      type(child<QLineEdit>(card, QStringLiteral("%1_%2").arg(names[c]).arg(line - 1)), boxes[c]);
  return true;
}

}  // namespace

// Qt Test runs cleanup() after each test, whether it passed or not. Windows are found by name
// among those shown, so a list left open by a failed test could be taken for the next test's own.
// Each test builds a Club of its own and shares no records with the others.
class MatchWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup();
  void enterMatchesSaveReopenAndFindEveryValue();
  void deleteMatchesReuseTheSlotAndEscapeSaves();
  void headerClicksShareOneDirection();
  void filterFindsMatchesInAResizedWindow();
  void closingWithoutOkAsksAndKeepsNothing();
  void bonusOfThreeHundredKeepsTheFocus();
  void bothScoresSuggestTheResultUntilTheUserPicksOne();
  void numberBoxesTakeOnlyWhatTheirFieldHolds();
  void goalsModeAndArrowKeys();
  void playerListsFollowTheFilterAndNewPlayers();
  void scoresWithoutAPlayerAreShownCountedAndRefused();
  void penaltyTriesAndAWalkoverDecideThePointsTheResultAndTheBonus();
};

void MatchWindowsTest::cleanup() {
  // Windows a failed test left open must not be found by the next one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "MatchSelect") delete w;
}

// Goes through one whole cycle: two matches typed in, saved, read into a second database and
// compared control by control, then read once more by the command-line tool. Values typed in the
// first half are the expected values of the second, so change them together.
void MatchWindowsTest::enterMatchesSaveReopenAndFindEveryValue() {
  Club club;
  TempFolder files;
  const std::string path = files.file("wanderers.obd");
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  QVERIFY(list);
  // The main window is hidden while the list is open and comes back when the list is closed. The
  // list and the match window take turns in the same way.
  QVERIFY(!club.main.isVisible());
  QCOMPARE(child<QTreeWidget>(list, "ListView1")->topLevelItemCount(), 0);

  // Match 1: both sides of the Wanderers, each with a scorecard.
  press(list, "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(form);
  QVERIFY(!list->isVisible());
  // The entries of this list carry the team names, as "Wanderers A Win" does, so it is off while
  // no teams are chosen. It is checked again once they are.
  QVERIFY(!child(form, form_names::kResult)->isEnabled());
  QVERIFY(child(form, form_names::kReport)->isEnabled());
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers B"));
  // Both teams belong to the allowed club, so both sides show the scorecard button and the captain
  // list, and the boxes for a typed score stay hidden.
  for (const char* shown : {"Command3_0", "Combo5_0", "Command3_2", "Combo5_1"})
    QVERIFY2(child(form, shown)->isVisible(), shown);
  for (const char* hidden : {"Text6_0", "Text6_1"})
    QVERIFY2(!child(form, hidden)->isVisible(), hidden);
  QVERIFY(choose(child<QComboBox>(form, form_names::kGround), "Oval Park"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kGrade), "First Grade"));
  type(child<QLineEdit>(form, form_names::kRound), "R1");
  type(child<QLineEdit>(form, form_names::kDate), "13/4/2024");
  // Return makes the box take the date and show it in its own form, so 13/4/2024 turns into
  // 13-Apr-2024.
  QTest::keyClick(child(form, form_names::kDate), Qt::Key_Return);
  QCOMPARE(child<QLineEdit>(form, form_names::kDate)->text(), QString("13-Apr-2024"));
  type(child<QLineEdit>(form, form_names::kReferee), "Ref One");
  type(child<QLineEdit>(form, form_names::kComment), "Opening round");
  clickOption(child<QRadioButton>(form, form_names::kAwayToss));
  QVERIFY(child<QRadioButton>(form, form_names::kAwayToss)->isChecked());
  QVERIFY(!child<QRadioButton>(form, form_names::kHomeToss)->isChecked());
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeCaptain), "Smith, John"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayCaptain), "Jones, Bill"));
  // Ivan Idle belongs to the club but is inactive, so he can't be picked as captain.
  QVERIFY(!offered(child<QComboBox>(form, form_names::kAwayCaptain)).contains("Idle, Ivan"));
  type(child<QLineEdit>(form, form_names::kHomeBonus), "1.25");
  QVERIFY(child(form, form_names::kResult)->isEnabled());
  QVERIFY(choose(child<QComboBox>(form, form_names::kResult), "Wanderers A Win"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kManOfMatch), "Brown, Tom"));
  QVERIFY(form->isWindowModified());

  press(form, form_names::kHomeDetails);
  QWidget* card = shownWindow(card_names::kScorecard);
  QVERIFY(card);
  QVERIFY(!form->isVisible());
  QCOMPARE(captionOf(card), QString("Wanderers A"));
  // With 15 players per team, index 14 is the last line in use. The lines from index 15 exist as
  // controls but must stay hidden.
  QVERIFY(child(card, controlName(card_names::kLinePlayer, 14))->isVisible());
  for (const char* hidden : {"Combo4_15", "Text3_15", "lblLine_15", "Combo4_21", "Text9_21"})
    QVERIFY2(!child(card, hidden)->isVisible(), hidden);
  QVERIFY(fillLine(card, 1, "Smith, John", {"2", "3"}));
  QCOMPARE(textOf(card, card_names::kTotal), QString("16"));
  QVERIFY(fillLine(card, 2, "Brown, Tom", {"1"}));
  QVERIFY(fillLine(card, 3, "Jones, Bill", {"", "", "", "2", "1"}));
  QCOMPARE(textOf(card, card_names::kTotal), QString("24"));
  QVERIFY(fillLine(card, 7, "Jones, Bill"));
  press(card, card_names::kOk);
  QCOMPARE(club.platform.messages.back(),
           criticalMessage("Player 3 is listed twice - Data not saved"));
  QVERIFY(card->isVisible());
  QCOMPARE(textOf(card, controlName(card_names::kLinePlayer, 6)), QString("Jones, Bill"));
  QVERIFY(choose(child<QComboBox>(card, controlName(card_names::kLinePlayer, 6)), ""));
  press(card, card_names::kOk);
  QVERIFY(!shownWindow(card_names::kScorecard));
  QVERIFY(form->isVisible());
  // The card's total is carried to the match window when the card closes with OK.
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("24"));

  press(form, form_names::kAwayDetails);
  card = shownWindow(card_names::kScorecard);
  QCOMPARE(captionOf(card), QString("Wanderers B"));
  QVERIFY(fillLine(card, 1, "Jones, Bill", {"1"}));
  press(card, card_names::kOk);
  QCOMPARE(textOf(form, form_names::kAwayCardPoints), QString("5"));
  // The home total is checked again after the away card closes, so a total written to the wrong
  // side would be noticed.
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("24"));
  press(form, form_names::kOk);
  QVERIFY(!shownWindow(form_names::kMatchForm));
  QVERIFY(list->isVisible());

  // Match 2: the Harbour side is outside the "Allow Players for" club and gets its score typed.
  press(list, "Command3");
  form = shownWindow(form_names::kMatchForm);
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Harbour City"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers A"));
  // The roles of the two sides are swapped here: home belongs to another club and shows the score
  // box, away is an allowed side and shows the scorecard button.
  QVERIFY(child(form, form_names::kHomePoints)->isVisible());
  QVERIFY(!child(form, form_names::kHomeDetails)->isVisible());
  QVERIFY(!child(form, form_names::kHomeCaptain)->isVisible());
  QVERIFY(child(form, form_names::kAwayDetails)->isVisible());
  QVERIFY(!child(form, form_names::kAwayPoints)->isVisible());
  // The man of the match can come from either side, so active players of both clubs are offered,
  // sorted by last name. The captain lists hold one side's players.
  QCOMPARE(offered(child<QComboBox>(form, form_names::kManOfMatch)),
           QStringList({"Brown, Tom", "Harbour, Harry", "Jones, Bill", "Smith, John"}));
  type(child<QLineEdit>(form, form_names::kHomePoints), "17");
  QVERIFY(choose(child<QComboBox>(form, form_names::kGrade), "Reserves"));
  type(child<QLineEdit>(form, form_names::kRound), "R2");
  // A second way of writing a date: month name in lower case and a two-digit year, which is read
  // as 2024.
  type(child<QLineEdit>(form, form_names::kDate), "20-apr-24");
  QTest::keyClick(child(form, form_names::kDate), Qt::Key_Return);
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayCaptain), "Smith, John"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kManOfMatch), "Harbour, Harry"));
  press(form, form_names::kAwayDetails);
  card = shownWindow(card_names::kScorecard);
  QVERIFY(fillLine(card, 1, "Smith, John", {"3"}));
  press(card, card_names::kOk);
  QVERIFY(choose(child<QComboBox>(form, form_names::kResult), "Harbour City Win"));
  // Three tries at 5. The home score of 17 was typed and needs no scorecard.
  QCOMPARE(textOf(form, form_names::kAwayCardPoints), QString("15"));
  press(form, form_names::kOk);

  auto* rows = child<QTreeWidget>(list, "ListView1");
  QCOMPARE(rows->topLevelItemCount(), 2);
  QCOMPARE(rowTexts(rows, 0),
           QStringList({"Wanderers A Vs Wanderers B", "13-Apr-2024", "00001", "R1", "Oval Park"}));
  // No ground was chosen for this match, so its last column is empty.
  QCOMPARE(rowTexts(rows, 1),
           QStringList({"Harbour City Vs Wanderers A", "20-Apr-2024", "00002", "R2", ""}));

  // The name is lined up before Command6 is pressed, because the database has no path yet and the
  // save asks for one.
  club.platform.saveFiles.push_back(QString::fromStdString(path));
  press(list, "Command6");
  QVERIFY(std::filesystem::exists(path));
  QVERIFY(!club.db().databaseModified);
  QCOMPARE(textOf(list, "savedNote"), "Database saved to " + QString::fromStdString(path));
  press(list, "Command1");
  QVERIFY(!shownWindow("MatchSelect"));
  QVERIFY(club.main.isVisible());

  // Reopened into fresh working files, everything is found again.
  TempFolder work;
  // This database gets its own working folder, so whatever it shows must have come from the saved
  // file.
  Database reopened(work.path() / "work");
  QVERIFY(isDone(openDatabaseFile(reopened, path)));
  club.openList(reopened);
  list = shownWindow("MatchSelect");
  rows = child<QTreeWidget>(list, "ListView1");
  QCOMPARE(rows->topLevelItemCount(), 2);
  doubleClickRow(rows, 0);
  form = shownWindow(form_names::kMatchForm);
  QVERIFY(form);
  // Each pair is a control and the text it must show again. Text1_1 was never typed into and shows
  // the default bonus of 0. Label8_0 and Label8_2 are the totals worked out from the two
  // scorecards.
  const std::pair<const char*, const char*> match1[] = {{"Combo3", "Oval Park"},
                                                        {"Combo6", "First Grade"},
                                                        {"Text2", "R1"},
                                                        {"Date1", "13-Apr-2024"},
                                                        {"Text4", "Ref One"},
                                                        {"Text5", "Opening round"},
                                                        {"Combo2_0", "Wanderers A"},
                                                        {"Combo2_1", "Wanderers B"},
                                                        {"Combo5_0", "Smith, John"},
                                                        {"Combo5_1", "Jones, Bill"},
                                                        {"Text1_0", "1.25"},
                                                        {"Text1_1", "0"},
                                                        {"Combo4", "Wanderers A Win"},
                                                        {"Combo7", "Brown, Tom"},
                                                        {"Label8_0", "24"},
                                                        {"Label8_2", "5"}};
  for (const auto& [name, value] : match1) QCOMPARE(textOf(form, name), QString(value));
  QVERIFY(child<QRadioButton>(form, form_names::kAwayToss)->isChecked());
  // Filling the window from a record must not count as a change, or closing it would ask a
  // needless question.
  QVERIFY(!form->isWindowModified());
  press(form, form_names::kHomeDetails);
  card = shownWindow(card_names::kScorecard);
  const std::pair<const char*, const char*> homeCard[] = {{"Combo4_0", "Smith, John"},
                                                          {"Text3_0", "2"},
                                                          {"Text6_0", "3"},
                                                          {"Combo4_1", "Brown, Tom"},
                                                          {"Text3_1", "1"},
                                                          {"Combo4_2", "Jones, Bill"},
                                                          {"Text5_2", "2"},
                                                          {"Text9_2", "1"},
                                                          {"Combo4_6", ""},
                                                          {"Label13", "24"}};
  for (const auto& [name, value] : homeCard) QCOMPARE(textOf(card, name), QString(value));
  // Cancel on a card where nothing was changed must add no message to this count.
  const std::size_t asked = club.platform.messages.size();
  press(card, card_names::kCancel);
  QCOMPARE(club.platform.messages.size(), asked);
  QVERIFY(form->isVisible());
  press(form, form_names::kCancel);
  QVERIFY(list->isVisible());

  // The second match is opened with the select-and-press route, where the first was opened by a
  // double click.
  selectRows(rows, {1});
  press(list, "Command2");
  form = shownWindow(form_names::kMatchForm);
  QCOMPARE(textOf(form, form_names::kHomePoints), QString("17"));
  QVERIFY(child(form, form_names::kHomePoints)->isVisible());
  QCOMPARE(textOf(form, form_names::kAwayCardPoints), QString("15"));
  QCOMPARE(textOf(form, form_names::kManOfMatch), QString("Harbour, Harry"));
  QCOMPARE(textOf(form, form_names::kResult), QString("Harbour City Win"));
  press(form, form_names::kCancel);
  press(list, "Command1");

  const QString info = runCli("info '" + path + "'");
  QVERIFY2(info.contains("Matches: 2\n"), qPrintable(info));
  // Two scorecards belong to the first match and one to the second, whose home side has only a
  // typed score.
  QVERIFY(info.contains("Scorecards: 3\n"));
  QVERIFY(info.contains("Players: 5\n"));
  // The tool reads the saved file in a process of its own, so this compares what was written and
  // not what is in memory. Headings with no scorers are left out, as Conversions is for the away
  // side, and (c) marks each captain.
  QCOMPARE(runCli("match-report '" + path + "' --match 1"),
           QString("Wanderers A Vs Wanderers B\n"
                   "Played At Oval Park, 13-Apr-2024, First Grade\n"
                   "\n"
                   "Wanderers A Win\n"
                   "\n"
                   "Round             R1\n"
                   "Referee           Ref One\n"
                   "Man of the Match  Brown, Tom\n"
                   "Comment           Opening round\n"
                   "\n"
                   "Wanderers A       24\n"
                   "\n"
                   "Tries -\n"
                   "                  J Smith            2\n"
                   "                  T Brown            1\n"
                   "Conversions -\n"
                   "                  J Smith            3\n"
                   "Drop Goals -\n"
                   "                  B Jones            1\n"
                   "Team -\n"
                   "                  J Smith(c), T Brown, B Jones, \n"
                   "\n"
                   "Wanderers B       5\n"
                   "\n"
                   "Tries -\n"
                   "                  B Jones            1\n"
                   "Team -\n"
                   "                  B Jones(c), \n"
                   "\n"));
  // Without a ground the line still reads "Played At" followed by a comma, while the blank referee
  // and comment lose their lines. The Harbour side has no scorecard, so just its score appears.
  QCOMPARE(runCli("match-report '" + path + "' --match 2"),
           QString("Harbour City Vs Wanderers A\n"
                   "Played At , 20-Apr-2024, Reserves\n"
                   "\n"
                   "Harbour City Win\n"
                   "\n"
                   "Round             R2\n"
                   "Man of the Match  Harbour, Harry\n"
                   "\n"
                   "Harbour City      17\n"
                   "\n"
                   "Wanderers A       15\n"
                   "\n"
                   "Tries -\n"
                   "                  J Smith            3\n"
                   "Team -\n"
                   "                  J Smith(c), \n"
                   "\n"));
}

void MatchWindowsTest::deleteMatchesReuseTheSlotAndEscapeSaves() {
  Club club;
  for (const char* date : {"01/04/2024", "08/04/2024", "15/04/2024"})
    club.b.match(MatchSpec{.homeTeam = club.teamA, .awayTeam = club.teamB, .date = date});
  // Counted before deleting, to compare afterwards: deleting single matches frees records and does
  // not shorten the table.
  const int scorecards = club.db().recordCount(TableKind::Scorecards);
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  auto* rows = child<QTreeWidget>(list, "ListView1");
  QCOMPARE(column(rows, 2), QStringList({"00001", "00002", "00003"}));

  // Rows 0 and 2 are matches 1 and 3, so the freed slots lie on both sides of the one that stays.
  selectRows(rows, {0, 2});
  club.platform.answers = {Answer::No};
  press(list, "Command4");
  // The whole message is compared, its default answer included: pressing Return without reading
  // must not delete anything.
  QCOMPARE(club.platform.messages.back(),
           (Message{"Are you sure that you want to delete the selected match(es)?",
                    MessageIcon::Question,
                    MessageButtons::YesNo,
                    {},
                    {},
                    Answer::No}));
  QCOMPARE(rows->topLevelItemCount(), 3);
  selectRows(rows, {0, 2});
  club.platform.answers = {Answer::Yes};
  press(list, "Command4");
  QCOMPARE(column(rows, 2), QStringList({"00002"}));
  // The count stays 3 because the freed records keep their places. Match 2 keeps its number, which
  // is also the ID shown in the list.
  QCOMPARE(club.db().recordCount(TableKind::Matches), 3);
  QCOMPARE(club.db().recordCount(TableKind::Scorecards), scorecards);
  QVERIFY(club.db().readRecord<MatchRecord>(3).isFreed());

  // A new match takes the first freed slot.
  press(list, "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers B"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Harbour City"));
  type(child<QLineEdit>(form, form_names::kDate), "2024-05-04");  // taken by OK
  press(form, form_names::kOk);
  // The new match appears as 00001 and the count is still 3: it took slot 1, while slot 3 stays
  // free.
  QCOMPARE(column(rows, 2), QStringList({"00001", "00002"}));
  QCOMPARE(column(rows, 0).first(), QString("Wanderers B Vs Harbour City"));
  QCOMPARE(club.db().recordCount(TableKind::Matches), 3);

  club.platform.answers = {Answer::Yes};
  press(list, "Command5");
  QCOMPARE(club.platform.messages.back(),
           (Message{"Are you sure that you want to delete all matches?",
                    MessageIcon::Warning,
                    MessageButtons::YesNo,
                    {},
                    {},
                    Answer::No}));
  QCOMPARE(rows->topLevelItemCount(), 0);
  // Deleting all matches empties the scorecard table, where deleting single ones left its length
  // alone.
  QCOMPARE(club.db().recordCount(TableKind::Scorecards), 0);
  const std::size_t asked = club.platform.messages.size();
  // With no rows left, the buttons for deleting some, deleting all and editing must do nothing: no
  // question, and no window in place of the list.
  press(list, "Command4");
  press(list, "Command5");
  press(list, "Command2");
  QCOMPARE(club.platform.messages.size(), asked);
  QVERIFY(list->isVisible());

  press(list, "Command3");
  form = shownWindow(form_names::kMatchForm);
  // The same team is accepted on both sides. No date is typed, so the match gets the fixed clock's
  // 15 June 2024.
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers A"));
  press(form, form_names::kOk);
  QCOMPARE(rowTexts(rows, 0).mid(0, 3),
           QStringList({"Wanderers A Vs Wanderers A", QString("15-Jun-2024"), "00001"}));

  // Escape is "Save DB".
  TempFolder files;
  const std::string path = files.file("escape.obd");
  club.platform.saveFiles.push_back(QString::fromStdString(path));
  list->activateWindow();
  // The key press below depends on the window being active, so the test waits for that first.
  QVERIFY(QTest::qWaitForWindowActive(list));
  // Escape closes other windows here, but in the list it saves. The file must exist afterwards and
  // the list must still be open.
  QTest::keyClick(rows, Qt::Key_Escape);
  QVERIFY(std::filesystem::exists(path));
  QVERIFY(list->isVisible());
  QVERIFY(runCli("info '" + path + "'").contains("Matches: 1\n"));
  // A save abandoned in its file dialog says so and keeps the list open.
  club.db().databasePath.clear();
  // The path was cleared, so this save has to ask for a name again and gets none.
  press(list, "Command6");
  QCOMPARE(club.platform.messages.back().text, std::string("No file name entered - Save aborted"));
  QVERIFY(list->isVisible());
}

void MatchWindowsTest::headerClicksShareOneDirection() {
  Club club;
  // The dates go in out of order, so the three orders can be told apart: as recorded, newest first
  // and oldest first.
  for (const char* date : {"08/04/2024", "01/04/2024", "15/04/2024"})
    club.b.match(MatchSpec{.homeTeam = club.teamA, .awayTeam = club.teamB, .date = date});
  club.openList(club.db());
  auto* rows = child<QTreeWidget>(shownWindow("MatchSelect"), "ListView1");
  const QStringList newestFirst{"15-Apr-2024", "08-Apr-2024", "01-Apr-2024"};
  const QStringList oldestFirst{"01-Apr-2024", "08-Apr-2024", "15-Apr-2024"};
  QCOMPARE(column(rows, 1), QStringList({"08-Apr-2024", "01-Apr-2024", "15-Apr-2024"}));
  // Each header click sorts and then turns the direction round for the next one: the first gives
  // newest first, the second oldest first, the third newest first again.
  clickHeader(rows, 1);
  QCOMPARE(column(rows, 1), newestFirst);
  clickHeader(rows, 1);
  QCOMPARE(column(rows, 1), oldestFirst);
  clickHeader(rows, 1);
  QCOMPARE(column(rows, 1), newestFirst);
  // The direction is shared: the ID column now sorts ascending.
  clickHeader(rows, 2);
  QCOMPARE(column(rows, 2), QStringList({"00001", "00002", "00003"}));
  QCOMPARE(rows->header()->sortIndicatorOrder(), Qt::AscendingOrder);

  // The match double-clicked is the one opened, wherever the sort has put it.
  clickHeader(rows, 1);
  QCOMPARE(column(rows, 2).first(), QString("00003"));
  doubleClickRow(rows, 0);
  // With the newest on top, row 0 is the match recorded third. Opening record 1 here would mean
  // that the row number had been used as the match number.
  QCOMPARE(club.ctx.currentMatch, 3);
  QCOMPARE(child<DateBox>(shownWindow(form_names::kMatchForm), "Date1")->date(),
           QDate(2024, 4, 15));
}

void MatchWindowsTest::filterFindsMatchesInAResizedWindow() {
  Club club;
  club.b.match(MatchSpec{.homeTeam = club.teamA, .awayTeam = club.teamB, .date = "08/04/2024"});
  club.b.match(MatchSpec{.homeTeam = club.harbourCity,
                         .awayTeam = club.teamA,
                         .date = "15/04/2024",
                         .ground = club.oval});
  club.b.match(
      MatchSpec{.homeTeam = club.teamB, .awayTeam = club.harbourCity, .date = "22/04/2024"});
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  auto* rows = child<QTreeWidget>(list, "ListView1");

  // The window takes the size the user gives it, the list growing with it.
  const QSize listSize = rows->size();
  list->resize(list->width() + 200, list->height() + 150);
  QCoreApplication::processEvents();
  QCOMPARE(rows->size(), listSize + QSize(200, 150));

  auto* filter = child<QLineEdit>(list, "filterBox");
  // The filter ignores case and looks at either team, the ground and the date. Dates are found in
  // forms the column doesn't show: 22/04 finds 22-Apr-2024, and 2024-04 finds the whole month.
  const struct {
    const char* typed;
    QStringList ids;
  } cases[] = {
      {"harbour", {"00002", "00003"}},          {"OVAL", {"00002"}}, {"22/04", {"00003"}},
      {"2024-04", {"00001", "00002", "00003"}}, {"nowhere", {}},
  };
  for (const auto& c : cases) {
    type(filter, c.typed);
    QCOMPARE(column(rows, 2), c.ids);
  }
  // What the user double-clicks among the filtered rows is the match opened.
  type(filter, "harbour");
  doubleClickRow(rows, 1);
  // The filtered rows are matches 2 and 3, so row 1 is match 3. Without the filter the same row
  // would be match 2.
  QCOMPARE(club.ctx.currentMatch, 3);
  QCOMPARE(child<DateBox>(shownWindow(form_names::kMatchForm), "Date1")->date(),
           QDate(2024, 4, 22));
}

void MatchWindowsTest::closingWithoutOkAsksAndKeepsNothing() {
  Club club;
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  press(list, "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  press(form, form_names::kHomeDetails);
  // A scorecard is refused while one team is missing, and no card may open behind the message.
  QCOMPARE(club.platform.messages.back(), criticalMessage("Two teams must be selected"));
  QVERIFY(!shownWindow(card_names::kScorecard));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers B"));

  // Opening a side's scorecard allocates its record at once, kept even when all is cancelled.
  press(form, form_names::kHomeDetails);
  QWidget* card = shownWindow(card_names::kScorecard);
  // The count is 1 before anything is typed on the card. The check near the end finds it still 1,
  // although the match itself was never written.
  QCOMPARE(club.db().recordCount(TableKind::Scorecards), 1);
  QVERIFY(fillLine(card, 1, "Smith, John", {"4"}));
  QVERIFY(card->isWindowModified());
  const Message notKept{"Changes will not be kept",
                        MessageIcon::Warning,
                        MessageButtons::OkCancel,
                        {},
                        {},
                        Answer::Cancel};
  club.platform.answers = {Answer::Cancel};
  // close() returns false when the question is answered Cancel, and the card stays open with its
  // entries.
  QVERIFY(!card->close());
  QCOMPARE(club.platform.messages.back(), notKept);
  QVERIFY(card->isVisible());
  club.platform.answers = {Answer::Ok};
  // Escape goes through the same question as closing the window; this time Ok drops the changes.
  QTest::keyClick(card, Qt::Key_Escape);
  QVERIFY(!shownWindow(card_names::kScorecard));
  QVERIFY(form->isVisible());
  QCOMPARE(club.db().readRecord<ScorecardRecord>(1).row(1).player, 0);
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("0"));

  club.platform.answers = {Answer::Cancel};
  press(form, form_names::kCancel);
  QCOMPARE(club.platform.messages.back(), notKept);
  QVERIFY(form->isVisible());
  club.platform.answers = {Answer::Ok};
  QVERIFY(form->close());
  QVERIFY(!shownWindow(form_names::kMatchForm));
  QVERIFY(list->isVisible());
  QCOMPARE(club.db().recordCount(TableKind::Matches), 0);
  QCOMPARE(club.db().recordCount(TableKind::Scorecards), 1);
  QCOMPARE(child<QTreeWidget>(list, "ListView1")->topLevelItemCount(), 0);

  // Nothing changed: no question.
  press(list, "Command3");
  // The new match window is opened and left untouched, so Escape must close it without adding a
  // message.
  const std::size_t asked = club.platform.messages.size();
  QTest::keyClick(shownWindow(form_names::kMatchForm), Qt::Key_Escape);
  QCOMPARE(club.platform.messages.size(), asked);
  QVERIFY(list->isVisible());
}

void MatchWindowsTest::bonusOfThreeHundredKeepsTheFocus() {
  Club club;
  club.openList(club.db());
  press(shownWindow("MatchSelect"), "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  form->activateWindow();
  // Focus changes are delivered only in an active window, and the checks below depend on them.
  QVERIFY(QTest::qWaitForWindowActive(form));
  auto* bonus = child<QLineEdit>(form, form_names::kHomeBonus);
  type(bonus, "300");
  // Leaving the box is what triggers the check of its value. The message and the return of the
  // focus come through the event loop, so both are waited for.
  child<QLineEdit>(form, form_names::kAwayBonus)->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(club.platform.messages.size(), std::size_t{1});
  QCOMPARE(club.platform.messages.back(), criticalMessage("Value must be less than 300"));
  QTRY_VERIFY(bonus->hasFocus());

  // Pressing OK straight from the box shows the message once and saves nothing.
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Harbour City"));
  // The box still holds 300. Pressing OK takes the focus away and also asks for a save, two
  // occasions for the same message.
  bonus->setFocus();
  press(form, form_names::kOk);
  // Gives a second message time to appear before the messages are counted.
  QTest::qWait(20);
  QCOMPARE(club.platform.messages.size(), std::size_t{2});
  QCOMPARE(club.platform.messages.back(), criticalMessage("Value must be less than 300"));
  QVERIFY(form->isVisible());
  type(bonus, "2.5");
  press(form, form_names::kOk);
  QVERIFY(!shownWindow(form_names::kMatchForm));
  // Bonus points are stored in hundredths, so 2.5 becomes 250.
  QCOMPARE(club.db().readRecord<MatchRecord>(1).homeBonus(), 250);
}

void MatchWindowsTest::bothScoresSuggestTheResultUntilTheUserPicksOne() {
  Club club;
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  press(list, "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers B"));
  auto* result = child<QComboBox>(form, form_names::kResult);

  // One scorecard is not a result yet.
  press(form, form_names::kHomeDetails);
  QVERIFY(fillLine(shownWindow(card_names::kScorecard), 1, "Smith, John", {"2"}));
  press(shownWindow(card_names::kScorecard), "cmdOK");
  // Index -1 means that no entry is chosen, which differs from choosing "No result".
  QCOMPARE(result->currentIndex(), -1);

  // The second one is: 10 points to 5 says the home side won.
  press(form, form_names::kAwayDetails);
  QVERIFY(fillLine(shownWindow(card_names::kScorecard), 1, "Jones, Bill", {"1"}));
  press(shownWindow(card_names::kScorecard), "cmdOK");
  QCOMPARE(result->currentText(), QString("Wanderers A Win"));
  // The tooltip marks a result as suggested. It must be gone once the user has picked one himself.
  QVERIFY(!result->toolTip().isEmpty());

  // The away card is corrected to three tries: the suggestion follows.
  press(form, form_names::kAwayDetails);
  type(child<QLineEdit>(shownWindow(card_names::kScorecard), "Text3_0"), "3");
  press(shownWindow(card_names::kScorecard), "cmdOK");
  // Three tries make 15 against the home side's 10, so the suggestion turns round.
  QCOMPARE(result->currentText(), QString("Wanderers B Win"));

  // The user knows better (the match was abandoned): his choice is kept and saved.
  QVERIFY(choose(result, "No result"));
  QVERIFY(result->toolTip().isEmpty());
  // Closing a card with OK is what renewed the suggestion before, so it is done once more to show
  // that it now leaves the user's choice alone.
  press(form, form_names::kHomeDetails);
  press(shownWindow(card_names::kScorecard), "cmdOK");
  QCOMPARE(result->currentText(), QString("No result"));
  press(form, form_names::kOk);
  // "No result" is stored as 0.
  QCOMPARE(club.db().readRecord<MatchRecord>(1).result(), 0);
}

void MatchWindowsTest::numberBoxesTakeOnlyWhatTheirFieldHolds() {
  Club club;
  club.openList(club.db());
  press(shownWindow("MatchSelect"), "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  // The home side belongs to another club so that its box for a typed score, Text6_0, is
  // available. The away side supplies the scorecard.
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Harbour City"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers A"));
  struct Case {
    const char* box;
    const char* typed;
    const char* kept;
  };
  const Case formCases[] = {
      {"Text6_0", "17pts", "17"},
      {"Text1_0", "-1.255", "-1.25"},  // bonus points are kept in hundredths
  };
  for (const Case& c : formCases) {
    auto* box = child<QLineEdit>(form, c.box);
    type(box, c.typed);
    QVERIFY2(box->text() == QString(c.kept), c.typed);
  }

  press(form, form_names::kAwayDetails);
  QWidget* card = shownWindow(card_names::kScorecard);
  QVERIFY(fillLine(card, 1, "Smith, John"));
  // The text goes in key by key, and a key that would make the value invalid is dropped. Typing
  // 40000 gives 4, 40, 400 and 4000, and the last 0 is refused because 40000 is above 32767.
  const Case cardCases[] = {
      {"Text3_0", "Tam", ""},        // letters were counted as 0 before
      {"Text3_0", "2x1", "21"},      // each refused key is dropped, the rest goes in
      {"Text3_0", "99999", "9999"},  // a try count beyond the 16-bit field
      {"Text6_0", "-3", "3"},        // no negative counts
      {"Text6_0", "1.5", "15"},      // counts are whole
      {"Text9_0", "40000", "4000"},  // the drop goal box has no length, but a field
  };
  for (const Case& c : cardCases) {
    auto* box = child<QLineEdit>(card, c.box);
    type(box, c.typed);
    QVERIFY2(box->text() == QString(c.kept), c.typed);
  }

  // A refused paste leaves the box as it was and says what the box takes.
  auto* tries = child<QLineEdit>(card, controlName(card_names::kLineTries, 0));
  type(tries, "2");
  QApplication::clipboard()->setText(QStringLiteral("Tam"));
  tries->setFocus();
  tries->selectAll();
  // A paste arrives as one piece, so it is taken or refused whole. The refused one must leave the
  // 2 in place although all of the text was selected.
  tries->paste();
  QCOMPARE(tries->text(), QString("2"));
  QTRY_COMPARE(QToolTip::text(), QString("Whole numbers from 0 to 32767 only"));
  QApplication::clipboard()->setText(QStringLiteral("3"));
  tries->selectAll();
  tries->paste();
  QCOMPARE(tries->text(), QString("3"));

  press(card, card_names::kOk);
  const ScorecardRow row = club.db().readRecord<ScorecardRecord>(1).row(1);
  // These are the last values left by the steps above: 3 from the accepted paste, 15 from typing
  // 1.5 and 4000 from typing 40000.
  QCOMPARE(row.tries, 3);
  QCOMPARE(row.conversions, 15);
  QCOMPARE(row.dropGoals, 4000);
}

void MatchWindowsTest::goalsModeAndArrowKeys() {
  Club club;
  HeaderRecord& h = club.b.header();
  // With goals combined, one kind of goal is worth 2 and a try 4. The header is changed before the
  // list opens, so the card is built for this mode.
  h.setSeparateGoals(0);
  h.setScorePoints(0, 4);
  h.setScorePoints(1, 2);
  club.b.match(MatchSpec{.homeTeam = club.teamA, .awayTeam = club.teamB});
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  selectRows(child<QTreeWidget>(list, "ListView1"), {0});
  press(list, "Command2");
  press(shownWindow(form_names::kMatchForm), "Command3_0");
  QWidget* card = shownWindow(card_names::kScorecard);
  QVERIFY(card);
  // The penalty boxes, their headings and their legend go away, and the conversion column takes
  // the heading for goals.
  for (const char* hidden : {"Text4_0", "Text4_14", "lblPen_0", "lblPen_1", "lblLegendPen"})
    QVERIFY2(!child(card, hidden)->isVisible(), hidden);
  QCOMPARE(textOf(card, "lblCon_0"), QString(" G"));
  QCOMPARE(textOf(card, "lblCon_1"), QString(" G"));
  QCOMPARE(textOf(card, "lblLegendCon"), QString("G=Goals"));
  QVERIFY(fillLine(card, 1, "Smith, John", {"2", "3"}));
  // Two tries at 4 and three goals at 2 make 14.
  QCOMPARE(textOf(card, card_names::kTotal), QString("14"));

  card->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(card));
  auto* lastDropGoals = child<QLineEdit>(card, controlName(card_names::kLineDropGoals, 14));
  lastDropGoals->setFocus();
  // Down on the last line wraps to the first line of the same column, and Up on the first wraps
  // back. Line index 14 is the last because 15 players are set; the hidden lines beyond it must be
  // skipped.
  QTest::keyClick(lastDropGoals, Qt::Key_Down);
  QVERIFY(child(card, controlName(card_names::kLineDropGoals, 0))->hasFocus());
  QTest::keyClick(child(card, controlName(card_names::kLineDropGoals, 0)), Qt::Key_Up);
  QVERIFY(lastDropGoals->hasFocus());
  QTest::keyClick(lastDropGoals, Qt::Key_Up);
  QVERIFY(child(card, controlName(card_names::kLineDropGoals, 13))->hasFocus());
  auto* tries = child<QLineEdit>(card, controlName(card_names::kLineTries, 6));
  tries->setFocus();
  QTest::keyClick(tries, Qt::Key_Down);
  QVERIFY(child(card, controlName(card_names::kLineTries, 7))->hasFocus());

  press(card, card_names::kOk);
  const ScorecardRow row = club.db().readRecord<ScorecardRecord>(1).row(1);
  QCOMPARE(row.tries, 2);
  // Combined goals are stored in the conversions field of the row.
  QCOMPARE(row.conversions, 3);
  QCOMPARE(textOf(shownWindow(form_names::kMatchForm), "Label8_0"), QString("14"));
}

void MatchWindowsTest::playerListsFollowTheFilterAndNewPlayers() {
  Club club;
  club.openList(club.db());
  press(shownWindow("MatchSelect"), "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Harbour City"));
  press(form, form_names::kHomeDetails);
  QWidget* card = shownWindow(card_names::kScorecard);
  QVERIFY(child<QRadioButton>(card, card_names::kShowActive)->isChecked());
  auto* line1 = child<QComboBox>(card, controlName(card_names::kLinePlayer, 0));
  // The starting filter offers the blank entry and the club's active players. Showing all adds the
  // inactive Ivan Idle, and the global filter adds Harry Harbour from the other club.
  QCOMPARE(offered(line1), QStringList({"", "Brown, Tom", "Jones, Bill", "Smith, John"}));
  clickOption(child<QRadioButton>(card, card_names::kShowAll));
  QCOMPARE(offered(line1),
           QStringList({"", "Brown, Tom", "Idle, Ivan", "Jones, Bill", "Smith, John"}));
  clickOption(child<QRadioButton>(card, card_names::kShowGlobal));
  QCOMPARE(offered(line1), QStringList({"", "Brown, Tom", "Harbour, Harry", "Idle, Ivan",
                                        "Jones, Bill", "Smith, John"}));
  QVERIFY(choose(line1, "Jones, Bill"));
  // A player already on a line stays on offer whatever the filter.
  clickOption(child<QRadioButton>(card, card_names::kShowActive));
  QVERIFY(offered(line1).contains("Jones, Bill"));

  // "New Player" opens the player editor for a new player, who is then offered.
  club.ctx.currentPlayer = club.smith;
  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), QString("Form5"));
    // The current player was set to Smith beforehand, so a 0 here shows that the button itself
    // cleared it; the editor would otherwise open on Smith.
    QCOMPARE(club.ctx.currentPlayer, 0);
    type(child<QLineEdit>(modal, "Text6"), "Nick");
    type(child<QLineEdit>(modal, "Text5"), "Newman");
    type(child<QLineEdit>(modal, "Text4"), "N Newman");
    QVERIFY(choose(child<QComboBox>(modal, "Combo1"), "Wanderers"));
    press(modal, "Command1_0");
    // The click on New Player returns only after the editor has closed, so the editor is closed
    // here if it is still open after saving.
    if (modal->isVisible()) modal->close();
  });
  press(card, card_names::kNewPlayer);
  QCOMPARE(club.db().recordCount(TableKind::Players), 6);
  // Looked up on the second line, to show that the new player reaches the lists of other lines;
  // the choice on the first must survive the rebuilt lists.
  QVERIFY(offered(child<QComboBox>(card, controlName(card_names::kLinePlayer, 1)))
              .contains("Newman, Nick"));
  QCOMPARE(textOf(card, controlName(card_names::kLinePlayer, 0)), QString("Jones, Bill"));
}

// A try typed on a line with no player once made the scorecard say 33 and the match window 28,
// and the line came back empty. Such a row is now shown as "(no player)" and counted alike;
// typing scores on a line without a player is refused at OK.
void MatchWindowsTest::scoresWithoutAPlayerAreShownCountedAndRefused() {
  Club club;
  // Harbour is not the "Allow Players for" club: the match window used to count a row without
  // a player only when the other side's club was.
  club.b.match(MatchSpec{.homeTeam = club.teamA,
                         .awayTeam = club.harbourCity,
                         .date = "13/04/2024",
                         .home = {{club.smith, 4, 4, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
                         .awayPoints = 10});
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  doubleClickRow(child<QTreeWidget>(list, "ListView1"), 0);
  QWidget* form = shownWindow(form_names::kMatchForm);
  QVERIFY(form);
  // Smith's four tries and four conversions make 28, and the try in the row without a player adds
  // 5. The match window and the scorecard must both say 33.
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("33"));

  press(form, form_names::kHomeDetails);
  QWidget* card = shownWindow(card_names::kScorecard);
  QVERIFY(card);
  QCOMPARE(textOf(card, controlName(card_names::kLinePlayer, 1)), QString("(no player)"));
  QCOMPARE(textOf(card, controlName(card_names::kLineTries, 1)), QString("1"));
  QCOMPARE(textOf(card, card_names::kTotal), QString("33"));
  // The entry for the missing player is offered on the line that holds such a row, right after the
  // blank one.
  QCOMPARE(offered(child<QComboBox>(card, controlName(card_names::kLinePlayer, 1))).mid(0, 2),
           QStringList({"", "(no player)"}));

  // A try on line 5, with no player chosen: OK names the line and sends the focus to it.
  type(child<QLineEdit>(card, controlName(card_names::kLineTries, 4)), "1");
  // The total counts the new try at once, 33 and 5, though OK is going to refuse the line.
  QCOMPARE(textOf(card, card_names::kTotal), QString("38"));
  const std::size_t shown = club.platform.messages.size();
  press(card, card_names::kOk);
  QCOMPARE(club.platform.messages.size(), shown + 1);
  QCOMPARE(club.platform.messages.back(),
           criticalMessage("Line 5 has scores but no player - choose the player or clear the "
                           "line - Data not saved"));
  QVERIFY(card->isVisible());
  QCOMPARE(card->focusWidget(), child(card, controlName(card_names::kLinePlayer, 4)));
  // The refused OK must write nothing, so the fifth row of the record is still empty.
  QCOMPARE(club.db().readRecord<ScorecardRecord>(1).row(5), ScorecardRow{});

  // The blank entry clears the line; the "(no player)" try is given to Brown.
  QVERIFY(choose(child<QComboBox>(card, controlName(card_names::kLinePlayer, 4)), ""));
  // Choosing the blank entry clears the scores of the line as well as its player.
  QCOMPARE(textOf(card, controlName(card_names::kLineTries, 4)), QString(""));
  QVERIFY(choose(child<QComboBox>(card, controlName(card_names::kLinePlayer, 1)), "Brown, Tom"));
  // Giving the try to a player moves no points: it was already counted while the line had none.
  QCOMPARE(textOf(card, card_names::kTotal), QString("33"));
  press(card, card_names::kOk);
  QVERIFY(!shownWindow(card_names::kScorecard));
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("33"));
  // Read while the match window is still open: OK on the scorecard writes the record itself,
  // without waiting for OK on the match.
  QCOMPARE(club.db().readRecord<ScorecardRecord>(1).row(2),
           (ScorecardRow{club.brown, 1, 0, 0, 0, 0}));
  press(form, form_names::kCancel);
  press(list, "Command1");
}

// Union rules with a point off for conceding a walkover: the side's points follow its penalty
// tries, the bonus boxes say which values the rules suggested, and a walkover puts its fixed
// score and result in place of the scorecards'.
void MatchWindowsTest::penaltyTriesAndAWalkoverDecideThePointsTheResultAndTheBonus() {
  Club club;
  // The union defaults with one rule switched on, so that giving up a match costs a bonus point.
  // The rules go into the header before the list is opened.
  CompetitionRules rules = CompetitionRules::unionDefaults();
  rules.walkoverConcederLosesOne = true;
  club.b.header().setCompetitionRules(rules);
  club.openList(club.db());
  QWidget* list = shownWindow("MatchSelect");
  press(list, "Command3");
  QWidget* form = shownWindow(form_names::kMatchForm);
  auto* walkover = child<QComboBox>(form, form_names::kWalkover);
  // The entries name the teams, so the list is off until both have been chosen.
  QVERIFY(!walkover->isEnabled());
  QVERIFY(choose(child<QComboBox>(form, form_names::kHomeTeam), "Wanderers A"));
  QVERIFY(choose(child<QComboBox>(form, form_names::kAwayTeam), "Wanderers B"));
  QCOMPARE(offered(walkover),
           QStringList({"No walkover", "Walkover to Wanderers A", "Walkover to Wanderers B"}));
  QCOMPARE(walkover->currentText(), QString("No walkover"));
  press(form, form_names::kHomeDetails);
  QVERIFY(fillLine(shownWindow(card_names::kScorecard), 1, "Smith, John", {"2"}));
  press(shownWindow(card_names::kScorecard), card_names::kOk);
  press(form, form_names::kAwayDetails);
  QVERIFY(fillLine(shownWindow(card_names::kScorecard), 1, "Jones, Bill", {"3"}));
  press(shownWindow(card_names::kScorecard), card_names::kOk);

  auto* result = child<QComboBox>(form, form_names::kResult);
  auto* homeBonus = child<QLineEdit>(form, form_names::kHomeBonus);
  auto* awayBonus = child<QLineEdit>(form, form_names::kAwayBonus);
  // Gives 1 for a suggested bonus and 0 for the user's own, and demands that the note beside the
  // box and the italic type agree. The -1 equals neither expected value, so a half-updated display
  // fails.
  auto suggested = [&](Side side) {
    const std::size_t s = static_cast<std::size_t>(side);
    const bool note = child(form, form_names::kBonusSuggested[s])->isVisible();
    const bool italic = child(form, form_names::kBonus[s])->font().italic();
    return note && italic ? 1 : !note && !italic ? 0 : -1;  // -1: the two disagree
  };
  // The case after each step: the points, the result and each side's bonus, suggested or not.
  struct Step {
    // act makes one change and the rest is what the window must show after it. The steps build on
    // each other, so their order matters and a new step changes what the later ones start from.
    const char* what;
    std::function<void()> act;
    QString homePoints, awayPoints, result, homeBonus, awayBonus;
    int homeSuggested, awaySuggested;
  };
  auto* homePenalties = child<QLineEdit>(form, form_names::kHomePenaltyTries);
  // Two tries against three give 10 to 15, a loss by 5, which earns the home side a bonus. Penalty
  // tries count 7 each: 10 and 14 make 24, and four tries earn the bonus another way. The walkover
  // sets 0 to 28 and takes a point from the home side, while the bonus the user typed for the away
  // side stays 1.
  const Step steps[] = {
      {"10 to 15: a losing bonus within seven", [] {}, "10", "15", "Wanderers B Win", "1", "0", 1,
       1},
      // Two penalty tries are 14 points and two tries: four tries, and the win.
      {"two penalty tries", [&] { type(homePenalties, "2"); }, "24", "15", "Wanderers A Win", "1",
       "0", 1, 1},
      {"the user's own bonus", [&] { type(awayBonus, "1"); }, "24", "15", "Wanderers A Win", "1",
       "1", 1, 0},
      {"walkover to the away side", [&] { QVERIFY(choose(walkover, "Walkover to Wanderers B")); },
       "0", "28", "Wanderers B Win", "-1", "1", 1, 0},
  };
  for (const Step& step : steps) {
    step.act();
    QVERIFY2(textOf(form, form_names::kHomeCardPoints) == step.homePoints, step.what);
    QVERIFY2(textOf(form, form_names::kAwayCardPoints) == step.awayPoints, step.what);
    QVERIFY2(result->currentText() == step.result, step.what);
    QVERIFY2(homeBonus->text() == step.homeBonus, step.what);
    QVERIFY2(awayBonus->text() == step.awayBonus, step.what);
    QVERIFY2(suggested(Side::Home) == step.homeSuggested, step.what);
    QVERIFY2(suggested(Side::Away) == step.awaySuggested, step.what);
  }
  // The walkover decides the result; the penalty tries no longer count.
  QVERIFY(!result->isEnabled());
  QVERIFY(!homePenalties->isEnabled());
  // The number stays in the disabled box, so it can count again if the walkover is taken back.
  QCOMPARE(homePenalties->text(), QString("2"));

  press(form, form_names::kOk);
  QVERIFY(!shownWindow(form_names::kMatchForm));
  const MatchRecord saved = club.db().readRecord<MatchRecord>(1);
  // The penalty tries are saved next to the walkover although they don't count while it stands.
  QCOMPARE(saved.matchDay(), (MatchDayFields{2, 0, Walkover::ToAway}));
  QCOMPARE(saved.result(), static_cast<int>(MatchResult::AwayWin));
  // Stored in hundredths: the suggested -1 becomes -100 and the user's own 1 becomes 100.
  QCOMPARE(saved.homeBonus(), -100);
  QCOMPARE(saved.awayBonus(), 100);

  // Opened again, and the walkover taken back: the scorecards and penalty tries count again.
  selectRows(child<QTreeWidget>(list, "ListView1"), {0});
  press(list, "Command2");
  form = shownWindow(form_names::kMatchForm);
  // The earlier window has closed, so the form and its controls are looked up again; pointers
  // taken from the first one must not be used from here on.
  walkover = child<QComboBox>(form, form_names::kWalkover);
  QCOMPARE(walkover->currentText(), QString("Walkover to Wanderers B"));
  QCOMPARE(textOf(form, form_names::kAwayCardPoints), QString("28"));
  QVERIFY(choose(walkover, "No walkover"));
  // Both scores are worked out afresh from the saved scorecards and penalty tries, 24 to 15, and
  // the result list and the penalty box are usable again.
  QCOMPARE(textOf(form, form_names::kHomeCardPoints), QString("24"));
  QCOMPARE(textOf(form, form_names::kAwayCardPoints), QString("15"));
  QVERIFY(child(form, form_names::kResult)->isEnabled());
  QVERIFY(child(form, form_names::kHomePenaltyTries)->isEnabled());
  press(form, form_names::kOk);
  // Taking the walkover back changes that field alone; the two penalty tries are still in the
  // record.
  QCOMPARE(club.db().readRecord<MatchRecord>(1).matchDay(), (MatchDayFields{2, 0, Walkover::None}));
  press(list, "Command1");
}

QTEST_MAIN(MatchWindowsTest)
#include "match_windows_test.moc"
