// A union scorecard entered from the keyboard alone, a squad of up to 30, and the lists that find
// and order names as people read them (letter case and accents aside).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "stats/statistics_form.h"
#include "store/database.h"
#include "store/records.h"
#include "store/text_conversion.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/combo_entries_model.h"
#include "ui/control_name.h"
#include "ui/match_form_names.h"
#include "ui/match_form_window.h"
#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/scorecard_names.h"
#include "ui/scorecard_window.h"
#include "ui/settings_dialog.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

using namespace ovalbook;
namespace form_names = ovalbook::match_form_names;
namespace card_names = ovalbook::scorecard_names;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;

namespace {

std::string stored(const char* utf8) {
  return singleByteFromUtf8(utf8);
}

// A union club of 27 players: 23 plain "Player01" to "Player23" and four whose names a list must
// find and order with their accents, among the Rovers' Oates. Wanderers A play Rovers A; the
// home scorecard is the one edited.
struct Union {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  std::vector<int> squad;
  int adams = add("Adams", "Bill", "B Adams");
  int astrom = add(stored("\u00c5str\u00f6m"), "Lars", "L Astrom");
  int obriain = add(stored("\u00d3 Briain"), stored("Se\u00e1n"), "S O Briain");
  int owen = add("Owen", "Tom", "T Owen");
  int muller = add(stored("M\u00fcller"), "Jan", "J Muller");
  int oates = b.player(PlayerSpec{"R Oates", "Oates", "Ron", rovers});

  FakePlatform platform;
  EditContext ctx;
  QWidget matchForm;

  explicit Union(int playersPerTeam) {
    HeaderRecord& h = b.header();
    h.setPlayersPerTeam(playersPerTeam);
    h.setSeparateGoals(-1);
    const float points[] = {5, 2, 3, 3};
    for (int k = 0; k < 4; ++k) h.setScorePoints(k, points[k]);
    for (int n = 1; n <= 23; ++n) {
      const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
      squad.push_back(add("Player" + number, "P", "P" + number));
    }
    const int match = b.match(MatchSpec{.homeTeam = wanderersA, .awayTeam = roversA});
    ctx.currentMatch = match;
    ctx.scorecardSlot = 1;
    ctx.scoringClub = wanderers;
    ctx.opposingClub = rovers;
    matchForm.setObjectName("MatchForm");
  }
  int add(const std::string& last, const std::string& first, const std::string& report) {
    return b.player(PlayerSpec{report, last, first, wanderers});
  }
  WindowContext context() {
    return WindowContext{b.db(), platform, ctx, false, [] { return CalendarDate{15, 6, 2027}; }};
  }
  // Form1 closes itself for good on OK or Cancel: the pointer then reads null.
  QPointer<ScorecardWindow> openScorecard() {
    QPointer<ScorecardWindow> card =
        new ScorecardWindow(&matchForm, context(), "Wanderers A" + std::string(50, ' ') + " 1");
    card->show();
    if (!QTest::qWaitForWindowExposed(card)) qWarning("Form1 not shown");
    return card;
  }
};

QWidget* focused() {
  return QApplication::focusWidget();
}

// Keys as the user presses them: to whatever has the focus.
void keys(const QString& text) {
  QTest::keyClicks(focused(), text);
  QApplication::processEvents();
}
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(focused(), k, modifiers);
  QApplication::processEvents();
}

QString focusName() {
  return focused() ? focused()->objectName() : QString();
}

// Keys one by one to whatever has the focus as each arrives: "\t" is Tab, "\n" Enter.
void strokes(const QString& text) {
  for (QChar c : text) {
    if (c == '\t')
      key(Qt::Key_Tab);
    else if (c == '\n')
      key(Qt::Key_Return);
    else
      keys(QString(c));
  }
}

QStringList childTexts(QTreeWidgetItem* item) {
  QStringList texts;
  for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
  return texts;
}

}  // namespace

class ScorecardKeyboardTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aUnionSquadIsEnteredWithoutTheMouse();
  void rolesAndCardsOfTwentyThreeAreEnteredWithoutTheMouse();
  void escapeAsksBeforeLosingTypedLines();
  void thirtyLinesFitTheScreen();
  void playerListFindsAndOrdersNamesAsPeopleRead();
  void playerEditorMovesOnWithEnterAndSavesWithCtrlEnter();
  void settingsOfferASquadOfTwentyThree();
  void statisticsListsFindAccentedNames();
  void matchWindowListsFindAccentedNames();
};

