#pragma once

#include <QValidator>

#include "store/number_range.h"

class QLineEdit;

namespace ovalbook {

// Keeps a number box to what its record field holds: what would not fit is refused as it is
// typed or pasted.
class NumberValidator : public QValidator {
  Q_OBJECT
 public:
  NumberValidator(const NumberRange& range, QObject* parent);

  State validate(QString& input, int& position) const override;
  const NumberRange& range() const { return range_; }

 private:
  NumberRange range_;
};

// Gives the box a NumberValidator; when something typed or pasted is refused, a tip at the box
// says what it takes, so the refusal is not taken for a dead key.
void limitToNumbers(QLineEdit* box, const NumberRange& range);

}  // namespace ovalbook
