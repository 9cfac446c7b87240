/*
 * Builds the cells of a report row and turns a cell's stored value into the text it shows. The
 * maker functions start from a default cell and fill in its kind, value and place in the line, and
 * spaced adds the blanks around it. shownText later picks a writer by kind and, for reals, by
 * form. Nothing is cut or padded here: width, fit and blanks are only carried along for the text
 * layout.
 */
#include "report/report_cell.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <utility>

#include "store/formatting.h"
#include "store/whole_points.h"

namespace ovalbook {

// The real stays out of the tied fields because == on doubles would make NaN differ from itself.
// Going by bits also makes 0.0 and -0.0 different.
bool ReportCell::operator==(const ReportCell& other) const {
  auto fields = [](const ReportCell& c) {
    return std::tie(c.kind, c.fit, c.form, c.singlePrecision, c.before, c.after, c.width, c.integer,
                    c.text);
  };
  return fields(*this) == fields(other) &&
         std::bit_cast<std::uint64_t>(real) == std::bit_cast<std::uint64_t>(other.real);
}

std::string ReportCell::shownText() const {
  switch (kind) {
    case CellKind::Empty:
      return {};
    case CellKind::Text:
      return text;
    case CellKind::Date:
      return formatLongDate(text);
    case CellKind::Integer: {
      std::string shown = numberText(static_cast<long long>(integer));
      return form == NumberForm::Trimmed ? trimLeft(shown) : shown;
    }
    // Reals leave this switch for the one below. An integer has already returned and heeds only
    // Trimmed; under other forms it is written plain.
    case CellKind::Real:
      break;
  }
  switch (form) {
    case NumberForm::Figure:
      return formatFigure(static_cast<float>(real));
    case NumberForm::WholePoints:
      return wholePointsText(real);
    case NumberForm::OneDecimal: {
      char shown[48];
      std::snprintf(shown, sizeof shown, "%.1f", real);
      return shown;
    }
    case NumberForm::Plain:
    case NumberForm::Trimmed:
      break;
  }
  // Narrowing picks the float overload: 0.1f widened to a double is 0.100000001490116, and its
  // extra digits must not show.
  std::string shown = singlePrecision ? numberText(static_cast<float>(real)) : numberText(real);
  return form == NumberForm::Trimmed ? trimLeft(shown) : shown;
}

ReportCell textCell(std::string_view text, int width, CellFit fit) {
  ReportCell cell;
  cell.kind = CellKind::Text;
  cell.fit = fit;
  cell.width = static_cast<std::int16_t>(width);
  cell.text = std::string(text);
  return cell;
}

ReportCell integerCell(std::int64_t value, int width, CellFit fit, NumberForm form) {
  ReportCell cell;
  cell.kind = CellKind::Integer;
  cell.fit = fit;
  cell.form = form;
  cell.width = static_cast<std::int16_t>(width);
  cell.integer = value;
  return cell;
}

ReportCell floatCell(float value, NumberForm form, int width, CellFit fit) {
  // Widening a float to a double is exact, so shownText gets the same float back.
  ReportCell cell = doubleCell(value, form, width, fit);
  cell.singlePrecision = true;
  return cell;
}

ReportCell doubleCell(double value, NumberForm form, int width, CellFit fit) {
  ReportCell cell;
  cell.kind = CellKind::Real;
  cell.fit = fit;
  cell.form = form;
  cell.width = static_cast<std::int16_t>(width);
  cell.real = value;
  return cell;
}

ReportCell dateCell(std::string_view ddmmyyyy) {
  ReportCell cell;
  cell.kind = CellKind::Date;
  cell.text = std::string(ddmmyyyy);
  return cell;
}

ReportCell emptyCell(int width) {
  ReportCell cell;
  cell.fit = CellFit::Cut;
  cell.width = static_cast<std::int16_t>(width);
  return cell;
}

// Works on a copy and replaces blanks set earlier rather than adding to them. Each count must fit
// a byte, 0 to 255.
ReportCell spaced(ReportCell cell, int before, int after) {
  cell.before = static_cast<std::uint8_t>(before);
  cell.after = static_cast<std::uint8_t>(after);
  return cell;
}

}  // namespace ovalbook
