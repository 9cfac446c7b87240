/*
 * Builds the two-tab setup dialog and keeps the user's entries in form_, which is loaded from the
 * database when the dialog opens. Widget signals write into form_; refreshFromModel and
 * refreshRules carry its values back to the widgets, with signals blocked where a redraw would
 * count as an edit. Texts pass between QString and the database's bytes through encodeText and
 * decodeText, using the encoding in force. OK writes the form to the database, while the two
 * preference boxes act when clicked. A text conversion changes the database midway, so the form is
 * then loaded again and the pending edits are put back.
 */
#include "ui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "store/database.h"
#include "ui/collated_text_order.h"
#include "ui/competition_names.h"
#include "ui/control_name.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/html_settings_dialog.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/recoding_dialog.h"
#include "ui/text_codec.h"
#include "ui/user_preferences.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

constexpr int kSettingsHelpTopic = 900;

// The width is five digits plus 16 pixels whatever maxLength is, so boxes in a column line up. The
// box has no parent yet; the layout that takes it supplies one.
QLineEdit* numberBox(const QString& name, int maxLength, const NumberRange& range) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  limitToNumbers(box, range);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  return box;
}

// Radio buttons exclude one another when they share a parent, so each pair made with this must end
// up in a group box of its own.
QRadioButton* option(const char* base, int index, const QString& caption) {
  auto* button = new QRadioButton(caption);
  button->setObjectName(controlName(base, index));
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(Database& db, Platform& platform, QWidget* parent)
    : QDialog(parent),
      db_(db),
      platform_(platform),
      form_(loadSettingsForm(db, UserPreferences(platform).showTips(),
                             windowTextOrder(db.header.textEncoding()))) {
  // loadSettingsForm is not given the backup setting, so it is read from the preferences
  // separately; convertText has to carry it over in the same way.
  form_.keepBackup = UserPreferences(platform).keepBackup();
  setObjectName("frmConfig");
  setWindowTitle(tr("Setup"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

  tabs_ = new QTabWidget;
  tabs_->setObjectName("TabStrip1");
  // Both pages must be built before refreshFromModel runs at the end of this constructor, as it
  // writes to widgets on both and these calls create them.
  tabs_->addTab(buildGeneralPage(), tr("General"));
  tabs_->addTab(buildPointsPage(), tr("Points"));

  auto* html = new QPushButton(tr("HTML Config"));
  html->setObjectName("cmdHTMLConfig");
  html->setDefault(true);
  auto* ok = pushButton("cmdOK", tr("OK"));
  auto* cancel = pushButton("cmdCancel", tr("Cancel"));
  auto* help = pushButton("cmdHelp", tr("Help"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(html);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(html, &QPushButton::clicked, this, &SettingsDialog::openHtmlSettings);
  connect(ok, &QPushButton::clicked, this, &SettingsDialog::ok);
  // Enter stays "HTML Config", the default button; Ctrl+Enter presses OK.
  new DialogKeys(this, ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QPushButton::clicked, this, [this] { platform_.showHelp(kSettingsHelpTopic); });
  refreshFromModel();
}

QWidget* SettingsDialog::buildGeneralPage() {
  auto* page = new QWidget;
  page->setObjectName("Frame1_0");

  title_ = new QLineEdit;
  title_->setObjectName("Text1");
  title_->setMinimumWidth(title_->fontMetrics().horizontalAdvance(QString(30, 'n')));
  // textEdited comes from typing and not from setText, so refreshFromModel can fill the box
  // without writing back into the form.
  connect(title_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.title = encodeText(text, encoding()); });

  auto* season = new QGroupBox(tr("Season Format"));
  season->setObjectName("Frame2");
  yyyy_ = option("Option2", 1, tr("yyyy"));
  yyyyYy_ = option("Option2", 0, tr("yyyy/yy"));
  auto* seasonLayout = new QVBoxLayout(season);
  seasonLayout->addWidget(yyyy_);
  seasonLayout->addWidget(yyyyYy_);
  seasonLayout->addStretch();
  // One connection serves the pair: choosing "yyyy" unchecks this button, which arrives here as
  // false.
  connect(yyyyYy_, &QRadioButton::toggled, this,
          [this](bool on) { form_.chooseTwoYearSeasons(on); });

  auto* goals = new QGroupBox(tr("Goals"));
  goals->setObjectName("Frame3");
  separate_ = option("Option1", 0, tr("Separate Conversions and Penalties"));
  combine_ = option("Option1", 1, tr("Combine all as Goals"));
  auto* goalsLayout = new QVBoxLayout(goals);
  goalsLayout->addWidget(separate_);
  goalsLayout->addWidget(combine_);
  goalsLayout->addStretch();
  // The full refresh also redraws what the form works out for the other tab, such as the
  // conversion caption and the penalty goal box. Typed text survives it, as the boxes have already
  // written it to form_.
  connect(separate_, &QRadioButton::toggled, this, [this](bool on) {
    form_.chooseGoals(on);
    refreshFromModel();
  });

  clubs_ = new QComboBox;
  clubs_->setObjectName("Combo1");
  clubs_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  clubs_->setMinimumContentsLength(20);
  connect(clubs_, &QComboBox::currentIndexChanged, this, [this](int i) { form_.chooseClub(i); });

  playersPerTeam_ = new QComboBox;
  playersPerTeam_->setObjectName(controlName("Combo2", 0));
  connect(playersPerTeam_, &QComboBox::currentIndexChanged, this,
          [this](int i) { form_.choosePlayersPerTeam(i); });
  // Gets the page as its parent directly because no layout takes it; otherwise nothing would own
  // it.
  bowlersPerTeam_ = new QComboBox(page);
  bowlersPerTeam_->setObjectName(controlName("Combo2", 1));
  bowlersPerTeam_->hide();  // holds a value the database keeps but nothing uses
  connect(bowlersPerTeam_, &QComboBox::currentIndexChanged, this,
          [this](int i) { form_.chooseBowlersPerTeam(i); });

  showTips_ = new QCheckBox(tr("&Show Tips at Startup"));
  showTips_->setObjectName("chkLoadTipsAtStartup");
  // clicked, unlike toggled, is not sent by setChecked, so refreshFromModel can set this box and
  // keepBackup_ without blocking them or storing the preference again.
  connect(showTips_, &QCheckBox::clicked, this, [this](bool on) {
    form_.showTips = on;
    UserPreferences(platform_).setShowTips(on);  // kept at once, whatever ends the dialog
  });

  keepBackup_ = new QCheckBox(tr("&Keep the previous file as a backup (.bak) when saving"));
  keepBackup_->setObjectName("chkKeepBackup");
  connect(keepBackup_, &QCheckBox::clicked, this, [this](bool on) {
    form_.keepBackup = on;
    UserPreferences(platform_).setKeepBackup(on);  // kept at once, like the tips box
    // The open database has a flag of its own; setting it here keeps it in step with the
    // preference without waiting for OK.
    db_.keepsBackup = on;
  });

  // The database's text encoding, and the way to the other one.
  textEncoding_ = new QLabel;
  textEncoding_->setObjectName("lblTextEncoding");
  convertText_ = pushButton("cmdConvertText", QString());
  connect(convertText_, &QPushButton::clicked, this, &SettingsDialog::convertText);
  auto* encodingRow = new QHBoxLayout;
  encodingRow->addWidget(textEncoding_, 1);
  encodingRow->addWidget(convertText_);

  auto* fields = new QFormLayout;
  fields->addRow(tr("Database Title"), title_);
  auto* frames = new QHBoxLayout;
  frames->addWidget(season);
  frames->addWidget(goals, 1);
  auto* lists = new QFormLayout;
  lists->addRow(tr("Allow Players for "), clubs_);
  lists->addRow(tr("Players per team"), playersPerTeam_);
  lists->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fields);
  layout->addLayout(frames);
  layout->addLayout(lists);
  // At their own width: the page is as wide as the widest tab, and a click beside a caption
  // should not tick it.
  layout->addWidget(showTips_, 0, Qt::AlignLeft);
  layout->addWidget(keepBackup_, 0, Qt::AlignLeft);
  layout->addLayout(encodingRow);
  layout->addStretch();
  return page;
}

QWidget* SettingsDialog::buildPointsPage() {
  auto* page = new QWidget;
  page->setObjectName("Frame1_1");

  auto* points = new QGroupBox(tr("Points"));
  points->setObjectName("Frame4");
  auto* pointsLayout = new QFormLayout(points);
  // The position is the index into form_.scorePoints, and refreshFromModel counts on 1 being the
  // conversion and 2 the penalty goal. There are four names, so kScoreTypes must not be greater
  // than 4; the result names below are tied to kResultTypes in the same way.
  const QString scoreNames[] = {tr("Try"), tr("Conversion"), tr("Penalty Goal"), tr("Drop Goal")};
  for (int k = 0; k < SettingsForm::kScoreTypes; ++k) {
    points_[k] = numberBox(controlName("Text11", k), SettingsForm::kScorePointsLength,
                           SettingsForm::kScorePointsRange);
    pointLabels_[k] = new QLabel(scoreNames[k]);
    pointLabels_[k]->setObjectName(controlName("Label11", k));
    pointLabels_[k]->setBuddy(points_[k]);
    pointsLayout->addRow(pointLabels_[k], points_[k]);
    // k is captured by value, so each box still writes to its own slot after the loop has ended.
    // The text is stored as typed and not turned into a number, so an emptied box gives an empty
    // string.
    connect(points_[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
      form_.scorePoints[k] = encodeText(text, encoding());
    });
  }

  auto* competition = new QGroupBox(tr("Competition Points"));
  competition->setObjectName("Frame5");
  auto* competitionLayout = new QFormLayout(competition);
  const QString resultNames[] = {tr("Win"), tr("Draw"), tr("Defeat"), tr("No Result")};
  for (int k = 0; k < SettingsForm::kResultTypes; ++k) {
    competition_[k] = numberBox(controlName("Text5", k), SettingsForm::kCompetitionPointsLength,
                                SettingsForm::kCompetitionPointsRange);
    auto* label = new QLabel(resultNames[k]);
    label->setObjectName(controlName("Label5", k));
    competitionLayout->addRow(label, competition_[k]);
    connect(competition_[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
      form_.competitionPoints[k] = encodeText(text, encoding());
    });
  }

  auto* frames = new QHBoxLayout;
  frames->addWidget(points, 1);
  frames->addWidget(competition, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(frames);
  layout->addWidget(buildRulesFrame());
  layout->addStretch();
  return page;
}

// Handlers connected here call refreshRules, which touches the bonus widgets and also the ladder
// list that buildLadderOrder makes at the end. None of them may fire before both groups are built.
QGroupBox* SettingsDialog::buildRulesFrame() {
  namespace names = competition_names;
  auto* frame = new QGroupBox(tr("Competition rules"));
  frame->setObjectName(names::kRulesFrame);

  tryBonus_ = new QComboBox;
  tryBonus_->setObjectName(names::kTryBonus);
  // Entry i is TryBonusKind(i).
  tryBonus_->addItems({tr("None"), tr("N or more tries"), tr("N more tries than the opponent")});
  // The connection has to follow addItems. Adding the first entry to an empty combo box selects it
  // and sends currentIndexChanged, which would overwrite form_.tryBonus with entry 0 and call
  // refreshRules while later widgets do not exist yet.
  connect(tryBonus_, &QComboBox::currentIndexChanged, this, [this](int i) {
    form_.tryBonus = static_cast<TryBonusKind>(std::max(i, 0));
    refreshRules();
  });
  tryBonusTries_ = numberBox(names::kTryBonusTries, 2, SettingsForm::kRuleNumberRange);
  connect(tryBonusTries_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.tryBonusTries = encodeText(text, encoding()); });

  losingBonus_ = new QCheckBox(tr("&Losing bonus: within"));
  losingBonus_->setObjectName(names::kLosingBonus);
  connect(losingBonus_, &QCheckBox::toggled, this, [this](bool on) {
    form_.losingBonus = on;
    refreshRules();
  });
  losingBonusMargin_ = numberBox(names::kLosingBonusMargin, 2, SettingsForm::kRuleNumberRange);
  losingBonusMargin_->setAccessibleName(tr("Losing bonus margin in points"));
  connect(losingBonusMargin_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.losingBonusMargin = encodeText(text, encoding()); });

  walkoverLosesBonus_ = new QCheckBox(tr("A side that concedes a &walkover loses a bonus point"));
  walkoverLosesBonus_->setObjectName(names::kWalkoverLosesBonus);
  connect(walkoverLosesBonus_, &QCheckBox::toggled, this,
          [this](bool on) { form_.walkoverConcederLosesOne = on; });

  walkoverWinner_ = numberBox(names::kWalkoverWinner, 3, SettingsForm::kWalkoverWinnerRange);
  walkoverWinner_->setAccessibleName(tr("Walkover score, winner"));
  connect(walkoverWinner_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.walkoverWinnerPoints = encodeText(text, encoding());
  });
  walkoverLoser_ = numberBox(names::kWalkoverLoser, 3, SettingsForm::kWalkoverLoserRange);
  walkoverLoser_->setAccessibleName(tr("Walkover score, loser"));
  connect(walkoverLoser_, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.walkoverLoserPoints = encodeText(text, encoding());
  });

  auto* bonus = new QGridLayout;
  bonus->addWidget(label(tr("&Try bonus"), "lblTryBonus", tryBonus_), 0, 0);
  bonus->addWidget(tryBonus_, 0, 1);
  bonus->addWidget(label(tr("&N"), "lblTryBonusTries", tryBonusTries_), 0, 2, Qt::AlignRight);
  bonus->addWidget(tryBonusTries_, 0, 3);
  auto* margin = new QHBoxLayout;
  margin->addWidget(losingBonusMargin_);
  margin->addWidget(new QLabel(tr("points")));
  margin->addStretch();
  bonus->addWidget(losingBonus_, 1, 0);
  bonus->addLayout(margin, 1, 1, 1, 3);
  bonus->addWidget(walkoverLosesBonus_, 2, 0, 1, 4);
  auto* score = new QHBoxLayout;
  score->addWidget(walkoverWinner_);
  score->addWidget(new QLabel(QStringLiteral("\u2013")));
  score->addWidget(walkoverLoser_);
  score->addWidget(new QLabel(tr("(winner \u2013 loser)")));
  score->addStretch();
  bonus->addWidget(label(tr("Walkover &score"), "lblWalkoverScore", walkoverWinner_), 3, 0);
  bonus->addLayout(score, 3, 1, 1, 3);
  bonus->setRowStretch(4, 1);

  auto* layout = new QHBoxLayout(frame);
  layout->addLayout(bonus);
  layout->addWidget(buildLadderOrder(), 1);
  return frame;
}

