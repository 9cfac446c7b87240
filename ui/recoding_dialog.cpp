/*
 * Shows what changing the database's encoding between Windows-1252 and UTF-8 would do to its
 * texts, and makes the change when asked. The constructor takes one preview, from which
 * fillTexts() fills the list once. refreshFromModel() runs again at each tick of the shorten box
 * to reword the summary and to allow or bar Convert. convert() asks the preview once more, applies
 * the change to the open database, and closes the dialog only on success.
 */
#include "ui/recoding_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "store/database.h"
#include "ui/busy_cursor.h"
#include "ui/platform.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

// The order must match the header labels set in the constructor; kColumns comes last and so counts
// the columns, 6.
enum Column { kTable, kRecord, kField, kNow, kBecomes, kBytes, kColumns };

// Used for the text before and after alike, so a RecodedText has to carry both in UTF-8 whichever
// way the conversion goes.
QString utf8Text(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

// Lists the characters with blanks between them: U+0141 and U+0151 give "Ł ő". Going through UCS-4
// keeps a character beyond U+FFFF whole, as a surrogate pair.
QString characters(const std::vector<char32_t>& list) {
  QStringList shown;
  for (char32_t c : list) shown.append(QString::fromUcs4(&c, 1));
  return shown.join(QStringLiteral(" "));
}

// These are the same texts that rowOf() gives a note and a colour, so the rows sorted first are
// the coloured ones.
bool troubled(const RecodedText& text) {
  return !text.fits() || !text.storable();
}

QTreeWidgetItem* rowOf(const RecodedText& text) {
  QStringList cells(kColumns);
  cells[kTable] = utf8Text(recodedTableName(text));
  // A text in the database's header belongs to no record, so its cell stays empty instead of
  // showing a meaningless number.
  cells[kRecord] = text.inHeader ? QString() : QString::number(text.record);
  cells[kField] = utf8Text(text.field);
  cells[kNow] = utf8Text(text.before);
  // A text that cannot be converted has no size to come: only what it takes now.
  cells[kBytes] = text.storable()
                      ? RecodingDialog::tr("%1 to %2 of %3")
                            .arg(text.bytesBefore)
                            .arg(text.bytesNeeded)
                            .arg(text.width)
                      : RecodingDialog::tr("%1 of %2").arg(text.bytesBefore).arg(text.width);
  QString note;
  // Tested before the size: a text that cannot be converted has no new form to show or measure.
  if (!text.storable()) {
    cells[kBecomes] = RecodingDialog::tr("cannot hold %1").arg(characters(text.unstorable));
    note = RecodingDialog::tr("Windows-1252 has no %1: change this text first.")
               .arg(characters(text.unstorable));
  } else {
    cells[kBecomes] = utf8Text(text.after);
    // The quoted text is filled in last, because a further arg() would take a "%1" inside it for a
    // place to fill. For a text that does not fit, after is shown as the shortened form.
    if (!text.fits())
      note = RecodingDialog::tr(
                 "No longer fits its field of %1 bytes: it would be shortened to "
                 "\"%2\".")
                 .arg(text.width)
                 .arg(utf8Text(text.after));
  }
  // Made without a parent; the tree takes ownership when fillTexts() adds it.
  auto* item = new QTreeWidgetItem(cells);
  item->setTextAlignment(kRecord, Qt::AlignRight | Qt::AlignVCenter);
  if (!note.isEmpty()) {
    for (int c = 0; c < kColumns; ++c) {
      item->setForeground(c, QBrush(QColor(0xB0, 0x20, 0x20)));
      item->setToolTip(c, note);
    }
  }
  return item;
}

}  // namespace

