/*
 * Lets the user edit the look of HTML reports on two tabs, with form_ holding the values between
 * the controls and the database. The constructor builds both pages, connects their signals and
 * then calls refreshFromModel to fill the controls. From then on each edit goes into form_ at
 * once, text in the database's encoding, and the notes, colour boxes and preview are read back
 * from it. Only ok() hands form_ to the database; Cancel ends the dialog without that.
 */
#include "ui/html_settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "store/database.h"
#include "store/field_text.h"
#include "ui/control_name.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/html_preview.h"
#include "ui/platform.h"
#include "ui/select_dir_dialog.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

constexpr int kHtmlHelpTopic = 900;

// The colour dialog says which colour it changes, in the words of the box's label and spelled
// as the labels spell it ("Link Colour", "Heading Back Colour"), not the toolkit's own title.
QString colourDialogTitle(HtmlSettingsForm::Colour which) {
  // The test runs on the translated label: one that already ends in " Colour" stays as it is,
  // while "Link" becomes "Link Colour".
  QString title = HtmlSettingsDialog::tr(HtmlSettingsForm::colourLabel(which));
  if (!title.endsWith(QStringLiteral(" Colour"))) title += HtmlSettingsDialog::tr(" Colour");
  return title;
}

// The comment box shows line breaks as the desktop does; the settings keep them as CR LF.
QString shownComment(const std::string& stored, TextEncoding encoding) {
  return decodeText(stored, encoding).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string storedComment(const QString& shown, TextEncoding encoding) {
  // QString::replace changes the string in place, so it works on a copy.
  QString text = shown;
  return encodeText(text.replace('\n', QStringLiteral("\r\n")), encoding);
}

}  // namespace

// form_ is given a pointer to the platform's consent object, so the platform must outlive the
// dialog.
HtmlSettingsDialog::HtmlSettingsDialog(Database& db, Platform& platform, QWidget* parent)
    : QDialog(parent),
      db_(db),
      platform_(platform),
      form_(db.header, &platform.headerFileConsent()) {
  setObjectName("frmHTMLConfig");
  setWindowTitle(tr("HTML Config"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  if (parent) setWindowIcon(parent->window()->windowIcon());

  tabs_ = new QTabWidget;
  tabs_->setObjectName("TabStrip1");
  tabs_->addTab(buildGeneralPage(), tr("HTML General"));
  tabs_->addTab(buildColourPage(), tr("HTML Color"));

  auto* ok = new QPushButton(tr("OK"));
  ok->setObjectName("cmdOK");
  // Ctrl+Enter presses OK from any box; Enter moves on where no button is the default.
  new DialogKeys(this, ok);
  ok->setDefault(true);
  cancel_ = pushButton("cmdCancel", tr("Cancel"));
  auto* help = pushButton("cmdHelp", tr("Help"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel_);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  // The user cannot stretch the dialog; it takes the size its contents ask for, which is why
  // labels with changing text reserve their room beforehand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok, &QPushButton::clicked, this, &HtmlSettingsDialog::ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QPushButton::clicked, this, [this] { platform_.showHelp(kHtmlHelpTopic); });
  // The e-mail check runs when the focus leaves the box for another control of this dialog;
  // going to "Cancel" abandons the dialog, so it is not checked then.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // focusChanged reports focus moves in the whole application. now is null when the application
    // loses the focus, and it lies in another window when a message box takes it; neither counts
    // as leaving the box.
    if (old == authorEmail_ && now && now != cancel_ && now->window() == this) leaveAuthorEmail();
  });
  refreshFromModel();
}

// The pointer to member lets one function tie a box to whichever string field it edits.
// textChanged also fires on setText, so code that fills a box updates form_ as well.
QLineEdit* HtmlSettingsDialog::textBox(const char* name, int maxLength,
                                       std::string HtmlSettingsForm::*field) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  FieldLimit::limitField(box, maxLength, encoding());
  connect(box, &QLineEdit::textChanged, this,
          [this, field](const QString& text) { form_.*field = encodeText(text, encoding()); });
  return box;
}

