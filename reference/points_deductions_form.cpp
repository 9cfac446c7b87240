/*
 * Shows the points deductions held in the team records as a flat list and writes changes back to
 * those records. A line is known by its team number and slot; the lines are a copy, so reload()
 * rebuilds them after each successful change. Team and grade choices are made in two pick lists
 * filled once, on construction. add() and edit() both take their input through typedDeduction(),
 * which must succeed before anything is written.
 */
#include "reference/points_deductions_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "store/field_text.h"
#include "store/formatting.h"
#include "store/points_deduction.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// The index in the full table gives the record number, so it is taken before freed records are
// left out and before sorting.
template <typename Record>
PickList liveNames(const Database& db, const TextOrder& order) {
  PickList list;
  const std::vector<Record> records = db.readAll<Record>();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!isFreedName(records[i].name()))
      list.add(trimRight(records[i].name()), static_cast<int>(i) + 1);
  list.sort(order);
  return list;
}

// A record missing from the live list, such as a freed grade still named by a deduction, shows as
// "#".
std::string nameOf(const PickList& list, int record) {
  const int i = list.indexOfRecord(record);
  return i < 0 ? "#" : list.entries[static_cast<std::size_t>(i)];
}

}  // namespace

// to_chars writes the shortest text that reads back as the same number, with no locale and no
// trailing zeros: 200 gives "2", 150 gives "1.5", 25 gives "0.25". It adds no terminating null,
// hence the end pointer.
std::string hundredthsText(int hundredths) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100.0).ptr;
  return std::string(buffer, end);
}

PointsDeductionsForm::PointsDeductionsForm(Database& db, const TextOrder& order)
    : db_(db),
      order_(order),
      teams_(liveNames<TeamRecord>(db, order)),
      grades_(liveNames<GradeRecord>(db, order)) {
  // Team 0 matches no record, so the window opens with no line chosen.
  reload(0, 0);
}

// Rebuilds the lines in the order of the team list and chooses the one at the given team and slot,
// if it exists. The boxes are left as they are.
void PointsDeductionsForm::reload(int team, int slot) {
  lines_.clear();
  chosenLine_ = -1;
  for (std::size_t i = 0; i < teams_.entries.size(); ++i) {
    const int number = teams_.recordAt(i);
    const TeamRecord record = db_.readRecord<TeamRecord>(number);
    for (int s = 0; s < TeamRecord::kDeductionSlots; ++s) {
      const std::optional<PointsDeduction> d = record.deduction(s);
      if (!d) continue;
      // Taken before the line is added, when the size is still the index that line will get.
      if (number == team && s == slot) chosenLine_ = static_cast<int>(lines_.size());
      lines_.push_back({number, s, teams_.entries[i], nameOf(grades_, d->grade),
                        hundredthsText(d->hundredths), d->reason});
    }
  }
}

void PointsDeductionsForm::chooseLine(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) {
    chosenLine_ = -1;
    return;
  }
  chosenLine_ = index;
  const DeductionLine& line = lines_[static_cast<std::size_t>(index)];
  // The line holds only the grade's name, so its number is fetched from the record again. If that
  // grade is no longer live, no grade is chosen and typedDeduction() will ask for one.
  const std::optional<PointsDeduction> d =
      db_.readRecord<TeamRecord>(line.team).deduction(line.slot);
  teams_.chosen = teams_.indexOfRecord(line.team);
  grades_.chosen = d ? grades_.indexOfRecord(d->grade) : -1;
  points = line.points;
  reason = line.reason;
}

void PointsDeductionsForm::chooseTeam(int index) {
  teams_.chosen =
      index >= 0 && static_cast<std::size_t>(index) < teams_.entries.size() ? index : -1;
}

void PointsDeductionsForm::chooseGrade(int index) {
  grades_.chosen =
      index >= 0 && static_cast<std::size_t>(index) < grades_.entries.size() ? index : -1;
}

// Only a slot in the Empty state counts as room. edit() uses the same text as its refusal when the
// target team is full.
std::string PointsDeductionsForm::fullNote() const {
  const int team = teams_.chosenRecordNumber();
  if (team == 0) return {};
  const TeamRecord record = db_.readRecord<TeamRecord>(team);
  for (int s = 0; s < TeamRecord::kDeductionSlots; ++s)
    if (record.deductionState(s) == TeamRecord::SlotState::Empty) return {};
  return teams_.chosenText() + " holds two deductions, as many as a team can: remove one to " +
         "add another.";
}