// The tie-breakers, first to last, with the criteria still to add beside them.
QWidget* SettingsDialog::buildLadderOrder() {
  namespace names = competition_names;
  auto* box = new QWidget;
  ladderOrder_ = new QListWidget;
  ladderOrder_->setObjectName(names::kLadderOrder);
  const QFontMetrics metrics(ladderOrder_->font());
  ladderOrder_->setMinimumWidth(metrics.horizontalAdvance(QString(20, 'n')));
  // Room for about five rows: with a font 16 pixels high, (16 + 2) * 5 = 90 pixels. A longer list
  // scrolls.
  ladderOrder_->setFixedHeight((metrics.height() + 2) * 5);
  // The chosen row is kept in the form, from which refreshRules decides which buttons to enable.
  // That call clears and refills this very list, and would lead back here without its signal
  // blocker.
  connect(ladderOrder_, &QListWidget::currentRowChanged, this, [this](int row) {
    form_.chooseCriterion(row);
    refreshRules();
  });
  criteriaLeft_ = new QComboBox;
  criteriaLeft_->setObjectName(names::kCriteriaLeft);
  criteriaLeft_->setAccessibleName(tr("Criterion to add"));
  addCriterion_ = pushButton(names::kAddCriterion, tr("&Add"));
  removeCriterion_ = pushButton(names::kRemoveCriterion, tr("Re&move"));
  criterionUp_ = pushButton(names::kCriterionUp, tr("Move &Up"));
  criterionDown_ = pushButton(names::kCriterionDown, tr("Move D&own"));
  connect(addCriterion_, &QPushButton::clicked, this, [this] {
    // The combo box holds names, not criteria, so its index is looked up in criteriaLeft(), which
    // refreshRules filled it from in the same order. With three left, index 2 adds the third; -1
    // from an empty box adds nothing.
    const std::vector<LadderCriterion> left = form_.criteriaLeft();
    const int i = criteriaLeft_->currentIndex();
    if (i >= 0 && static_cast<std::size_t>(i) < left.size())
      form_.addCriterion(left[static_cast<std::size_t>(i)]);
    refreshRules();
  });
  connect(removeCriterion_, &QPushButton::clicked, this, [this] {
    form_.removeCriterion(form_.chosenCriterion());
    refreshRules();
  });
  // The move starts from the form's chosen row, not the widget's, and refreshRules then selects
  // whichever row the form names as chosen.
  connect(criterionUp_, &QPushButton::clicked, this, [this] {
    form_.moveCriterionUp(form_.chosenCriterion());
    refreshRules();
  });
  connect(criterionDown_, &QPushButton::clicked, this, [this] {
    form_.moveCriterionDown(form_.chosenCriterion());
    refreshRules();
  });

  auto* adding = new QHBoxLayout;
  adding->addWidget(criteriaLeft_, 1);
  adding->addWidget(addCriterion_);
  auto* moving = new QVBoxLayout;
  moving->addWidget(criterionUp_);
  moving->addWidget(criterionDown_);
  moving->addWidget(removeCriterion_);
  moving->addStretch();
  auto* listAndButtons = new QHBoxLayout;
  listAndButtons->addWidget(ladderOrder_, 1);
  listAndButtons->addLayout(moving);
  auto* note = new QLabel(tr("With none listed: points, then For \u2212 Against."));
  note->setObjectName("lblLadderOrderNote");
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      label(tr("La&dder tie-breakers, first to last"), "lblLadderOrder", ladderOrder_));
  layout->addLayout(listAndButtons);
  layout->addLayout(adding);
  layout->addWidget(note);
  return box;
}

