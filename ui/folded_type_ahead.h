#pragma once

#include <QAbstractItemModel>
#include <string>
#include <vector>

namespace ovalbook {

// The item views' type-ahead (QAbstractItemView::keyboardSearch, which a closed combo box uses
// too) asks its model's match() for one entry of the first column starting with the typed
// letters, letter case aside. Whether a match() call is that search.
bool isTypeAheadSearch(const QModelIndex& start, int role, int hits, Qt::MatchFlags flags);

// That search among names written in UTF-8, with accents aside as well ("o" finds
// "Ó Briain"): the row found from `from` on, or -1. Without Qt::MatchWrap the search ends at
// the last name.
int typeAheadRow(const std::vector<std::string>& names, const QVariant& typed, int from,
                 Qt::MatchFlags flags);

}  // namespace ovalbook