void ScorecardKeyboardTest::aUnionSquadIsEnteredWithoutTheMouse() {
  Union club(23);
  QPointer<ScorecardWindow> card = club.openScorecard();
  QCOMPARE(focusName(), QString("Combo4_0"));
  QVERIFY(child(card, controlName(card_names::kLinePlayer, 22))->isVisible());
  QVERIFY(!child(card, controlName(card_names::kLinePlayer, 23))->isVisible());

  // What the user types on each line: letters that find the player, then Tab to a box and its
  // figure; Enter goes on to the next line's player list.
  struct Line {
    QString typed;
    int player;
    int tabs;  // to the box, past the role: 2 Tries, 3 Con, 4 Pen, 5 Att, 6 DG
    QString figure;
  };
  std::vector<Line> lines = {
      {"o b", club.obriain, 2, "2"},  // "Ó Briain": the blank goes on with the search
      {"ast", club.astrom, 3, "3"},   // "Åström"
      {"MULL", club.muller, 4, "1"},  // "Müller"
      {"ow", club.owen, 2, "1"},
  };
  for (int n = 1; n <= 19; ++n)
    lines.push_back({QStringLiteral("player%1").arg(n, 2, 10, QLatin1Char('0')),
                     club.squad[static_cast<std::size_t>(n - 1)], 0, ""});

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const QString list = QStringLiteral("Combo4_%1").arg(i);
    QCOMPARE(focusName(), list);
    keys(l.typed);
    QCOMPARE(child<QComboBox>(card, list)->currentData().toByteArray().right(3).trimmed(),
             QByteArray::number(l.player));
    for (int t = 0; t < l.tabs; ++t) key(Qt::Key_Tab);
    if (!l.figure.isEmpty()) keys(l.figure);
    key(Qt::Key_Return);
  }
  // Past the last line, Enter goes round to the first.
  QCOMPARE(focusName(), QString("Combo4_0"));
  // 2 tries and 1 try are 15, 3 conversions 6, a penalty goal 3.
  QCOMPARE(child<QLabel>(card, card_names::kTotal)->text(), QString("24"));
  QVERIFY(card->isWindowModified());

  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(!card || !card->isVisible());
  QVERIFY(club.platform.messages.empty());
  const ScorecardRecord saved = club.b.db().readRecord<ScorecardRecord>(1);
  QCOMPARE(saved.row(1), (ScorecardRow{club.obriain, 2, 0, 0, 0, 0}));
  QCOMPARE(saved.row(2), (ScorecardRow{club.astrom, 0, 3, 0, 0, 0}));
  QCOMPARE(saved.row(3), (ScorecardRow{club.muller, 0, 0, 1, 0, 0}));
  QCOMPARE(saved.row(4), (ScorecardRow{club.owen, 1, 0, 0, 0, 0}));
  for (int j = 5; j <= 23; ++j)
    QCOMPARE(saved.row(j).player, club.squad[static_cast<std::size_t>(j - 5)]);
  QCOMPARE(saved.row(24), ScorecardRow{});
  QVERIFY(club.b.db().databaseModified);
}