QWidget* HtmlSettingsDialog::buildGeneralPage() {
  auto* page = new QWidget;
  page->setObjectName("Frame1_0");
  using F = HtmlSettingsForm;
  prefix_ = textBox("Text2", F::kFilePrefixLength, &F::filePrefix);
  prefix_->setFixedWidth(prefix_->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
  font_ = new QComboBox;
  font_->setObjectName("Combo3");
  font_->setEditable(true);
  // A typed font name goes to form_.fontText through currentTextChanged, as a picked one does, but
  // is not added to the list.
  font_->setInsertPolicy(QComboBox::NoInsert);
  FieldLimit::limitField(font_->lineEdit(), F::kFontLength, encoding());
  font_->setMinimumContentsLength(16);
  connect(font_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { form_.fontText = encodeText(text, encoding()); });
  authorName_ = textBox("Text7", F::kUrlLength, &F::authorName);
  authorEmail_ = textBox("Text9", F::kUrlLength, &F::authorEmail);
  homePage_ = textBox("Text10", F::kUrlLength, &F::homePageUrl);
  comment_ = new QPlainTextEdit;
  comment_->setObjectName("Text12");
  comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 4 + 12);
  // The length is checked on the stored text, not on what the box shows. With one byte a letter,
  // 249 letters and one line break make 251 bytes, as the break is stored as CR LF, so the text is
  // cut.
  connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
    std::string stored = storedComment(comment_->toPlainText(), encoding());
    if (stored.size() > static_cast<std::size_t>(HtmlSettingsForm::kCommentLength)) {
      // The field holds 250 bytes: what goes beyond is not taken, and no letter is split.
      QSignalBlocker block(comment_);
      // Signals are blocked here, as setPlainText would otherwise start this handler again from
      // inside itself.
      comment_->setPlainText(shownComment(
          cutToField(stored, HtmlSettingsForm::kCommentLength, encoding()), encoding()));
      // setPlainText leaves the cursor at the start, where the next letter typed would go.
      comment_->moveCursor(QTextCursor::End);
      stored = storedComment(comment_->toPlainText(), encoding());
    }
    form_.typeComment(stored);
    // Whether the box is ticked and can be changed is the form's answer, so it is asked again
    // after each edit.
    refreshCommentAsHtml();
  });
  // Beside the comment, as the answer to what a page does with its markup: a comment that came
  // with a database is copied as HTML only once its user ticked this here or said so when asked.
  commentAsHtml_ = new QCheckBox(tr("Copy this comment into pages as HTML"));
  commentAsHtml_->setObjectName("commentAsHtml");
  // clicked, unlike toggled, is not sent by setChecked, so refreshCommentAsHtml can set the tick
  // without recording a choice the user did not make.
  connect(commentAsHtml_, &QCheckBox::clicked, this,
          [this](bool on) { form_.chooseCommentAsHtml(on); });

  auto* size = new QGroupBox(tr("Chart File Size"));
  size->setObjectName("Frame3");
  small_ = new QRadioButton(tr("Small"));
  small_->setObjectName(controlName("Option3", 0));
  large_ = new QRadioButton(tr("Large"));
  large_->setObjectName(controlName("Option3", 1));
  auto* sizeLayout = new QHBoxLayout(size);
  sizeLayout->addWidget(small_);
  sizeLayout->addWidget(large_);
  sizeLayout->addStretch();
  // One connection serves both buttons: they exclude each other within the group box, so choosing
  // Small switches Large off and stores false.
  connect(large_, &QRadioButton::toggled, this, [this](bool on) { form_.largeCharts = on; });

  destination_ = textBox("Text8", F::kUrlLength, &F::destinationDirectory);
  auto* browseFolder = pushButton("cmdBrowseDir", tr("Browse"));
  connect(browseFolder, &QPushButton::clicked, this, &HtmlSettingsDialog::browseDestination);
  headerFile_ = textBox("Text13", F::kHeaderFileLength, &F::headerFile);
  auto* browseHeader = pushButton("cmdBrowseHeader", tr("Browse"));
  connect(browseHeader, &QPushButton::clicked, this, &HtmlSettingsDialog::browseHeaderFile);
  auto* editHeader = pushButton("cmdEditHeader", tr("Edit"));
  connect(editHeader, &QPushButton::clicked, this, &HtmlSettingsDialog::editHeaderFile);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(destination_, 1);
  folderRow->addWidget(browseFolder);
  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(headerFile_, 1);
  headerRow->addWidget(browseHeader);
  headerRow->addWidget(editHeader);

  auto* form = new QFormLayout(page);
  form->addRow(tr("File Prefix (3 char)"), prefix_);
  form->addRow(tr("Font"), font_);
  form->addRow(tr("Author Name"), authorName_);
  form->addRow(tr("Author Email"), authorEmail_);
  form->addRow(tr("Home Page URL"), homePage_);
  form->addRow(new QLabel(tr("Comment and/or Copyright text")));
  form->addRow(comment_);
  form->addRow(commentAsHtml_);
  form->addRow(size);
  form->addRow(tr("Dest. Directory"), folderRow);
  form->addRow(tr("HTML Header File"), headerRow);
  authorName_->setMinimumWidth(authorName_->fontMetrics().horizontalAdvance(QString(44, 'n')));
  return page;
}

