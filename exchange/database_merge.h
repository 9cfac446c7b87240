#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/record_rollback.h"
#include "store/database.h"
#include "store/result.h"
#include "store/table_kind.h"

namespace ovalbook {

// What becomes of one record of the file merged from.
enum class MergeOutcome {
  New,            // added to the open database
  Matched,        // the same record is there already, and is kept as it is
  MatchedByName,  // a player matched by report name alone: the dates of birth do not agree
};

struct MergeItem {
  TableKind table = TableKind::Clubs;
  int from = 0;  // record number in the file merged from
  int into = 0;  // the record it becomes, or the one it matched, in the open database
  MergeOutcome outcome = MergeOutcome::New;
  std::string what;                      // "club 'Riverside'", as UTF-8
  std::vector<std::string> differences;  // of a matched record: what the other file says
};

// Everything a merge would do, worked out before anything is written: the preview shows it,
// and applying it writes exactly what it holds.
struct MergePlan {
  std::vector<MergeItem> items;
  // Each stops the merge: a name this database cannot store, a text too wide for its field in
  // this database's encoding, a table that would outgrow what the file format holds.
  std::vector<std::string> conflicts;
  // Listed, and merged all the same: other scoring rules, a reference to a freed record.
  std::vector<std::string> warnings;
  int newScorecards = 0;

  bool canApply() const { return conflicts.empty(); }
  int count(TableKind table, MergeOutcome outcome) const;
  // Whether applying it would change anything.
  bool changesNothing() const { return writes.empty(); }

  // The records to write and the counts they leave, worked out against the database as it was
  // (countsBefore): a database changed since is not written.
  std::vector<RecordWrite> writes;
  std::array<std::int32_t, 9> countsBefore{};
  std::array<std::int32_t, 9> countsAfter{};
};

// Works out how `from` merges into `into`, writing nothing. Clubs, grades, grounds and teams are
// found by name (letter case, accents and surrounding blanks ignored); players by report name
// and date of birth, or by report name alone, listed for review; matches by date and teams, a
// match in both files being kept once with its differences listed. Texts are moved between the
// files' encodings.
MergePlan planMerge(const Database& into, const Database& from);

// The preview as lines of text: the counts, then every record new or matched, every
// difference, warning and conflict. fromName names the other file in them.
std::vector<std::string> mergePreviewLines(const MergePlan& plan, const std::string& fromName);

// Writes the plan into the open database as one step that Undo takes back ("Merge NAME"), and
// marks it modified. Refused, with nothing written, when the plan has a conflict or the
// database changed since it was made.
Result<void> applyMerge(Database& into, const MergePlan& plan, const std::string& fromName);

}  // namespace ovalbook