// A match-day card: fifteen who started, six replacements who came on, two who did not, a
// yellow and a red card, every line typed as a name, Tab, the role and Enter.
void ScorecardKeyboardTest::rolesAndCardsOfTwentyThreeAreEnteredWithoutTheMouse() {
  Union club(23);
  QPointer<ScorecardWindow> card = club.openScorecard();
  struct Line {
    QString name;
    int player;
    QString strokes;  // after the name: Tab to the role, its key, boxes, Enter
    RowMarks marks;
    int tries;
  };
  const RowMarks started{PlayerRole::Started, 0, 0};
  const RowMarks replacement{PlayerRole::Replacement, 0, 0};
  std::vector<Line> lines = {
      {"o b", club.obriain, "\ts\t2\n", started, 2},
      // A key the box does not take is dropped: "x" is no role, "a" no count.
      {"ast", club.astrom, "\txS\n", started, 0},
      // Six Tabs from the role past the scores to the yellow cards.
      {"mull", club.muller, "\ts\t\t\t\t\t\ta1\n", {PlayerRole::Started, 1, 0}, 0},
  };
  for (int n = 1; n <= 12; ++n)
    lines.push_back({QStringLiteral("player%1").arg(n, 2, 10, QLatin1Char('0')),
                     club.squad[static_cast<std::size_t>(n - 1)], "\ts\n", started, 0});
  lines.push_back({"ow", club.owen, "\tr\t1\n", replacement, 1});
  for (int n = 13; n <= 17; ++n)
    lines.push_back({QStringLiteral("player%1").arg(n, 2, 10, QLatin1Char('0')),
                     club.squad[static_cast<std::size_t>(n - 1)], "\tR\n", replacement, 0});
  // A red card on line 18, a key typed again replacing the role first given.
  lines[17].strokes = "\tsR\t\t\t\t\t\t\t1\n";
  lines[17].marks = RowMarks{PlayerRole::Replacement, 0, 1};
  // Line 22 did not come on: Tab passes his locked scores to the cards (a card from the bench).
  lines.push_back(
      {"player18", club.squad[17], "\tu\t1\n", {PlayerRole::UnusedReplacement, 1, 0}, 0});
  lines.push_back({"player19", club.squad[18], "\tu\n", {PlayerRole::UnusedReplacement, 0, 0}, 0});
  QCOMPARE(lines.size(), std::size_t{23});

  for (std::size_t i = 0; i < lines.size(); ++i) {
    QCOMPARE(focusName(), controlName(card_names::kLinePlayer, static_cast<int>(i)));
    keys(lines[i].name);
    strokes(lines[i].strokes);
  }
  QCOMPARE(focusName(), QString("Combo4_0"));
  QCOMPARE(child<QLineEdit>(card, controlName(card_names::kLineRole, 1))->text(), QString("S"));
  QCOMPARE(child<QLineEdit>(card, controlName(card_names::kLineYellow, 2))->text(), QString("1"));
  QCOMPARE(child<QLineEdit>(card, controlName(card_names::kLineRole, 17))->text(), QString("R"));
  // The two who did not come on are greyed and their scores take nothing.
  for (int line : {21, 22}) {
    QVERIFY(!child(card, controlName(card_names::kLineNumber, line))->isEnabled());
    QVERIFY(!child(card, controlName(card_names::kLineTries, line))->isEnabled());
  }
  QVERIFY(child(card, controlName(card_names::kLineNumber, 20))->isEnabled());
  QVERIFY(child(card, controlName(card_names::kLineTries, 20))->isEnabled());
  // The Down arrow keeps to the role column.
  child(card, controlName(card_names::kLineRole, 0))->setFocus();
  key(Qt::Key_Down);
  QCOMPARE(focusName(), controlName(card_names::kLineRole, 1));
  QCOMPARE(child<QLabel>(card, card_names::kTotal)->text(), QString("15"));
  if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
    QVERIFY(saveWindowPicture(card, QDir(QString::fromLocal8Bit(shots)), "Form1-roles-and-cards"));

  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(club.platform.messages.empty());
  QVERIFY(!card || !card->isVisible());
  const ScorecardRecord saved = club.b.db().readRecord<ScorecardRecord>(1);
  for (int j = 1; j <= 23; ++j) {
    const Line& l = lines[static_cast<std::size_t>(j - 1)];
    QVERIFY2(saved.row(j).player == l.player, qPrintable(QString::number(j)));
    QVERIFY2(saved.row(j).tries == l.tries, qPrintable(QString::number(j)));
    QVERIFY2(saved.recordedRowMarks(j) == l.marks, qPrintable(QString::number(j)));
  }
  QCOMPARE(saved.recordedRowMarks(24), std::optional<RowMarks>(RowMarks{}));

  // Opened again: the card shows what was stored. A replacement who scored cannot be made one
  // who never came on: OK refuses and sends the keyboard to his score.
  card = club.openScorecard();
  QCOMPARE(child<QLineEdit>(card, controlName(card_names::kLineRole, 21))->text(), QString("U"));
  QCOMPARE(child<QLineEdit>(card, controlName(card_names::kLineRed, 17))->text(), QString("1"));
  QVERIFY(!child(card, controlName(card_names::kLineTries, 22))->isEnabled());
  child(card, controlName(card_names::kLineRole, 15))->setFocus();
  keys("u");
  QVERIFY(child(card, controlName(card_names::kLineTries, 15))->isEnabled());
  key(Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(club.platform.messages.back().text,
           std::string("Line 16 is a replacement who did not come on but has scores - Data not "
                       "saved"));
  QCOMPARE(focusName(), controlName(card_names::kLineTries, 15));
  key(Qt::Key_Backspace);
  QVERIFY(!child(card, controlName(card_names::kLineTries, 15))->isEnabled());
  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(!card || !card->isVisible());
  const ScorecardRecord again = club.b.db().readRecord<ScorecardRecord>(1);
  QCOMPARE(again.row(16), (ScorecardRow{club.owen, 0, 0, 0, 0, 0}));
  QCOMPARE(again.recordedRowMarks(16),
           std::optional<RowMarks>(RowMarks{PlayerRole::UnusedReplacement, 0, 0}));
}

void ScorecardKeyboardTest::escapeAsksBeforeLosingTypedLines() {
  Union club(23);
  QPointer<ScorecardWindow> card = club.openScorecard();
  keys("mul");
  key(Qt::Key_Tab);
  keys("4");
  club.platform.answers = {Answer::Cancel};
  key(Qt::Key_Escape);
  QCOMPARE(club.platform.messages.back().text, std::string("Changes will not be kept"));
  QVERIFY(card->isVisible());
  club.platform.answers = {Answer::Ok};
  key(Qt::Key_Escape);
  QVERIFY(!card || !card->isVisible());
  QCOMPARE(club.b.db().readRecord<ScorecardRecord>(1), ScorecardRecord());
}

void ScorecardKeyboardTest::thirtyLinesFitTheScreen() {
  Union club(30);
  QPointer<ScorecardWindow> card = club.openScorecard();
  // Twenty-three of the squad, the five named ones, and two lines left empty.
  QStringList typed;
  for (int n = 1; n <= 23; ++n) typed << QStringLiteral("player%1").arg(n, 2, 10, QLatin1Char('0'));
  typed << "ad"
        << "ast"
        << "o b"
        << "ow"
        << "mul"
        << ""
        << "";
  for (int line = 0; line < 30; ++line) {
    if (!typed[line].isEmpty()) {
      keys(typed[line]);
      key(Qt::Key_Tab);  // the role
      key(Qt::Key_Tab);
      keys(QString::number(line % 3));
    }
    key(Qt::Key_Return);
  }
  for (int line = 0; line < 30; ++line)
    QVERIFY2(child(card, QStringLiteral("Combo4_%1").arg(line))->isVisible(),
             qPrintable(QString::number(line)));
  // Fifteen lines a column; the window stays on the screen, the lines scrolling if they must.
  QVERIFY(child(card, controlName(card_names::kLinePlayer, 15))->mapTo(card, QPoint()).x() >
          child(card, controlName(card_names::kLinePlayer, 14))->mapTo(card, QPoint()).x());
  QVERIFY(card->frameGeometry().height() <= card->screen()->availableGeometry().height());
  // Enter went round from the last line to the first, which is in view again.
  QCOMPARE(focusName(), QString("Combo4_0"));
  auto* scroll = child<QScrollArea>(card, card_names::kLinesArea);
  auto inView = [scroll](const QString& name) {
    QWidget* w = scroll->findChild<QWidget*>(name);
    return scroll->viewport()->rect().contains(w->mapTo(scroll->viewport(), QPoint(1, 1)));
  };
  QVERIFY(inView("Combo4_0"));
  if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
    QVERIFY(saveWindowPicture(card, QDir(QString::fromLocal8Bit(shots)), "Form1-30-lines"));
  // The Up arrow from the first line's box goes round to the last line's, into view.
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  key(Qt::Key_Up);
  QCOMPARE(focusName(), QString("Text3_29"));
  QVERIFY(inView("Text3_29"));

  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(!card || !card->isVisible());
  const ScorecardRecord saved = club.b.db().readRecord<ScorecardRecord>(1);
  QCOMPARE(saved.row(23), (ScorecardRow{club.squad[22], 22 % 3, 0, 0, 0, 0}));
  QCOMPARE(saved.row(28), (ScorecardRow{club.muller, 27 % 3, 0, 0, 0, 0}));
  QCOMPARE(saved.row(30), ScorecardRow{});
}

void ScorecardKeyboardTest::playerListFindsAndOrdersNamesAsPeopleRead() {
  Union club(23);
  PlayerListDialog list(club.context());
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  auto* tree = child<QTreeWidget>(&list, "TreeView1");
  QTreeWidgetItem* wanderers = tree->topLevelItem(0);
  QCOMPARE(wanderers->text(0), QString("Wanderers"));
  const QStringList names = childTexts(wanderers).mid(0, 5);
  // Åström among the A names, Ó Briain among the O names, before Owen.
  QCOMPARE(names, QStringList({"Adams, Bill", QString::fromUtf8("\u00c5str\u00f6m, Lars"),
                               QString::fromUtf8("M\u00fcller, Jan"),
                               QString::fromUtf8("\u00d3 Briain, Se\u00e1n"), "Owen, Tom"}));
  auto* filter = child<QLineEdit>(&list, "filterBox");
  filter->setFocus();
  keys("mull");
  QCOMPARE(tree->topLevelItemCount(), 1);
  QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList({QString::fromUtf8("M\u00fcller, Jan")}));
  // Enter goes on to the list, and Enter on a player edits him.
  key(Qt::Key_Return);
  QCOMPARE(focused(), tree);
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  QString edited;
  ovalbook::testing::whenModalOpens([&](QWidget* editor) {
    if (!editor) return;
    edited = child<QLineEdit>(editor, "Text5")->text();
    QTest::keyClick(editor, Qt::Key_Escape);
  });
  key(Qt::Key_Return);
  QCOMPARE(edited, QString::fromUtf8("M\u00fcller"));

  // Offscreen, no window is made active when the editor closes; a desktop hands it back.
  list.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&list));
  filter->setFocus();
  filter->clear();
  keys("briain");
  QCOMPARE(childTexts(tree->topLevelItem(0)),
           QStringList({QString::fromUtf8("\u00d3 Briain, Se\u00e1n")}));
}