// A colour's enum value is its grid row, its index in colourBoxes_ and the number in its object
// names, so the loop relies on the values running from 0 to kColours - 1. The boxes stay blank
// until refreshColours paints them.
QWidget* HtmlSettingsDialog::buildColourPage() {
  auto* page = new QWidget;
  page->setObjectName("Frame1_1");
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(4);
  for (int i = 0; i < HtmlSettingsForm::kColours; ++i) {
    auto which = static_cast<HtmlSettingsForm::Colour>(i);
    auto* label = new QLabel(tr(HtmlSettingsForm::colourLabel(which)));
    auto* box = new QLabel;
    box->setObjectName(controlName("picColour", i));
    box->setFixedSize(44, 20);
    colourBoxes_[i] = box;
    auto* change = pushButton(controlName("cmdChange", i), tr("Change"));
    connect(change, &QPushButton::clicked, this, [this, i] { changeColour(i); });
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
    grid->addWidget(change, i, 2);
  }
  preview_ = new HtmlPreview;
  preview_->setMinimumWidth(290);
  backgroundImage_ =
      textBox("Text20", HtmlSettingsForm::kUrlLength, &HtmlSettingsForm::backgroundImageUrl);
  // textBox has connected its own handler already, and Qt runs slots in the order of connection,
  // so form_ holds the new address when the note is worked out.
  connect(backgroundImage_, &QLineEdit::textChanged, this,
          &HtmlSettingsDialog::refreshBackgroundImageNote);
  // Room for the note is kept, so the dialog does not change size as an address is typed.
  backgroundImageNote_ = new QLabel;
  backgroundImageNote_->setObjectName("backgroundImageNote");
  backgroundImageNote_->setWordWrap(true);
  backgroundImageNote_->setMinimumHeight(backgroundImageNote_->fontMetrics().lineSpacing() * 2);

  // A warning, not a stop: the colours are the user's to keep, and the site reads regardless.
  contrastNote_ = new QLabel;
  contrastNote_->setObjectName("contrastNote");
  contrastNote_->setWordWrap(true);
  contrastNote_->setMinimumHeight(contrastNote_->fontMetrics().lineSpacing() * 3);

  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(new QLabel(tr("Preview")));
  previewColumn->addWidget(preview_, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(grid);
  columns->addSpacing(12);
  columns->addLayout(previewColumn, 1);
  auto* image = new QFormLayout;
  image->addRow(tr("Background Image URL"), backgroundImage_);
  image->addRow(backgroundImageNote_);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(columns);
  layout->addWidget(contrastNote_);
  layout->addLayout(image);
  return page;
}

// Text is decoded for the boxes and encoded for the form with this one setting; a mismatch would
// change letters beyond ASCII on the way through.
TextEncoding HtmlSettingsDialog::encoding() const {
  return db_.header.textEncoding();
}

void HtmlSettingsDialog::refreshFromModel() {
  // font_->clear() would otherwise report an empty text and wipe form_.fontText before it is
  // shown, and filling comment_ would pass for typing. The plain boxes need no blocker: their
  // handlers write the text back to the field it came from.
  QSignalBlocker b1(font_), b2(small_), b3(large_), b4(comment_);
  prefix_->setText(decodeText(form_.filePrefix, encoding()));
  font_->clear();
  for (const std::string& f : form_.fonts()) font_->addItem(decodeText(f, encoding()));
  font_->setCurrentIndex(form_.fontChoice());
  // This follows setCurrentIndex, which puts the listed entry's name in the box; in the other
  // order a font outside the list would be lost.
  font_->setEditText(decodeText(form_.fontText, encoding()));
  authorName_->setText(decodeText(form_.authorName, encoding()));
  authorEmail_->setText(decodeText(form_.authorEmail, encoding()));
  homePage_->setText(decodeText(form_.homePageUrl, encoding()));
  comment_->setPlainText(shownComment(form_.comment, encoding()));
  (form_.largeCharts ? large_ : small_)->setChecked(true);
  destination_->setText(decodeText(form_.destinationDirectory, encoding()));
  headerFile_->setText(decodeText(form_.headerFile, encoding()));
  backgroundImage_->setText(decodeText(form_.backgroundImageUrl, encoding()));
  refreshCommentAsHtml();
  refreshBackgroundImageNote();
  refreshColours();
}

void HtmlSettingsDialog::refreshCommentAsHtml() {
  commentAsHtml_->setChecked(form_.commentAsHtml());
  commentAsHtml_->setEnabled(form_.offersCommentAsHtml());
}

void HtmlSettingsDialog::refreshBackgroundImageNote() {
  std::optional<std::string> note = form_.backgroundImageNote();
  backgroundImageNote_->setText(note ? tr(note->c_str()) : QString());
}

void HtmlSettingsDialog::refreshColours() {
  for (int i = 0; i < HtmlSettingsForm::kColours; ++i) {
    auto which = static_cast<HtmlSettingsForm::Colour>(i);
    colourBoxes_[i]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid #404040;")
            .arg(styleColour(form_.colour(which))));
    // The tooltip spells the colour in capitals: a stored 0x0080FF reads "#FF8000".
    colourBoxes_[i]->setToolTip(styleColour(form_.colour(which)).toUpper());
  }
  preview_->showLines(form_.preview(), form_.previewBackground());
  const std::optional<std::string> note = form_.contrastNote();
  contrastNote_->setText(note ? QString::fromStdString(*note) : QString());
}

