/*
 * Checks each dictionary entry of one kind against the live records by name and blanks the kind
 * code of those whose target can't be found, which leaves the entry in place so the others keep
 * their positions.
 */
#include "reference/name_dictionary.h"

#include "reference/lookups.h"
#include "store/records.h"

namespace ovalbook {

namespace {

const char* kindCode(DictionaryKind kind) {
  switch (kind) {
    case DictionaryKind::Teams:
      return "Tea";
    case DictionaryKind::Players:
      return "Pla";
    case DictionaryKind::Grades:
      return "Gra";
    case DictionaryKind::Grounds:
      return "Gro";
    case DictionaryKind::Clubs:
      return "Clu";
  }
  return "";
}

// The finders give 0 for a blank name or "#" too, so entries with such a target count as having
// none.
int findTarget(const Database& db, DictionaryKind kind, const std::string& name) {
  switch (kind) {
    case DictionaryKind::Teams:
      return findTeam(db, name);
    case DictionaryKind::Players:
      return findPlayer(db, name);
    case DictionaryKind::Grades:
      return findGrade(db, name);
    case DictionaryKind::Grounds:
      return findGround(db, name);
    case DictionaryKind::Clubs:
      return findClub(db, name);
  }
  return 0;
}

}  // namespace

// At most one entry is dropped per call: with 5 entries and the fifth free, the count becomes 4
// and i becomes 6, which ends the loop. A last entry retired in this same walk keeps its place,
// because the drop is tested only for entries of another code.
void pruneDictionary(Database& db, DictionaryKind kind) {
  const std::string code = kindCode(kind);
  // The count is compared afresh on every turn: lowering it in the last turn ends the walk.
  for (int i = 1; i <= db.recordCount(TableKind::Dictionary); ++i) {
    DictionaryRecord entry = db.readRecord<DictionaryRecord>(i);
    if (entry.kindCode() == code) {
      if (findTarget(db, kind, entry.targetName()) == 0) {
        entry.setKindCode("   ");
        db.writeRecord(i, entry);
      }
    } else if (i == db.recordCount(TableKind::Dictionary) && entry.isFree()) {
      db.setRecordCount(TableKind::Dictionary, i - 1);
    }
  }
}

}  // namespace ovalbook