void ScorecardKeyboardTest::playerEditorMovesOnWithEnterAndSavesWithCtrlEnter() {
  Union club(23);
  club.ctx.currentPlayer = 0;
  PlayerEditorDialog editor(club.context());
  editor.show();
  QVERIFY(QTest::qWaitForWindowExposed(&editor));
  QCOMPARE(focusName(), QString("Text6"));  // first name
  keys(QString::fromUtf8("\u00c9amonn"));
  key(Qt::Key_Return);
  QCOMPARE(focusName(), QString("Text5"));  // last name
  keys(QString::fromUtf8("\u00d3 Dubhda"));
  key(Qt::Key_Return);
  QCOMPARE(focusName(), QString("Text4"));  // report name, suggested on leaving the last name
  QCOMPARE(child<QLineEdit>(&editor, "Text4")->text(), QString::fromUtf8("\u00c9 \u00d3 Dubhda"));
  // On through the date of birth, the active box and the rating to the club.
  for (int k = 0; k < 4; ++k) key(Qt::Key_Return);
  QCOMPARE(focusName(), QString("Combo1"));
  keys("w");
  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(club.platform.messages.empty());
  QVERIFY(editor.saved());
  const PlayerRecord saved = club.b.db().readRecord<PlayerRecord>(club.ctx.currentPlayer);
  QCOMPARE(saved.lastName().substr(0, 8), stored("\u00d3 Dubhda"));
  QCOMPARE(saved.club(), club.wanderers);

  // Escape is Cancel, with its question when something was typed.
  club.ctx.currentPlayer = 0;
  PlayerEditorDialog again(club.context());
  again.show();
  QVERIFY(QTest::qWaitForWindowExposed(&again));
  keys("Ann");
  club.platform.answers = {Answer::Ok};
  key(Qt::Key_Escape);
  QCOMPARE(club.platform.messages.back().text, std::string("Changes will not be saved"));
  QVERIFY(!again.isVisible());
  QVERIFY(!again.saved());
}