void HtmlSettingsDialog::leaveAuthorEmail() {
  // The focus has already moved when this runs, so the warning informs and does not hold the user
  // in the box.
  if (auto warning = form_.leaveAuthorEmail()) platform_.showMessage(*warning);
}

void HtmlSettingsDialog::browseHeaderFile() {
  FileDialogRequest request = form_.headerFileRequest();
  // The form keeps the name in the database's encoding, while the request takes it in the file
  // system's, so it is decoded and encoded again.
  request.initialName =
      QFile::encodeName(decodeText(request.initialName, encoding())).toStdString();
  std::optional<QString> path = platform_.chooseOpenFile(request);
  // A cancelled dialog is passed on as nullopt and the form decides what becomes of the present
  // name; the box then shows the outcome.
  form_.chooseHeaderFile(path ? std::optional<std::string>(encodeText(*path, encoding()))
                              : std::nullopt);
  headerFile_->setText(decodeText(form_.headerFile, encoding()));
}

void HtmlSettingsDialog::editHeaderFile() {
  std::optional<std::string> target = form_.headerFileToEdit();
  if (!target) return;
  QString path = decodeText(*target, encoding());
  if (!QFile::exists(path)) {
    Message create{encodeText(tr("The header file %1 does not exist yet. Create it now?").arg(path),
                              TextEncoding::Utf8),
                   MessageIcon::Question,
                   MessageButtons::YesNo,
                   {}};
    if (platform_.showMessage(create) != Answer::Yes) return;
    QFile file(path);
    // NewOnly makes open fail if the file has appeared since the check above, so an existing file
    // is not emptied. The file object closes at the end of this block, before the editor gets the
    // path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      platform_.showMessage(criticalMessage(encodeText(
          tr("The header file %1 could not be created: %2").arg(path, file.errorString()),
          TextEncoding::Utf8)));
      return;
    }
  }
  if (!platform_.openInTextEditor(path))
    platform_.showMessage(criticalMessage(
        encodeText(tr("No text editor could be started for %1.").arg(path), TextEncoding::Utf8)));
}

void HtmlSettingsDialog::browseDestination() {
  SelectDirDialog dialog(decodeText(form_.destinationDirectory, encoding()), platform_, this);
  dialog.run();
  // A new folder reaches form_ through textChanged. If the dialog was not accepted, the form's own
  // value is written back, which leaves the setting unchanged.
  destination_->setText(dialog.result() == QDialog::Accepted
                            ? dialog.folder()
                            : decodeText(form_.destinationDirectory, encoding()));
}

void HtmlSettingsDialog::changeColour(int which) {
  auto colour = static_cast<HtmlSettingsForm::Colour>(which);
  // The result is a plain colour with no separate value for a cancelled dialog, so whatever comes
  // back goes to the form.
  const std::uint32_t chosen =
      platform_.chooseColour(form_.colour(colour), colourDialogTitle(colour));
  form_.changeColour(colour, chosen);
  refreshColours();
}

void HtmlSettingsDialog::ok() {
  // Rejecting the dialog skips all of this. The two confirm calls are given the platform's consent
  // object and not db_, so they are separate from storing the settings.
  form_.apply(db_);
  form_.confirmHeaderFile(platform_.headerFileConsent());
  form_.confirmComment(platform_.headerFileConsent());
  accept();
}

}  // namespace ovalbook
