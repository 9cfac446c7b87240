#include "ui/field_limit.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "store/field_text.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

QString bytes(int count) {
  return count == 1 ? FieldLimit::tr("1 byte") : FieldLimit::tr("%1 bytes").arg(count);
}

QString bytesLeft(int room) {
  if (room < 0) return FieldLimit::tr("%1 over").arg(bytes(-room));
  if (room == 0) return FieldLimit::tr("full");
  return FieldLimit::tr("%1 left").arg(bytes(room));
}

}  // namespace

FieldLimit* FieldLimit::limitField(QLineEdit* box, int fieldBytes, TextEncoding encoding,
                                   int boxCharacters) {
  auto* limit = box->findChild<FieldLimit*>(QString(), Qt::FindDirectChildrenOnly);
  if (!limit) limit = new FieldLimit(box);
  limit->setLimit(fieldBytes, encoding, boxCharacters);
  return limit;
}

FieldLimit::FieldLimit(QLineEdit* box) : QValidator(box), box_(box), note_(new QLabel(box)) {
  ownToolTip_ = box->toolTip();
  note_->setObjectName(kNoteName);
  note_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Quiet: smaller than the text and in the colour of a box's placeholder.
  QFont small = note_->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  note_->setFont(small);
  QPalette palette = note_->palette();
  palette.setColor(QPalette::WindowText, box->palette().color(QPalette::PlaceholderText));
  note_->setPalette(palette);
  note_->hide();
  connect(box, &QLineEdit::textChanged, this, &FieldLimit::refreshNote);
  box->installEventFilter(this);
}

void FieldLimit::setLimit(int fieldBytes, TextEncoding encoding, int boxCharacters) {
  fieldBytes_ = fieldBytes;
  encoding_ = encoding;
  // A character takes at least one byte, so the field's width in bytes also bounds its
  // characters: in a Windows-1252 database that is the whole rule, as it always was.
  box_->setMaxLength(boxCharacters > 0 ? boxCharacters : fieldBytes);
  if (encoding == TextEncoding::Utf8) {
    if (box_->validator() != this) {
      inner_ = box_->validator();
      box_->setValidator(this);
    }
  } else if (box_->validator() == this) {
    box_->setValidator(inner_);
  }
  refreshNote();
}

QValidator::State FieldLimit::validate(QString& input, int& pos) const {
  if (encoding_ == TextEncoding::Utf8) {
    const std::string typed = encodeText(input, TextEncoding::Utf8);
    if (!fitsField(typed, fieldBytes_, encoding_)) {
      sayRefused(input);
      return Invalid;
    }
  }
  return inner_ ? inner_->validate(input, pos) : Acceptable;
}

int FieldLimit::roomLeft() const {
  return roomLeftInField(encodeText(box_->text(), encoding_), fieldBytes_, encoding_);
}

QString FieldLimit::noteText() const {
  return note_->isHidden() ? QString() : note_->text();
}

bool FieldLimit::nearlyFull(int room) const {
  // A few bytes ahead of the end, more for a long field, never so early that a short field
  // shows it all the time.
  return room <= std::clamp(fieldBytes_ / 5, 1, 8);
}

void FieldLimit::refreshNote() {
  if (encoding_ != TextEncoding::Utf8) {
    // A Windows-1252 box keeps everything as it was; only what the UTF-8 limit added goes.
    if (!touched_) return;
    note_->hide();
    box_->setTextMargins(0, 0, 0, 0);
    box_->setToolTip(ownToolTip_);
    touched_ = false;
    return;
  }
  touched_ = true;
  const int room = roomLeft();
  const QString holds =
      tr("Holds %1: %2").arg(bytes(fieldBytes_), bytesLeft(room)) +
      tr(". A letter with an accent or from another alphabet takes two bytes or more.");
  box_->setToolTip(ownToolTip_.isEmpty() ? holds : ownToolTip_ + '\n' + holds);
  note_->setText(bytesLeft(room));
  note_->adjustSize();
  // The note sits inside the box's right end, where it does not move the window's layout; a
  // box too narrow to keep room for the text beside it leaves it to the tool tip.
  const bool show =
      !box_->text().isEmpty() && nearlyFull(room) && note_->width() * 2 <= box_->width();
  note_->setVisible(show);
  box_->setTextMargins(0, 0, show ? note_->width() + 2 : 0, 0);
  placeNote();
}

void FieldLimit::placeNote() {
  const int frame = box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box_) + 2;
  note_->move(box_->width() - note_->width() - frame, (box_->height() - note_->height()) / 2);
}

void FieldLimit::sayRefused(const QString& refused) const {
  // Qt also asks the validator about text set by the program; only the user's typing is told.
  if (!box_->hasFocus()) return;
  const int over = -roomLeftInField(encodeText(refused, encoding_), fieldBytes_, encoding_);
  const QString why = tr("No room: the field holds %1, and that would be %2 too many.")
                          .arg(bytes(fieldBytes_), bytes(over));
  // The note says it where it stands, briefly in the colour of a warning; a box too narrow for
  // the note says it in a tip. Done once the key has been handled, which may still change the
  // text.
  QPointer<QLabel> note = note_;
  QLineEdit* box = box_;
  QTimer::singleShot(0, box, [note, box, why] {
    if (!note) return;
    if (note->isHidden()) {
      QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), why, box);
      return;
    }
    note->setStyleSheet(QStringLiteral("color: #b02020;"));
    QTimer::singleShot(1500, note, [note] { note->setStyleSheet(QString()); });
  });
}

bool FieldLimit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::Resize) refreshNote();
  return QValidator::eventFilter(watched, event);
}

}  // namespace ovalbook
