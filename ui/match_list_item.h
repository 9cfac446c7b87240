#pragma once

#include <QTreeWidgetItem>

#include "matches/match_list.h"
#include "store/text_encoding.h"

namespace ovalbook {

// One row of the match list. Its columns are kept as stored and read by the database's encoding
// only when the list draws or searches them: a list of tens of thousands of matches is made
// without decoding a text the user never scrolls to. The match's record number is under
// Qt::UserRole of the first column.
class MatchListItem : public QTreeWidgetItem {
 public:
  MatchListItem(const MatchRow& row, TextEncoding encoding);

  int matchNumber() const { return row_.matchNumber; }
  QVariant data(int column, int role) const override;

 private:
  MatchRow row_;
  TextEncoding encoding_;
};

}  // namespace ovalbook