// Runs after a rule handler has changed the form, and as the last step of refreshFromModel. The
// blockers keep clear, setChecked and the index changes from reaching the handlers, which would
// alter the form during the redraw and start this method again. The number boxes need none,
// because setText does not send textEdited.
void SettingsDialog::refreshRules() {
  QSignalBlocker b1(tryBonus_), b2(losingBonus_), b3(walkoverLosesBonus_), b4(ladderOrder_),
      b5(criteriaLeft_);
  tryBonus_->setCurrentIndex(static_cast<int>(form_.tryBonus));
  tryBonusTries_->setText(decodeText(form_.tryBonusTries, encoding()));
  tryBonusTries_->setEnabled(form_.tryBonusTriesEnabled());
  losingBonus_->setChecked(form_.losingBonus);
  losingBonusMargin_->setText(decodeText(form_.losingBonusMargin, encoding()));
  losingBonusMargin_->setEnabled(form_.losingBonusMarginEnabled());
  walkoverLosesBonus_->setChecked(form_.walkoverConcederLosesOne);
  walkoverWinner_->setText(decodeText(form_.walkoverWinnerPoints, encoding()));
  walkoverLoser_->setText(decodeText(form_.walkoverLoserPoints, encoding()));

  ladderOrder_->clear();
  for (LadderCriterion c : form_.ladderOrder())
    ladderOrder_->addItem(QString::fromStdString(criterionName(c)));
  ladderOrder_->setCurrentRow(form_.chosenCriterion());
  // Read before clear(), which resets it to -1.
  const int kept = criteriaLeft_->currentIndex();
  criteriaLeft_->clear();
  for (LadderCriterion c : form_.criteriaLeft())
    criteriaLeft_->addItem(QString::fromStdString(criterionName(c)));
  // Keeps the old position as far as the new list allows. With kept 3 and three entries left it
  // gives min(3, 2) = 2, with kept -1 it gives 0, and with no entries min(0, -1) = -1, which is no
  // selection.
  criteriaLeft_->setCurrentIndex(std::min(std::max(kept, 0), criteriaLeft_->count() - 1));
  criteriaLeft_->setEnabled(criteriaLeft_->count() > 0);
  addCriterion_->setEnabled(criteriaLeft_->count() > 0);
  removeCriterion_->setEnabled(form_.chosenCriterion() >= 0);
  criterionUp_->setEnabled(form_.canMoveChosenUp());
  criterionDown_->setEnabled(form_.canMoveChosenDown());
}