// Checks stop at the first refusal, in the order team, grade, points, reason. The team is not part
// of the result; callers read it from the pick list.
Result<PointsDeduction> PointsDeductionsForm::typedDeduction() const {
  if (!teams_.hasChoice()) return warningMessage("Choose the team the points are deducted from.");
  if (!grades_.hasChoice()) return warningMessage("Choose the grade the points are deducted in.");
  const std::string typed = trim(points);
  if (kPointsRange.check(typed) != NumberRange::Verdict::Fits)
    return warningMessage("The points deducted: " + kPointsRange.refusal() + ".");
  // Rounding is needed because binary fractions fall short: 1.15 * 100 comes out just below 115
  // and a plain cast would give 114. The upper limit of 327 gives 32700, which still fits an
  // int16.
  const int hundredths = static_cast<int>(std::lround(numericValue(typed) * 100));
  // The range starts at 0, so a typed "0" passes it and has to be refused here.
  if (hundredths <= 0) return warningMessage("Enter the points deducted: more than 0.");
  if (std::optional<Message> tooLong = fieldOverflow(trimRight(reason), TeamRecord::kReasonLength,
                                                     "The reason", db_.header.textEncoding()))
    return *tooLong;
  return PointsDeduction{grades_.chosenRecordNumber(), hundredths, trimRight(reason)};
}

Result<void> PointsDeductionsForm::add() {
  Result<PointsDeduction> typed = typedDeduction();
  if (!typed) return typed.failure();
  const int team = teams_.chosenRecordNumber();
  if (Result<void> added = addPointsDeduction(db_, team, typed.value()); !added) return added;
  // The new one went into the team's first empty slot: the last of its deductions listed there
  // that matches what was typed.
  const TeamRecord record = db_.readRecord<TeamRecord>(team);
  int slot = 0;
  for (int s = 0; s < TeamRecord::kDeductionSlots; ++s)
    if (record.deduction(s) == typed.value()) slot = s;
  reload(team, slot);
  return {};
}

Result<void> PointsDeductionsForm::edit() {
  if (!canChange()) return warningMessage("Choose the deduction to change.");
  Result<PointsDeduction> typed = typedDeduction();
  if (!typed) return typed.failure();
  const DeductionLine line = lines_[static_cast<std::size_t>(chosenLine_)];
  const int team = teams_.chosenRecordNumber();
  TeamRecord from = db_.readRecord<TeamRecord>(line.team);
  // Within one team both names stand for the same record, and only from is changed and written;
  // writing two copies of one record would let the second undo the first.
  TeamRecord to = team == line.team ? from : db_.readRecord<TeamRecord>(team);
  int slot = line.slot;
  // Moving to another team needs a free slot there, since the old slot number may be taken in that
  // team's record.
  if (team != line.team) {
    slot = 0;
    while (slot < TeamRecord::kDeductionSlots &&
           to.deductionState(slot) != TeamRecord::SlotState::Empty)
      ++slot;
    if (slot == TeamRecord::kDeductionSlots) return warningMessage(fullNote());
  }
  // Opened only after the last refusal, so a refused edit starts no step. When the team changes,
  // both writes fall within this one step.
  const UndoStep step(db_, "Edit Deduction " + trimRight(to.name()));
  Result<void> written = reportStoreFailure([&] {
    if (team == line.team) {
      from.setDeduction(slot, typed.value());
      db_.writeRecord(team, from);
    } else {
      from.setDeduction(line.slot, std::nullopt);
      to.setDeduction(slot, typed.value());
      db_.writeRecord(line.team, from);
      db_.writeRecord(team, to);
    }
  });
  // After a failed write the list and the chosen line stay as they were.
  if (!written) return written;
  db_.markModified();
  reload(team, slot);
  return {};
}

Result<void> PointsDeductionsForm::remove() {
  if (!canChange()) return warningMessage("Choose the deduction to remove.");
  const DeductionLine line = lines_[static_cast<std::size_t>(chosenLine_)];
  if (Result<void> removed = removePointsDeduction(db_, line.team, line.slot); !removed)
    return removed;
  // Remembered first because reload() clears the choice. The line that moves up into the gap is
  // chosen next: removing index 2 of three lines gives min(2, 1) = 1. With no lines left the index
  // is -1, which chooses none.
  const int next = chosenLine_;
  reload(0, 0);
  chooseLine(std::min(next, static_cast<int>(lines_.size()) - 1));
  return {};
}

}  // namespace ovalbook