void ScorecardKeyboardTest::settingsOfferASquadOfTwentyThree() {
  Union club(22);
  SettingsDialog settings(club.b.db(), club.platform);
  settings.show();
  QVERIFY(QTest::qWaitForWindowExposed(&settings));
  auto* players = child<QComboBox>(&settings, "Combo2_0");
  QCOMPARE(players->count(), 24);
  QCOMPARE(players->itemText(players->count() - 1), QString("30"));
  players->setFocus();
  keys("23");
  QCOMPARE(players->currentText(), QString("23"));
  // Ctrl+Enter presses OK; Enter stays the default button's ("HTML Config").
  key(Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(!settings.isVisible());
  QCOMPARE(club.b.db().header.playersPerTeam(), 23);
}

// The statistics window's lists: typed letters find a name with its accents aside.
void ScorecardKeyboardTest::statisticsListsFindAccentedNames() {
  ComboModel entries;
  for (const char* name : {".all players.", "Adams, Bill", "\u00c5str\u00f6m, Lars",
                           "\u00d3 Briain, Se\u00e1n", "Owen, Tom"}) {
    entries.entries.push_back(stored(name));
    entries.records.push_back(static_cast<int>(entries.entries.size()) - 1);
  }
  QComboBox box;
  auto* model = new ComboEntriesModel(&box);
  box.setModel(model);
  box.setView(new QTreeView);
  model->setEntries(entries);
  box.setCurrentIndex(0);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  box.setFocus();
  keys("o");
  QCOMPARE(box.currentIndex(), 3);  // "Ó Briain"
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  keys("as");
  QCOMPARE(box.currentIndex(), 2);  // "Åström"
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  keys("ow");
  QCOMPARE(box.currentIndex(), 4);
  // Filled again (another club's players), the letters find among the new names only.
  ComboModel others;
  for (const char* name :
       {".all players.", "Xu, Li", "\u00c9vora, Rui", "Young, Al", "Zane, Ian"}) {
    others.entries.push_back(stored(name));
    others.records.push_back(static_cast<int>(others.entries.size()) - 1);
  }
  model->setEntries(others);
  box.setCurrentIndex(0);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  keys("e");
  QCOMPARE(box.currentText(), QString::fromUtf8("\u00c9vora, Rui"));
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  keys("o");
  QCOMPARE(box.currentIndex(), 2);  // no O name any more: the box stays where it was
}

void ScorecardKeyboardTest::matchWindowListsFindAccentedNames() {
  Union club(23);
  club.b.header().setAllowedClub(club.wanderers);  // so the home side has a captain to choose
  QWidget matchList;
  QPointer<MatchFormWindow> form = new MatchFormWindow(&matchList, club.context());
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  auto* captain = child<QComboBox>(form, form_names::kHomeCaptain);
  QVERIFY(captain->isVisible());
  captain->setFocus();
  // Typed into the closed list, as the statistics lists take it: "o" again and again steps
  // through the O names, Ó Briain among them, whichever the list puts first.
  const auto pause = [] { QTest::qWait(QApplication::keyboardInputInterval() + 50); };
  QSet<QString> found;
  for (int press = 0; press < 2; ++press) {
    if (press > 0) pause();
    keys("o");
    found << captain->currentText();
  }
  QCOMPARE(found, QSet<QString>({"Owen, Tom", QString::fromUtf8("\u00d3 Briain, Se\u00e1n")}));
  pause();
  keys("AST");
  QCOMPARE(captain->currentText(), QString::fromUtf8("\u00c5str\u00f6m, Lars"));
  // What the keys chose is the window's choice: OK stores it.
  QTest::mouseClick(child<QPushButton>(form, form_names::kOk), Qt::LeftButton);
  QVERIFY(club.platform.messages.empty());
  QTRY_VERIFY(!form);
  QCOMPARE(club.b.db().readRecord<MatchRecord>(club.ctx.currentMatch).homeCaptain(), club.astrom);
}

QTEST_MAIN(ScorecardKeyboardTest)
#include "scorecard_keyboard_test.moc"
