/*
 * Translates the verdict of a NumberRange into the state a line edit expects, and shows the
 * range's refusal text just below the box when input is turned away.
 */
#include "ui/number_validator.h"

#include <QLineEdit>
#include <QToolTip>

namespace ovalbook {

NumberValidator::NumberValidator(const NumberRange& range, QObject* parent)
    : QValidator(parent), range_(range) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  // Digits, sign and point are plain ASCII: anything else is refused by the check anyway.
  switch (range_.check(input.toStdString())) {
    case NumberRange::Verdict::Fits:
      return Acceptable;
    case NumberRange::Verdict::Unfinished:
      // The text may stand while typing goes on, but the box withholds returnPressed until it is
      // acceptable.
      return Intermediate;
    case NumberRange::Verdict::Refused:
      break;
  }
  return Invalid;
}

void limitToNumbers(QLineEdit* box, const NumberRange& range) {
  // The box is the validator's parent and deletes it.
  box->setValidator(new NumberValidator(range, box));
  const QString refusal = QString::fromStdString(range.refusal());
  QObject::connect(box, &QLineEdit::inputRejected, box, [box, refusal] {
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), refusal, box);
  });
}

}  // namespace ovalbook
