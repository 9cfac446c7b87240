#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/csv_import.h"

namespace ovalbook {

// The words of the preview's rows for the records they make or change ("player J Smith",
// "match 12-Mar-2021 Eastwood v Riverside"), made from the file's cells when a row is shown or
// written out rather than kept for every row. The rows of one match follow one another in most
// files: the words of its match are made once for them.
class RowWords {
 public:
  explicit RowWords(const ImportPreview& preview);

  // Appends row index's words onto text; nothing for a row with a cell too few or too many.
  void append(std::string& text, std::size_t index);

 private:
  void appendMatch(std::string& text, class CellReader& r);

  const ImportPreview& preview_;
  std::string dateCell_, homeName_, awayName_;
  std::string dateWords_, matchWords_;
  bool known_ = false;
};

}  // namespace ovalbook
