/*
 * Matches the columns of a CSV file to the fields of an import, for one of three kinds. A table
 * per kind lists each field with its name, its label for messages and other headings that mean it,
 * and both headings and names are compared through one normalised key. mapColumns first finds a
 * field for each heading, then lets the explicit mappings override those matches, then refuses a
 * result with doubled or absent fields. The lookup by field is built last, and until then columnOf
 * searches the columns one by one.
 */
#include "exchange/csv_columns.h"

#include <algorithm>
#include <cctype>

namespace ovalbook {

namespace {

using F = ImportField;

// A heading as it is compared: lower case, without the blanks and marks people put between
// words in different ways ("Date of Birth", "date_of_birth", "DATE-OF-BIRTH").
std::string headingKey(std::string_view text) {
  std::string key;
  for (char c : text) {
    // "D.O.B." and "dob" both become "dob". A heading made only of these marks becomes an empty
    // key.
    if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '\t') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Headings are compared with names and synonyms, not with labels: "historical matches" is
// recognised only because it is a synonym too. A new field needs an entry in the table of its
// kind, or no heading and no mapping can reach it.
const std::vector<ImportFieldInfo> kPlayerFields = {
    {F::LastName, "last_name", "last name", {"surname", "family name", "lastname"}},
    {F::FirstName,
     "first_name",
     "first name",
     {"given name", "forename", "firstname", "first names"}},
    {F::ReportName, "report_name", "report name", {"report", "display name"}},
    {F::DateOfBirth,
     "date_of_birth",
     "date of birth",
     {"dob", "born", "birth date", "birthday", "d.o.b."}},
    {F::Club, "club", "club", {"club name"}},
    {F::Position, "position", "position", {"pos", "playing position"}},
    {F::Rating, "rating", "rating", {}},
    {F::Active, "active", "active", {"is active"}},
    {F::HistMatches,
     "hist_matches",
     "historical matches",
     {"historical matches", "previous matches"}},
    {F::HistTries, "hist_tries", "historical tries", {"historical tries", "previous tries"}},
    {F::HistConversions,
     "hist_conversions",
     "historical conversions",
     {"historical conversions", "hist goals", "historical goals"}},
    {F::HistPenalties,
     "hist_penalties",
     "historical penalty goals",
     {"historical penalties", "hist penalty goals", "historical penalty goals"}},
    {F::HistAttempts,
     "hist_attempts",
     "historical kick attempts",
     {"historical attempts", "hist kick attempts", "historical kick attempts"}},
    {F::HistFieldGoals,
     "hist_field_goals",
     "historical field goals",
     {"historical field goals", "hist drop goals", "historical drop goals"}},
    {F::YearFirstMatch,
     "year_first_match",
     "year of the first match",
     {"first year", "year of 1st match", "debut year"}},
    {F::YearLastMatch,
     "year_last_match",
     "year of the last match",
     {"last year", "year of last match"}},
    {F::PictureUrl, "picture_url", "picture address", {"picture", "photo", "photo url"}},
};

const std::vector<ImportFieldInfo> kMatchFields = {
    {F::Date, "date", "date", {"date played", "match date", "played on"}},
    {F::Round, "round", "round", {"match round", "rnd"}},
    {F::Grade, "grade", "grade", {"competition", "division"}},
    {F::Ground, "ground", "ground", {"venue", "played at", "field"}},
    {F::HomeTeam, "home_team", "home team", {"home", "home side"}},
    {F::AwayTeam, "away_team", "away team", {"away", "away side", "visitors"}},
    {F::HomeClub, "home_club", "home club", {}},
    {F::AwayClub, "away_club", "away club", {}},
    {F::HomePoints, "home_points", "home points", {"home score", "home pts"}},
    {F::AwayPoints, "away_points", "away points", {"away score", "away pts"}},
    {F::Result, "result", "result", {"match result", "outcome"}},
    {F::Referee, "referee", "referee", {"ref"}},
    {F::Comment, "comment", "comment", {"comments", "notes", "note"}},
    {F::HomeCaptain, "home_captain", "home captain", {}},
    {F::AwayCaptain, "away_captain", "away captain", {}},
    {F::ManOfMatch, "man_of_match", "man of the match", {"man of the match", "mom", "best player"}},
    {F::HomeBonus, "home_bonus", "home bonus points", {"home bonus points"}},
    {F::AwayBonus, "away_bonus", "away bonus points", {"away bonus points"}},
    {F::AwayWonToss, "away_won_toss", "away won the toss", {"away toss"}},
};

// Fields shared with another kind are listed again, since a heading is looked up only in the table
// of its own kind. So "report name" fills Player here but ReportName in kPlayerFields.
const std::vector<ImportFieldInfo> kScorecardFields = {
    {F::Date, "date", "date", {"date played", "match date", "played on"}},
    {F::HomeTeam, "home_team", "home team", {"home", "home side"}},
    {F::AwayTeam, "away_team", "away team", {"away", "away side", "visitors"}},
    {F::Side, "side", "side", {"team"}},
    {F::Player, "player", "player", {"report name", "report_name", "player name"}},
    {F::LastName, "last_name", "last name", {"surname", "family name", "lastname"}},
    {F::FirstName, "first_name", "first name", {"given name", "forename", "firstname"}},
    {F::Tries, "tries", "tries", {"try", "t"}},
    {F::Conversions, "conversions", "conversions", {"goals", "con", "cons", "g"}},
    {F::PenaltyGoals, "penalty_goals", "penalty goals", {"penalties", "pen", "pens", "pg"}},
    {F::DropGoals, "drop_goals", "drop goals", {"field goals", "dg", "fg"}},
    {F::KickAttempts, "kick_attempts", "kick attempts", {"attempts", "att"}},
};

std::vector<ImportField> requiredFields(ImportKind kind) {
  switch (kind) {
    case ImportKind::Players:
      return {F::LastName, F::Club};
    case ImportKind::Matches:
      return {F::Date, F::HomeTeam, F::AwayTeam};
    case ImportKind::Scorecards:
      // Scorecards need a player column as well, but either of two fields will do, so mapColumns
      // checks that itself.
      return {F::Date, F::HomeTeam, F::AwayTeam};
  }
  return {};
}

std::optional<ImportField> fieldOfHeading(ImportKind kind, std::string_view heading) {
  const std::string key = headingKey(heading);
  if (key.empty()) return std::nullopt;
  // The order of the table decides: the first field with a matching name or synonym wins, so two
  // fields of one kind should not share a key.
  for (const ImportFieldInfo& info : importFields(kind)) {
    if (headingKey(info.name) == key) return info.field;
    for (const char* synonym : info.synonyms)
      if (headingKey(synonym) == key) return info.field;
  }
  return std::nullopt;
}

std::string fieldList(ImportKind kind) {
  std::string list;
  for (const ImportFieldInfo& info : importFields(kind))
    list += (list.empty() ? "" : ", ") + std::string(info.name);
  return list;
}

int columnNamed(const std::vector<std::string>& header, std::string_view name) {
  const std::string key = headingKey(name);
  // Of several headings with the same key the leftmost is found, so that is the one a mapping
  // refers to.
  for (std::size_t i = 0; i < header.size(); ++i)
    if (headingKey(header[i]) == key) return static_cast<int>(i);
  return -1;
}

Message mappingFailure(std::string text) {
  return criticalMessage(std::move(text));
}

}  // namespace

std::optional<ImportKind> importKindNamed(std::string_view word) {
  // Exact lower-case words only: "Players" gives nothing, unlike headings, which are compared by
  // key.
  if (word == "players") return ImportKind::Players;
  if (word == "matches") return ImportKind::Matches;
  if (word == "scorecards") return ImportKind::Scorecards;
  return std::nullopt;
}

std::string importKindName(ImportKind kind) {
  switch (kind) {
    case ImportKind::Players:
      return "players";
    case ImportKind::Matches:
      return "matches";
    case ImportKind::Scorecards:
      return "scorecards";
  }
  return {};
}

const std::vector<ImportFieldInfo>& importFields(ImportKind kind) {
  switch (kind) {
    case ImportKind::Players:
      return kPlayerFields;
    case ImportKind::Matches:
      return kMatchFields;
    case ImportKind::Scorecards:
      return kScorecardFields;
  }
  return kPlayerFields;
}

const ImportFieldInfo& importFieldInfo(ImportField field) {
  // A field listed in several tables is answered from the first, so Date comes from kMatchFields
  // for scorecards too. Its name and label therefore have to agree in each table that lists it.
  for (const auto* list : {&kPlayerFields, &kMatchFields, &kScorecardFields})
    for (const ImportFieldInfo& info : *list)
      if (info.field == field) return info;
  // Each ImportField value stands in one of the tables, so this only gives the reference something
  // to refer to.
  return kPlayerFields.front();
}

int ColumnMapping::searchColumn(ImportField field) const {
  // Serves columnOf while byField_ is still empty, as it is during the checks in mapColumns.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == field) return static_cast<int>(i);
  return -1;
}

// Has to run again after any later change to fields, because columnOf relies on byField_ once it
// is filled.
void ColumnMapping::index() {
  byField_.clear();
  // Sized by KickAttempts, the last value of the enum. A field added behind it must take its place
  // here, or the write below would go past the end.
  std::vector<int> columns(static_cast<std::size_t>(ImportField::KickAttempts) + 1, -1);
  // Runs backwards so that the first column wins, as in searchColumn: if columns 1 and 4 fill one
  // field, 4 is stored first and 1 then overwrites it.
  for (std::size_t i = fields.size(); i-- > 0;)
    if (fields[i]) columns[static_cast<std::size_t>(*fields[i])] = static_cast<int>(i);
  byField_ = std::move(columns);
}

Result<ColumnMapping> mapColumns(ImportKind kind, const std::vector<std::string>& header,
                                 const std::vector<std::pair<std::string, std::string>>& mappings) {
  ColumnMapping mapping;
  // One entry per heading, empty for an unknown one, so a position in fields is also the column's
  // number in the file.
  for (const std::string& heading : header) mapping.fields.push_back(fieldOfHeading(kind, heading));
  for (const auto& [column, fieldName] : mappings) {
    const int at = columnNamed(header, column);
    if (at < 0) return mappingFailure("The file has no column named \"" + column + "\".");
    // Stays empty for "-", which leaves the column unread.
    std::optional<ImportField> field;
    if (fieldName != "" && fieldName != "-") {
      // A mapping must give the field's name, not a synonym: "Date-of-Birth" is found, "dob" is
      // not.
      for (const ImportFieldInfo& info : importFields(kind))
        if (headingKey(info.name) == headingKey(fieldName)) field = info.field;
      if (!field)
        return mappingFailure("\"" + fieldName + "\" is no field of " + importKindName(kind) +
                              "; the fields are " + fieldList(kind) + ".");
      // The column named explicitly takes the field from any column matched by its heading.
      for (auto& other : mapping.fields)
        if (other == field) other.reset();
    }
    // Set only after the loop above, which would otherwise clear this column again. When two
    // mappings name the same field, the later one keeps it.
    mapping.fields[static_cast<std::size_t>(at)] = field;
  }
  // Only columns matched by their headings can still collide here, for example "Surname" beside
  // "Last name". Two unread columns are both empty and would compare equal, so the first test
  // leaves them out.
  for (std::size_t i = 0; i < mapping.fields.size(); ++i)
    for (std::size_t j = i + 1; j < mapping.fields.size(); ++j)
      if (mapping.fields[i] && mapping.fields[i] == mapping.fields[j])
        return mappingFailure("The columns \"" + header[i] + "\" and \"" + header[j] +
                              "\" both fill the " + importFieldInfo(*mapping.fields[i]).label +
                              ": leave one of them out.");
  for (ImportField field : requiredFields(kind))
    if (!mapping.has(field))
      return mappingFailure(std::string("The file has no column for the ") +
                            importFieldInfo(field).label + ": say which column holds it (" +
                            importFieldInfo(field).name + ").");
  if (kind == ImportKind::Scorecards && !mapping.has(F::Player) && !mapping.has(F::LastName))
    return mappingFailure(
        "The file has no column for the player: say which column holds the report names "
        "(player) or the last names (last_name).");
  // Comes after the last change to fields; from here on each lookup is a single array read.
  mapping.index();
  return mapping;
}

std::optional<std::pair<std::string, std::string>> splitMapping(std::string_view text) {
  // The last "=" is taken because a heading may contain one itself: "a=b=club" gives "a=b" and
  // "club".
  const std::size_t at = text.rfind('=');
  if (at == std::string_view::npos) return std::nullopt;
  return std::make_pair(std::string(text.substr(0, at)), std::string(text.substr(at + 1)));
}

}  // namespace ovalbook
