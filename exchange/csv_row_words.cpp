/*
 * Makes the words that describe a preview row by reading its cells again from the source table,
 * with the import kind deciding their form. Match and scorecard rows both go through appendMatch,
 * which keeps the last row's cells and words in the object, so a call can change what the next one
 * reuses. Rows may be asked for in any order, because the kept words are used only when the cells
 * are equal.
 */
#include "exchange/csv_row_words.h"

#include "exchange/csv_cell_reader.h"
#include "exchange/csv_import_kinds.h"

namespace ovalbook {

namespace {

using F = ImportField;

}  // namespace

// Only a reference is kept, so the preview must outlive this object.
RowWords::RowWords(const ImportPreview& preview) : preview_(preview) {}

void RowWords::appendMatch(std::string& text, CellReader& r) {
  // The date's words are kept for the rows of one date, the match's for the rows of one match.
  const std::string_view dateCell = r.view(F::Date);
  const std::string_view homeName = r.view(F::HomeTeam);
  const std::string_view awayName = r.view(F::AwayTeam);
  if (known_ && dateCell == dateCell_ && homeName == homeName_ && awayName == awayName_) {
    text += matchWords_;
    return;
  }
  if (!known_ || dateCell != dateCell_) {
    dateCell_ = dateCell;
    // A date that cannot be read is shown as the cell has it.
    const std::optional<std::string> date =
        r.date(F::Date, kFirstMatchYear, kLastMatchYear, preview_.source.latestTwoDigitYear, false);
    dateWords_ = matchDateWords(date.value_or(dateCell_));
  }
  known_ = true;
  homeName_ = homeName;
  awayName_ = awayName;
  matchWords_ = dateWords_;
  matchWords_ += ' ';
  matchWords_ += homeName_;
  matchWords_ += " v ";
  matchWords_ += awayName_;
  text += matchWords_;
}

void RowWords::append(std::string& text, std::size_t index) {
  const ImportSource& source = preview_.source;
  // A preview without its table, or an index past the last row, adds nothing.
  if (!source.table || index >= source.table->rows.size()) return;
  CellReader r(*source.table, source.table->rows[index], source.mapping, nullptr, index);
  if (r.malformed()) return;
  switch (preview_.kind) {
    case ImportKind::Players: {
      text += "player ";
      const std::string_view report = r.view(F::ReportName);
      if (report.empty())
        text += madeReportName(r.text(F::FirstName), r.text(F::LastName), source.storedEncoding);
      else
        text += report;
      break;
    }
    case ImportKind::Matches:
      text += "match ";
      appendMatch(text, r);
      break;
    case ImportKind::Scorecards:
      appendMatch(text, r);
      text += ": ";
      // A Player column that is blank in this row falls back to "Last, First".
      if (r.has(F::Player) && !r.blank(F::Player)) {
        text += r.view(F::Player);
      } else {
        text += r.view(F::LastName);
        text += ", ";
        text += r.view(F::FirstName);
      }
      break;
  }
}

}  // namespace ovalbook
