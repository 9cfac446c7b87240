#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_import.h"
#include "exchange/name_lookup.h"
#include "store/database.h"

namespace ovalbook {

class CellReader;

enum class ReferenceKind { Club, Grade, Ground, Team };

// What a row names of the clubs, grades, grounds and teams, found in the database or among
// those the import creates. A name the database lacks is created for a row that is otherwise
// fine once the user agreed; until then it is listed (toCreate) and the row is in error, with
// the name perhaps meant.
class ReferencePlanner {
 public:
  ReferencePlanner(const Database& db, bool createMissing);

  // The record a name stands for, existing or to be created; 0 when there is none yet.
  int find(ReferenceKind kind, std::string_view utf8Name) const;
  // A name, as stored, that a row needs; for a team, stored club name too. Gives the number,
  // or 0 when it cannot be had (the reason is in the row's errors).
  struct Need {
    ReferenceKind kind;
    std::string utf8Name;
    std::string storedName;
    std::string clubUtf8Name{};  // teams only
    std::string clubStoredName{};
  };
  // Resolves the row's needs together: when the row has no other error and creation is agreed,
  // every missing one is planned; otherwise each missing one becomes an error of the row (and is
  // listed for agreement when the row is otherwise fine).
  std::vector<int> resolve(const std::vector<Need>& needs, CellReader& row);

  // The records of what is created, in the order they are to be written, and the table counts
  // they lead to; what the preview lists.
  const PlannedRecords& records() const { return records_; }
  const std::vector<std::string>& toCreate() const { return toCreate_; }
  std::int32_t countOf(ReferenceKind kind) const;

 private:
  NameLookup& lookupOf(ReferenceKind kind);
  const NameLookup& lookupOf(ReferenceKind kind) const;
  int create(const Need& need, CellReader& row);
  int createNamed(ReferenceKind kind, const std::string& utf8Name, const std::string& storedName,
                  int club, const std::string& clubUtf8Name, CellReader& row);
  void list(const std::string& text);

  bool createMissing_;
  NameLookup clubs_, grades_, grounds_, teams_;
  std::int32_t clubCount_, gradeCount_, groundCount_, teamCount_;
  PlannedRecords records_;
  std::vector<std::string> toCreate_;
};

std::string referenceWord(ReferenceKind kind);  // "club", "grade", "ground", "team"

}  // namespace ovalbook