// Blocking matters most for the combo boxes here: clear() moves the index to -1 and the first
// addItem moves it to 0, and either would replace the choice in the form before setCurrentIndex
// reads it.
void SettingsDialog::refreshFromModel() {
  QSignalBlocker b1(separate_), b2(combine_), b3(yyyy_), b4(yyyyYy_), b5(clubs_),
      b6(playersPerTeam_), b7(bowlersPerTeam_);
  // Set again at each refresh because the limit is given the encoding, which convertText can
  // change.
  FieldLimit::limitField(title_, SettingsForm::kTitleLength, encoding());
  title_->setText(decodeText(form_.title, encoding()));
  (form_.twoYearSeasons ? yyyyYy_ : yyyy_)->setChecked(true);
  (form_.separateGoals() ? separate_ : combine_)->setChecked(true);

  clubs_->clear();
  for (std::size_t i = 0; i < form_.clubs().entries.size(); ++i)
    clubs_->addItem(decodeText(form_.clubs().shownName(i), encoding()));
  clubs_->setCurrentIndex(form_.clubChoice());
  playersPerTeam_->clear();
  for (const std::string& e : form_.playersPerTeamEntries())
    playersPerTeam_->addItem(decodeText(e, encoding()));
  playersPerTeam_->setCurrentIndex(form_.playersPerTeamChoice());
  bowlersPerTeam_->clear();
  for (const std::string& e : form_.bowlersPerTeamEntries())
    bowlersPerTeam_->addItem(decodeText(e, encoding()));
  bowlersPerTeam_->setCurrentIndex(form_.bowlersPerTeamChoice());
  showTips_->setChecked(form_.showTips);
  keepBackup_->setChecked(form_.keepBackup);

  for (int k = 0; k < SettingsForm::kScoreTypes; ++k)
    points_[k]->setText(decodeText(form_.scorePoints[k], encoding()));
  for (int k = 0; k < SettingsForm::kResultTypes; ++k)
    competition_[k]->setText(decodeText(form_.competitionPoints[k], encoding()));
  // Indexes 1 and 2 are the conversion and the penalty goal, in the order of buildPointsPage. The
  // penalty goal's label and box are switched together.
  pointLabels_[1]->setText(decodeText(form_.conversionLabel(), encoding()));
  pointLabels_[2]->setEnabled(form_.penaltyGoalEnabled());
  points_[2]->setEnabled(form_.penaltyGoalEnabled());

  const bool utf8 = encoding() == TextEncoding::Utf8;
  textEncoding_->setText(utf8 ? tr("Names are kept in UTF-8: every alphabet's letters.")
                              : tr("Names are kept in Windows-1252: Western European letters."));
  convertText_->setText(utf8 ? tr("Convert to Windows-1252...") : tr("Convert to UTF-8..."));
  refreshRules();
}