RecodingDialog::RecodingDialog(Database& db, Platform& platform, QWidget* parent)
    : QDialog(parent), db_(db), platform_(platform) {
  // The target is whichever of the two encodings the database does not use now.
  const TextEncoding to = db.header.textEncoding() == TextEncoding::Utf8 ? TextEncoding::Windows1252
                                                                         : TextEncoding::Utf8;
  {
    BusyCursor busy;
    // Comes before the widgets, since the box, the list and the summary all depend on it.
    preview_ = previewRecoding(db, to);
  }
  setObjectName("frmConvertText");
  setWindowTitle(tr("Convert to %1").arg(encodingName(to)));
  // The preview is not taken again, so the user must not edit texts in other windows while it is
  // shown.
  setModal(true);

  summary_ = new QLabel;
  summary_->setObjectName("lblSummary");
  summary_->setWordWrap(true);
  texts_ = new QTreeWidget;
  texts_->setObjectName("lvwTexts");
  texts_->setRootIsDecorated(false);
  texts_->setUniformRowHeights(true);
  texts_->setHeaderLabels(
      {tr("Table"), tr("Record"), tr("Field"), tr("Now"), tr("Becomes"), tr("Bytes")});
  texts_->setMinimumSize(760, 300);
  shorten_ = new QCheckBox(tr("&Shorten the texts that no longer fit, as shown"));
  shorten_->setObjectName("chkShorten");
  shorten_->setVisible(preview_.tooLongCount() > 0);

  convert_ = new QPushButton(tr("&Convert"));
  convert_->setObjectName("cmdConvert");
  auto* cancel = pushButton("cmdCancel", tr("Cancel"));
  auto* help = pushButton("cmdHelp", tr("Help"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(convert_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(texts_, 1);
  layout->addWidget(shorten_);
  layout->addLayout(buttons);

  connect(shorten_, &QCheckBox::toggled, this, &RecodingDialog::refreshFromModel);
  connect(convert_, &QPushButton::clicked, this, &RecodingDialog::convert);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The platform's key for help presses this button from anywhere in the dialog.
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QPushButton::clicked, this, [this] { platform_.showHelp(kHelpTopic); });
  fillTexts();
  refreshFromModel();
}

// Fills the list from the preview. The pointers in rows lead into preview_.texts, which must not
// change until the rows are made.
void RecodingDialog::fillTexts() {
  // What stops the conversion or changes a name's letters comes first; the rest only grows.
  std::vector<const RecodedText*> rows;
  rows.reserve(preview_.texts.size());
  for (const RecodedText& text : preview_.texts) rows.push_back(&text);
  // Stable, so both groups keep the preview's order: with B and D troubled, A B C D becomes B D A
  // C.
  std::stable_partition(rows.begin(), rows.end(),
                        [](const RecodedText* text) { return troubled(*text); });
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const RecodedText* text : rows) items.append(rowOf(*text));
  texts_->addTopLevelItems(items);
  for (int c = 0; c < kColumns; ++c) texts_->resizeColumnToContents(c);
}

// Words the summary and sets the Convert button from the preview and the shorten box; the list
// itself does not change with the tick.
void RecodingDialog::refreshFromModel() {
  const bool shorten = shorten_->isChecked();
  const int count = static_cast<int>(preview_.texts.size());
  // Each direction has its own trouble. Towards UTF-8 a text can outgrow its field; towards
  // Windows-1252, with one byte to a character, it can only hold letters that have no code there.
  const int troubles =
      preview_.to == TextEncoding::Utf8 ? preview_.tooLongCount() : preview_.unstorableCount();
  QString text;
  if (count == 0) {
    text = tr("Every text reads the same in %1: only the database's encoding changes.")
               .arg(encodingName(preview_.to));
  } else if (preview_.to == TextEncoding::Utf8) {
    text = count == 1 ? tr("1 text takes more bytes in UTF-8, where a letter with an accent "
                           "takes two.")
                      : tr("%1 texts take more bytes in UTF-8, where a letter with an accent "
                           "takes two.")
                            .arg(count);
    // With three texts of which one is too long, the summary says "3 texts take more bytes" and
    // then "1 of them no longer fits its field".
    if (troubles > 0)
      text += QLatin1Char(' ') +
              (troubles == 1
                   ? tr("1 of them no longer fits its field (shown first):")
                   : tr("%1 of them no longer fit their fields (shown first):").arg(troubles)) +
              QLatin1Char(' ') +
              tr("tick the box below to shorten them as shown, or shorten them yourself first.");
  } else {
    text = count == 1 ? tr("1 text changes its bytes in Windows-1252.")
                      : tr("%1 texts change their bytes in Windows-1252.").arg(count);
    if (troubles > 0)
      text += QLatin1Char(' ') +
              (troubles == 1 ? tr("1 of them has letters Windows-1252 cannot hold (shown first),")
                             : tr("%1 of them have letters Windows-1252 cannot hold (shown first),")
                                   .arg(troubles)) +
              QLatin1Char(' ') + tr("so the database stays UTF-8 until they are changed.");
  }
  // convert() puts the same question to the preview, so the button and the command follow one
  // rule.
  const bool allowed = preview_.allowed(shorten);
  if (allowed)
    text += QLatin1Char(' ') + tr("Convert changes the database here; save it to keep the change.");
  summary_->setText(text);
  convert_->setEnabled(allowed);
  convert_->setDefault(allowed);
}

// Applies the conversion. A refusal or a failure is shown and leaves the dialog open with
// converted_ untouched.
void RecodingDialog::convert() {
  const bool shorten = shorten_->isChecked();
  // The button is disabled in this case; the test also covers a call that does not come through
  // it.
  if (!preview_.allowed(shorten)) {
    platform_.showMessage(warningMessage(preview_.refusal(shorten)));
    return;
  }
  Result<void> done = [&] {
    BusyCursor busy;
    return applyRecoding(db_, preview_.to, shorten);
  }();
  if (!done) {
    platform_.showMessage(done.failure());
    return;
  }
  // Set before accept(), so that whoever is told of the closing already finds it true.
  converted_ = true;
  accept();
}

}  // namespace ovalbook
