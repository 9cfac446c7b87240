#pragma once

#include <string>
#include <vector>

#include "store/database.h"
#include "store/number_range.h"
#include "store/pick_list.h"
#include "store/records.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// One deduction as the window lists it.
struct DeductionLine {
  int team = 0;  // team record number
  int slot = 0;  // which of the team's two deductions
  std::string teamName;
  std::string gradeName;
  std::string points;  // "2", "1.5"
  std::string reason;  // stored bytes
  bool operator==(const DeductionLine&) const = default;
};

// "Points Deductions": every team's deductions, and the boxes a deduction is added or changed
// through. Choosing a line copies it into the boxes; Add records the boxes as a new deduction,
// Edit writes them over the chosen one (to another team too, where that team has room), Remove
// takes the chosen one away. Each change is one undo step; a refused one writes nothing.
class PointsDeductionsForm {
 public:
  // Points in hundredths, as the team record keeps them in an int16.
  static constexpr NumberRange kPointsRange{0, 327, 2};
  static constexpr int kPointsLength = 6;

  explicit PointsDeductionsForm(Database& db, const TextOrder& order = storedTextOrder());

  // By team name, then the team's own order.
  const std::vector<DeductionLine>& lines() const { return lines_; }
  int chosenLine() const { return chosenLine_; }  // -1: none
  void chooseLine(int index);

  // Live teams and grades, by name.
  const PickList& teams() const { return teams_; }
  const PickList& grades() const { return grades_; }
  void chooseTeam(int index);
  void chooseGrade(int index);
  // The boxes as typed: the points, and the reason in the database's encoding.
  std::string points;
  std::string reason;

  // Said while the chosen team holds as many deductions as it can; "" otherwise.
  std::string fullNote() const;
  bool canChange() const { return chosenLine_ >= 0; }  // Edit and Remove

  Result<void> add();
  Result<void> edit();
  Result<void> remove();

 private:
  Result<PointsDeduction> typedDeduction() const;
  void reload(int team, int slot);

  Database& db_;
  const TextOrder& order_;
  std::vector<DeductionLine> lines_;
  int chosenLine_ = -1;
  PickList teams_;
  PickList grades_;
};

// "2", "1.5", "0.25": hundredths as the windows show a number of points.
std::string hundredthsText(int hundredths);

}  // namespace ovalbook
