#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/text_order.h"

namespace ovalbook {

// A list the user picks from whose entries stand for records: the entries, the record number
// each stands for, the chosen entry and whether the list can be used and seen. The number is
// kept beside the entry rather than read back from its text, which shows it only for the user.
// Every window's drop-down list and list box of records is one of these.
struct PickList {
  std::vector<std::string> entries;
  // records[i] is the record entries[i] stands for (0: none, as for an "all" entry); empty for
  // a list of plain choices.
  std::vector<int> records;
  int chosen = -1;  // -1: nothing chosen
  bool enabled = true;
  bool visible = true;

  bool hasChoice() const { return chosen >= 0 && chosen < static_cast<int>(entries.size()); }
  // "" when nothing is chosen.
  std::string chosenText() const;
  // The record number of the chosen entry; 0 for none.
  int chosenRecordNumber() const;
  // The record number entry i stands for; 0 for none.
  int recordAt(std::size_t i) const { return i < records.size() ? records[i] : 0; }
  // The first entry standing for the record number, or -1.
  int indexOfRecord(int recordNumber) const;
  // What entry i shows when its record number stands apart from it: the entry without the
  // trailing record number and the blanks before it. Entries of no record are left whole.
  std::string shownName(std::size_t i) const;
  // Adds an entry standing for a record at the end.
  void add(std::string entry, int recordNumber);
  // Adds an entry at index (the chosen entry stays chosen) and returns the index.
  int insertAt(std::size_t index, std::string entry, int recordNumber);
  // Adds an entry where the list, sorted in this order, puts it and returns its index.
  int insertSorted(std::string entry, int recordNumber, const TextOrder& order = storedTextOrder());
  // Takes entry i off the list (the chosen entry stays chosen; if it was i, none is).
  void erase(std::size_t i);
  // Sorts the entries the way a sorted list shows them, in this order (the stored text's,
  // letter case aside, unless a window gives its own); entries that sort alike keep their order.
  void sort(const TextOrder& order = storedTextOrder());
  void clear() {
    entries.clear();
    records.clear();
    chosen = -1;
  }
};

}  // namespace ovalbook
