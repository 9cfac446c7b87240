#pragma once

#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/records.h"
#include "store/result.h"

namespace ovalbook {

// The deductions a team holds, slot order; slots empty or written by another program left out.
std::vector<PointsDeduction> deductionsOf(const TeamRecord& team);

// The competition points taken from a team in a grade: its deductions there added up.
double deductedPoints(const TeamRecord& team, int grade);

// Records a deduction of team `team` in the first empty slot, as one undo step. Refused with a
// message when the team has no empty slot (two deductions, or slots another program wrote,
// which are left as they are), for a grade that is not a record, or a reason that does not fit.
Result<void> addPointsDeduction(Database& db, int team, const PointsDeduction& deduction);

// Removes the deduction in a slot (0 or 1) of team `team`, as one undo step.
Result<void> removePointsDeduction(Database& db, int team, int slot);

}  // namespace ovalbook
