#pragma once

#include <string>
#include <vector>

#include "exchange/record_rollback.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// Why two player records look like one player.
enum class DuplicateReason {
  SameLastNameAndBirth,   // same last name and date of birth
  SameNameOtherSpelling,  // the same name but for case, blanks, Mc/Mac or accents
  OneWithoutBirth,        // the same name, and one of the two has no date of birth
};

struct DuplicatePair {
  int first = 0;  // record numbers, first < second
  int second = 0;
  DuplicateReason reason = DuplicateReason::SameNameOtherSpelling;
  std::string firstText;  // "J Smith: Smith, John, born 12/03/1990, Riverside", as UTF-8
  std::string secondText;
  std::string why;  // the reason in words
};

// Every pair of live players that may be the same person, in record order. Two players born on
// different days are never listed for their names alone.
std::vector<DuplicatePair> findDuplicatePlayers(const Database& db);

// Everything merging one player record into another would change, worked out beforehand.
struct PlayerMerge {
  int keep = 0;
  int drop = 0;
  std::string stepName;            // "Merge Player J Smyth into J Smith"
  std::vector<std::string> lines;  // the preview, as UTF-8
  int rowsMoved = 0;
  int captaincies = 0;
  int menOfMatch = 0;
  std::vector<RecordWrite> writes;
  std::vector<RecordWrite> original;  // the same records as they were when it was worked out
};

// The merge of drop into keep: every scorecard row, captaincy, man-of-the-match and special
// event of drop becomes keep's, the historical figures are added up, a date of birth or picture
// keep lacks is taken from drop, and drop is freed. Refused when either is not a live player,
// when they are the same, or when a historical figure would outgrow its field.
Result<PlayerMerge> planPlayerMerge(const Database& db, int keep, int drop);

// Writes the merge as one step Undo takes back, and marks the database modified. Refused, with
// nothing written, when a record it was worked out from has changed since.
Result<void> applyPlayerMerge(Database& db, const PlayerMerge& merge);

}  // namespace ovalbook
