#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/result.h"

namespace ovalbook {

// What a CSV file brings: one record per row of players or matches, or the lines of
// scorecards (one row a player's figures in one match).
enum class ImportKind { Players, Matches, Scorecards };
// "players", "matches", "scorecards"; nothing for another word.
std::optional<ImportKind> importKindNamed(std::string_view word);
std::string importKindName(ImportKind kind);

// The fields a column can fill.
enum class ImportField {
  LastName,
  FirstName,
  ReportName,
  DateOfBirth,
  Club,
  Position,
  Rating,
  Active,
  HistMatches,
  HistTries,
  HistConversions,
  HistPenalties,
  HistAttempts,
  HistFieldGoals,
  YearFirstMatch,
  YearLastMatch,
  PictureUrl,
  Date,
  Round,
  Grade,
  Ground,
  HomeTeam,
  AwayTeam,
  HomeClub,
  AwayClub,
  HomePoints,
  AwayPoints,
  Result,
  Referee,
  Comment,
  HomeCaptain,
  AwayCaptain,
  ManOfMatch,
  HomeBonus,
  AwayBonus,
  AwayWonToss,
  Side,
  Player,
  Tries,
  Conversions,
  PenaltyGoals,
  DropGoals,
  KickAttempts,
};

struct ImportFieldInfo {
  ImportField field;
  const char* name;                   // as --map names it: "date_of_birth"
  const char* label;                  // in messages: "date of birth"
  std::vector<const char*> synonyms;  // other headings that mean it: "DOB", "Born"
};
// The fields of a kind, in the order the dialog lists them.
const std::vector<ImportFieldInfo>& importFields(ImportKind kind);
const ImportFieldInfo& importFieldInfo(ImportField field);

// Which field each column of the file fills (nothing: the column is not read).
struct ColumnMapping {
  std::vector<std::optional<ImportField>> fields;  // one per column of the header
  // The column that fills a field, or -1.
  int columnOf(ImportField field) const {
    const auto at = static_cast<std::size_t>(field);
    return at < byField_.size() ? byField_[at] : searchColumn(field);
  }
  bool has(ImportField field) const { return columnOf(field) >= 0; }
  // The columns by field, worked out once fields is settled: a million rows ask ten times each.
  void index();

 private:
  int searchColumn(ImportField field) const;
  std::vector<int> byField_;
};

// The columns matched to fields by their headings, letter case, blanks, "_", "-" and "." not
// counting, each heading by a field's name or one of its synonyms; then the explicit mappings
// (a heading and the field name, "" or "-" to leave the column out) override them. Fails on a
// mapping that names no column or no field of the kind, on two columns for one field, and when
// a field the kind cannot do without has no column.
Result<ColumnMapping> mapColumns(ImportKind kind, const std::vector<std::string>& header,
                                 const std::vector<std::pair<std::string, std::string>>& mappings);

// "COLUMN=FIELD" split at its last "=", or nothing when it has none.
std::optional<std::pair<std::string, std::string>> splitMapping(std::string_view text);

}  // namespace ovalbook
