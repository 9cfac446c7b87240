/*
 * Keeps entries, their record numbers and the index of the chosen entry in step while a list
 * changes. Methods that change the list first bring records to the length of entries, then make
 * the same move in both and correct chosen where positions shift.
 */
#include "store/pick_list.h"

#include <algorithm>
#include <utility>

#include "store/formatting.h"

namespace ovalbook {

std::string PickList::chosenText() const {
  return hasChoice() ? entries[static_cast<std::size_t>(chosen)] : std::string();
}

int PickList::chosenRecordNumber() const {
  return hasChoice() ? recordAt(static_cast<std::size_t>(chosen)) : 0;
}

int PickList::indexOfRecord(int recordNumber) const {
  auto found = std::find(records.begin(), records.end(), recordNumber);
  return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

std::string PickList::shownName(std::size_t i) const {
  if (i >= entries.size()) return {};
  const std::string& entry = entries[i];
  const int number = recordAt(i);
  if (number == 0) return entry;
  const std::string suffix = numberText(number);
  // An entry whose text does not end in its own number is shown whole; "Smith  12" of record 12
  // shows "Smith".
  if (!entry.ends_with(suffix)) return entry;
  return trimRight(std::string_view(entry).substr(0, entry.size() - suffix.size()));
}

void PickList::add(std::string entry, int recordNumber) {
  // A list of plain choices has no record numbers; padding with 0 first puts the new number at its
  // entry's index.
  records.resize(entries.size());
  entries.push_back(std::move(entry));
  records.push_back(recordNumber);
}

int PickList::insertAt(std::size_t index, std::string entry, int recordNumber) {
  records.resize(entries.size());
  index = std::min(index, entries.size());
  const auto at = static_cast<std::ptrdiff_t>(index);
  entries.insert(entries.begin() + at, std::move(entry));
  records.insert(records.begin() + at, recordNumber);
  // A choice at or after the insertion point moves down by one: with 2 chosen, inserting at 2
  // makes it 3. The -1 of no choice is below every index and stays.
  if (chosen >= static_cast<int>(index)) ++chosen;
  return static_cast<int>(index);
}

int PickList::insertSorted(std::string entry, int recordNumber, const TextOrder& order) {
  // The new entry goes after those that sort alike; the list must already be sorted in this same
  // order.
  auto it = std::upper_bound(
      entries.begin(), entries.end(), entry,
      [&](const std::string& a, const std::string& b) { return order.before(a, b); });
  return insertAt(static_cast<std::size_t>(it - entries.begin()), std::move(entry), recordNumber);
}

void PickList::erase(std::size_t i) {
  if (i >= entries.size()) return;
  records.resize(entries.size());
  const auto at = static_cast<std::ptrdiff_t>(i);
  entries.erase(entries.begin() + at);
  records.erase(records.begin() + at);
  if (chosen == static_cast<int>(i))
    chosen = -1;
  else if (chosen > static_cast<int>(i))
    --chosen;
}

void PickList::sort(const TextOrder& order) {
  records.resize(entries.size());
  std::vector<std::size_t> positions(entries.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  // Positions are sorted instead of the strings, so numbers and choice can follow their entries.
  // The views point into entries, so nothing is moved out until the sort is done.
  sortByText(positions, order, [&](std::size_t i) { return std::string_view(entries[i]); });
  std::vector<std::string> sortedEntries;
  std::vector<int> sortedRecords;
  int sortedChosen = -1;
  for (std::size_t i : positions) {
    if (hasChoice() && i == static_cast<std::size_t>(chosen))
      sortedChosen = static_cast<int>(sortedEntries.size());
    sortedEntries.push_back(std::move(entries[i]));
    sortedRecords.push_back(records[i]);
  }
  entries = std::move(sortedEntries);
  records = std::move(sortedRecords);
  chosen = sortedChosen;
}

}  // namespace ovalbook