// Other edits wait in form_ until this point, so Cancel drops them, but not the two preference
// boxes or a text conversion already carried out. The form is written before accept() ends the
// dialog, so the caller finds the database up to date.
void SettingsDialog::ok() {
  applySettingsForm(form_, db_);
  accept();
}

// Asked of the database each time and not stored, because convertText can change it while the
// dialog is open and the typing handlers must then use the new one.
TextEncoding SettingsDialog::encoding() const {
  return db_.header.textEncoding();
}

void SettingsDialog::convertText() {
  // Taken as a QString before the conversion. form_.title holds bytes in the old encoding, while
  // encoding() gives the new one afterwards: "é" is the single byte E9 in Windows-1252 but C3 A9
  // in UTF-8, so reading old bytes the new way would spoil it.
  const QString typedTitle = title_->text();
  RecodingDialog dialog(db_, platform_, this);
  dialog.exec();
  if (!dialog.converted()) return;
  // The database's texts were converted; the dialog's own stay as the user left them, the title
  // now in the new encoding, and the club list is read again, its names converted too.
  SettingsForm converted =
      loadSettingsForm(db_, form_.showTips, windowTextOrder(db_.header.textEncoding()));
  converted.keepBackup = form_.keepBackup;
  converted.title = encodeText(typedTitle, encoding());
  converted.chooseTwoYearSeasons(form_.twoYearSeasons);
  converted.chooseGoals(form_.separateGoals());
  // Copied after chooseGoals, so the points as typed have the last word over whatever that call
  // sets. They need no re-encoding, as digits are the same bytes in both encodings.
  converted.scorePoints = form_.scorePoints;
  converted.competitionPoints = form_.competitionPoints;
  converted.takeRulesFrom(form_);
  // The club is carried over by record number, as its place in the list may differ after the
  // reload. If entry 4 was record 17 and that record is now entry 6, then 6 is chosen; if the
  // record is not found, the choice loaded from the database stays.
  const int club = form_.clubChoice() >= 0
                       ? form_.clubs().recordAt(static_cast<std::size_t>(form_.clubChoice()))
                       : -1;
  const int same = converted.clubs().indexOfRecord(club);
  if (same >= 0) converted.chooseClub(same);
  // These two go by position, which relies on the reloaded lists having the same entries in the
  // same order.
  converted.choosePlayersPerTeam(form_.playersPerTeamChoice());
  converted.chooseBowlersPerTeam(form_.bowlersPerTeamChoice());
  // Replaces the content of form_ and not the object, so the handlers, which reach it through
  // this, go on working. The widgets show the old lists until the refresh.
  form_ = std::move(converted);
  refreshFromModel();
}

// Works on db_ and is not handed form_, so settings still waiting for OK are not in the database
// while it is open. Nothing is redrawn here when it closes.
void SettingsDialog::openHtmlSettings() {
  HtmlSettingsDialog dialog(db_, platform_, this);
  dialog.exec();
}

}  // namespace ovalbook
