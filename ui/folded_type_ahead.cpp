/*
 * Spots the views' type-ahead lookup among match() calls and answers it by a folded name search.
 */
#include "ui/folded_type_ahead.h"

#include "store/text_fold.h"

namespace ovalbook {

bool isTypeAheadSearch(const QModelIndex& start, int role, int hits, Qt::MatchFlags flags) {
  return (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith && role == Qt::DisplayRole &&
         hits == 1 && start.column() == 0 && !start.parent().isValid() &&
         !(flags & Qt::MatchCaseSensitive);
}

int typeAheadRow(const std::vector<std::string>& names, const QVariant& typed, int from,
                 Qt::MatchFlags flags) {
  const int found =
      findNameStarting(names, typed.toString().toStdString(), from, TextEncoding::Utf8);
  // A row before from means the search wrapped: with from 5, row 2 counts only under
  // Qt::MatchWrap.
  if (found < 0 || (!(flags & Qt::MatchWrap) && found < from)) return -1;
  return found;
}

}  // namespace ovalbook
