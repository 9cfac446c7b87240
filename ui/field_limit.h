#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

#include "store/text_encoding.h"

class QLabel;
class QLineEdit;

namespace ovalbook {

// What keeps a text box within its field. A field is counted in bytes: in a Windows-1252
// database a character is a byte, and the box's usual character limit is all it needs. In a
// UTF-8 database a letter may take two to four bytes, so the box refuses a change whose text
// would not fit the field's bytes (nothing is ever cut), and once the field is nearly full a
// small note inside the box's right end says how many bytes are left; the box's tool tip says
// what the field holds.
//
// Every text box of a database's record uses this, through limitField(), so the rule and its
// note look the same in each window.
class FieldLimit : public QValidator {
  Q_OBJECT
 public:
  // The box's limit, made or changed (a window whose database changed encoding calls it again).
  // `fieldBytes` is the stored field's width; `boxCharacters` the box's own character limit
  // where it is narrower than the field (-1: the field's width).
  static FieldLimit* limitField(QLineEdit* box, int fieldBytes, TextEncoding encoding,
                                int boxCharacters = -1);

  State validate(QString& input, int& pos) const override;

  // The bytes the box's text leaves free in its field.
  int roomLeft() const;
  // The note's text ("3 bytes left") while it is shown, else nothing.
  QString noteText() const;

  static constexpr const char* kNoteName = "lblBytesLeft";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FieldLimit(QLineEdit* box);
  void setLimit(int fieldBytes, TextEncoding encoding, int boxCharacters);
  void refreshNote();
  void placeNote();
  void sayRefused(const QString& refused) const;
  bool nearlyFull(int room) const;

  QLineEdit* box_;
  QLabel* note_;
  QPointer<const QValidator> inner_;  // a validator the box had of its own (digits only, ...)
  QString ownToolTip_;
  int fieldBytes_ = 0;
  TextEncoding encoding_ = TextEncoding::Windows1252;
  bool touched_ = false;  // the note, margin and tool tip are the UTF-8 limit's
};

}  // namespace ovalbook
