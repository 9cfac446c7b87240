/*
 * Reads, adds and removes the points deductions held in a team's record. Both changes follow one
 * path: liveTeam reads a copy of the record, the slot is changed in that copy, an undo step is
 * opened, the record is written back and the database is marked modified. Refusals return before
 * the undo step is opened.
 */
#include "store/points_deduction.h"

#include "store/field_text.h"
#include "store/formatting.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

// An index in the result is not a slot number: if slot 0 is unreadable, the deduction in slot 1
// comes first.
std::vector<PointsDeduction> deductionsOf(const TeamRecord& team) {
  std::vector<PointsDeduction> found;
  for (int slot = 0; slot < TeamRecord::kDeductionSlots; ++slot)
    if (std::optional<PointsDeduction> d = team.deduction(slot)) found.push_back(*d);
  return found;
}

double deductedPoints(const TeamRecord& team, int grade) {
  double points = 0;
  // Hundredths become points here: 250 and 100 in the same grade give 3.5.
  for (const PointsDeduction& d : deductionsOf(team))
    if (d.grade == grade) points += d.hundredths / 100.0;
  return points;
}

namespace {

Result<TeamRecord> liveTeam(const Database& db, int team) {
  // Record numbers start at 1, and the range is checked before the record is read.
  if (team < 1 || team > db.recordCount(TableKind::Teams))
    return criticalMessage("There is no team" + numberText(team));
  TeamRecord record = db.readRecord<TeamRecord>(team);
  if (isFreedName(record.name())) return criticalMessage("There is no team" + numberText(team));
  return record;
}

}  // namespace

Result<void> addPointsDeduction(Database& db, int team, const PointsDeduction& deduction) {
  Result<TeamRecord> found = liveTeam(db, team);
  if (!found) return found.failure();
  TeamRecord record = found.value();
  if (deduction.grade < 1 || deduction.grade > db.recordCount(TableKind::Grades))
    return criticalMessage("Choose the grade the points are deducted in");
  // Checked up front because setDeduction would cut a longer reason without a message.
  if (auto tooLong = fieldOverflow(deduction.reason, TeamRecord::kReasonLength, "The reason",
                                   db.header.textEncoding()))
    return *tooLong;
  int slot = 0;
  while (slot < TeamRecord::kDeductionSlots &&
         record.deductionState(slot) != TeamRecord::SlotState::Empty)
    ++slot;
  if (slot == TeamRecord::kDeductionSlots)
    return criticalMessage(trimRight(record.name()) +
                           " already has as many deductions as it can hold - remove one first");
  record.setDeduction(slot, deduction);
  const UndoStep step(db, "Deduct Points " + trimRight(record.name()));
  if (Result<void> written = reportStoreFailure([&] { db.writeRecord(team, record); }); !written)
    return written;
  db.markModified();
  return {};
}

Result<void> removePointsDeduction(Database& db, int team, int slot) {
  Result<TeamRecord> found = liveTeam(db, team);
  if (!found) return found.failure();
  TeamRecord record = found.value();
  // A slot number out of range is no error: nothing is written and success is returned.
  if (slot < 0 || slot >= TeamRecord::kDeductionSlots) return {};
  record.setDeduction(slot, std::nullopt);
  const UndoStep step(db, "Remove Deduction " + trimRight(record.name()));
  if (Result<void> written = reportStoreFailure([&] { db.writeRecord(team, record); }); !written)
    return written;
  db.markModified();
  return {};
}

}  // namespace ovalbook
