/*
 * Plans player records from the rows of a CSV table: a row is read and checked as a whole, and one
 * without errors becomes a new record or a changed copy of the player who has its report name.
 * planPlayers runs one PlayerRows over the table in file order. For a row, plan() reads the cells,
 * looks for a repeated report name, has the club resolved and then hands the values to write().
 * Report names met so far and freed records carry over from row to row, so one object has to serve
 * the whole table.
 */
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "exchange/csv_cell_reader.h"
#include "exchange/csv_import_kinds.h"
#include "exchange/name_lookup.h"
#include "matches/player_editor.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

using F = ImportField;

constexpr std::size_t kMadeReportNameLength = 18;  // what the player editor suggests
constexpr int kReportNameWidth = 30;
constexpr int kNameWidth = 25;
constexpr int kPictureWidth = 50;
constexpr int kClubNameWidth = 40;
constexpr int kFirstBirthYear = 1800;

// The first count characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count) {
  // Here at counts bytes and n characters. A byte that starts no readable character counts as one
  // by itself, so the loop moves on whatever the text holds.
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    const auto c = utf8CharacterAt(text, at);
    at += c ? c->second : 1;
  }
  return std::string(text.substr(0, at));
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes from 0x80 up are where char is signed.
std::string lowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What a new player holds before the file's fields, as the player editor makes one.
PlayerRecord newPlayer() {
  PlayerRecord p;
  for (auto set :
       {&PlayerRecord::setReportName, &PlayerRecord::setDateOfBirth, &PlayerRecord::setLastName,
        &PlayerRecord::setFirstName, &PlayerRecord::setPictureUrl})
    (p.*set)("");
  p.setActive(1);
  // The same value position() gives for an empty cell.
  p.setPosition(-1);
  return p;
}

class PlayerRows {
 public:
  explicit PlayerRows(ImportContext& c)
      : c_(c),
        players_(c.db.readAll<PlayerRecord>()),
        byReportName_(playerReportNames(c.db)),
        positions_(PlayerEditor::positionNames(c.db.header.leagueModeOr(c.options.leagueMode))) {
    // A report name of "#" marks a record as freed. Record numbers count from 1, so players_[0]
    // goes in as number 1.
    for (std::size_t i = 0; i < players_.size(); ++i)
      if (trimRight(players_[i].reportName()) == "#")
        freed_.numbers.push_back(static_cast<int>(i) + 1);
  }

  void plan(const CsvRow& row) {
    // Taken before the row is appended, so it is the new row's own place in the preview.
    const std::size_t index = c_.preview.rows.size();
    ImportRow& out = c_.preview.rows.emplace_back(ImportRow{row.row});
    CellReader r(c_.table, row, c_.mapping, &c_.preview, index);
    if (r.malformed()) return;
    const std::string last = r.text(F::LastName);
    const std::string first = r.text(F::FirstName);
    std::string report = r.text(F::ReportName);
    // Made before the checks below, so a made name passes the same width check, duplicate check
    // and look-up as one from the file.
    if (report.empty()) report = madeReportName(first, last, c_.encoding);
    if (last.empty()) r.error("the last name is empty");
    const std::string clubName = r.text(F::Club);
    if (clubName.empty()) r.error("the club is empty");
    // The errors above do not return: the remaining cells are still read, and out.ok() decides at
    // the end.
    Fields f;
    f.report = r.storedText(report, "report name", kReportNameWidth, c_.encoding);
    f.last = r.stored(F::LastName, kNameWidth, c_.encoding);
    f.first = r.stored(F::FirstName, kNameWidth, c_.encoding);
    f.picture = r.stored(F::PictureUrl, kPictureWidth, c_.encoding);
    const std::optional<std::string> storedClub =
        r.storedText(clubName, "club name", kClubNameWidth, c_.encoding);
    f.birth = dateOfBirth(r);
    f.position = position(r);
    f.rating = r.whole(F::Rating, 0, 5);
    f.active = r.yesNo(F::Active, true);
    for (std::size_t i = 0; i < kCounts.size(); ++i) f.counts[i] = r.count(kCounts[i].field);
    f.penalties = r.whole(F::HistPenalties, 0, std::numeric_limits<std::int32_t>::max());
    // Compared by key, so names differing only in letter case clash. The first row keeps the name:
    // if rows 4, 7 and 9 share one, rows 7 and 9 both point to row 4. A row claims its name even
    // when it has errors of its own.
    const std::string key = NameLookup::keyOf(report);
    if (auto seen = rowsByName_.find(key); seen != rowsByName_.end())
      r.error("the report name " + inQuotes(report) + " is on row " + std::to_string(seen->second) +
              " as well");
    else if (!report.empty())
      rowsByName_.emplace(key, row.row);
    // Comes after every other check, because resolve() creates a missing club only for a row that
    // has no error so far. One need goes in, so club[0] is its number.
    const std::vector<int> club =
        c_.references.resolve({{ReferenceKind::Club, clubName, storedClub.value_or("")}}, r);
    // write() dereferences the optionals, so a reader that returns nothing must also have put an
    // error on the row. The state is tested again afterwards because write() passes out on to
    // planRecord.
    if (out.ok()) write(f, club[0], byReportName_.find(report), out, r);
    if (!out.ok()) out.outcome = RowOutcome::Skipped;
  }

 private:
  struct CountField {
    F field;
    void (PlayerRecord::*set)(int);
  };
  // Fields::counts runs parallel to this table: plan() fills and write() reads entry i by the same
  // index. Penalties stay apart, as they are read as a 64-bit whole number.
  static constexpr std::array<CountField, 7> kCounts{{
      {F::HistMatches, &PlayerRecord::setHistMatches},
      {F::HistTries, &PlayerRecord::setHistTries},
      {F::HistConversions, &PlayerRecord::setHistConversions},
      {F::HistAttempts, &PlayerRecord::setHistAttempts},
      {F::HistFieldGoals, &PlayerRecord::setHistFieldGoals},
      {F::YearFirstMatch, &PlayerRecord::setYearFirstMatch},
      {F::YearLastMatch, &PlayerRecord::setYearLastMatch},
  }};
  // An empty optional means a refused value, not an empty cell: an empty position, for one,
  // arrives as -1.
  struct Fields {
    std::optional<std::string> report, last, first, picture, birth;
    std::optional<int> position;
    std::optional<std::int64_t> rating, penalties;
    std::optional<bool> active;
    std::array<std::optional<int>, kCounts.size()> counts;
  };

  std::optional<std::string> dateOfBirth(CellReader& r) {
    const int year = c_.options.today.year;
    std::optional<std::string> date = r.date(F::DateOfBirth, kFirstBirthYear, year, year, true);
    if (!date || date->empty()) return date;
    // The date comes as day, month, year at offsets 0, 3 and 6. Turned round to year, month, day,
    // it can be compared as text: with today 20240307, the eighth of March gives 20240308 and is
    // refused.
    const std::string ymd = date->substr(6, 4) + date->substr(3, 2) + date->substr(0, 2);
    const CalendarDate t = c_.options.today;
    // Month and day are padded to two digits, since the text comparison holds only between strings
    // of equal layout.
    const std::string today = std::to_string(t.year) + (t.month < 10 ? "0" : "") +
                              std::to_string(t.month) + (t.day < 10 ? "0" : "") +
                              std::to_string(t.day);
    if (ymd > today) {
      r.error(r.label(F::DateOfBirth) + " " + r.text(F::DateOfBirth) + " is after today");
      return std::nullopt;
    }
    return date;
  }

  // Gives the place in positions_ counted from 1, so the second name yields 2; an empty cell
  // yields -1. A name that matches none is an error that lists the known ones.
  std::optional<int> position(CellReader& r) {
    const std::string name = r.text(F::Position);
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < positions_.size(); ++i)
      if (lowerAscii(positions_[i]) == lowerAscii(name)) return static_cast<int>(i) + 1;
    std::string known;
    for (const std::string& p : positions_) known += (known.empty() ? "" : ", ") + p;
    r.error("no position named " + inQuotes(name) + "; the positions are " + known);
    return std::nullopt;
  }

  void write(const Fields& f, int club, int existing, ImportRow& out, CellReader& r) {
    // A matched player starts from a copy of the stored record, so whatever is not set below keeps
    // its value.
    PlayerRecord p = existing > 0 ? players_[static_cast<std::size_t>(existing - 1)] : newPlayer();
    const bool all = existing == 0;
    // A new player takes every field, with the reader's defaults where the file has none, such as
    // active. An existing one takes only those the row has.
    auto given = [&](F field) { return all || r.has(field); };
    // Set without asking given(): the look-up ignores letter case, so a matched player takes over
    // the file's spelling of the name.
    p.setReportName(*f.report);
    p.setClub(club);
    if (given(F::LastName)) p.setLastName(*f.last);
    if (given(F::FirstName)) p.setFirstName(*f.first);
    if (given(F::PictureUrl)) p.setPictureUrl(*f.picture);
    if (given(F::DateOfBirth)) p.setDateOfBirth(*f.birth);
    if (given(F::Position)) p.setPosition(*f.position);
    if (given(F::Rating)) p.setRating(static_cast<int>(*f.rating));
    if (given(F::Active)) p.setActive(*f.active ? 1 : 0);
    if (given(F::HistPenalties)) p.setHistPenalties(*f.penalties);
    for (std::size_t i = 0; i < kCounts.size(); ++i)
      if (given(kCounts[i].field)) (p.*kCounts[i].set)(*f.counts[i]);
    planRecord(c_, out, r, p, existing, players_, freed_, "players");
  }

  ImportContext& c_;
  std::vector<PlayerRecord> players_;
  NameLookup byReportName_;
  // A reference, not a copy: the list must outlive this object.
  const std::vector<std::string>& positions_;
  FreedRecords freed_;
  // Key of a report name to the first row that used it.
  std::unordered_map<std::string, int> rowsByName_;
};

}  // namespace

std::string madeReportName(const std::string& first, const std::string& last,
                           TextEncoding encoding) {
  // First "Tom" and last "Featherstonehaugh" make "T Featherstonehaugh", 19 characters, which the
  // next line cuts to 18. The cut to the field's width follows, as that depends on the encoding.
  const std::string made = first.empty() ? last : firstCharacters(first, 1) + " " + last;
  return cutTypedToField(firstCharacters(made, kMadeReportNameLength), kReportNameWidth, encoding);
}

void planPlayers(ImportContext& context) {
  PlayerRows rows(context);
  // A row makes one record at most: their room is kept, not filled, at once.
  context.records.reserve(TableKind::Players, context.table.rows.size());
  // File order matters: the first row with a report name keeps it, and later rows find the clubs
  // that earlier ones created.
  for (const CsvRow& row : context.table.rows) rows.plan(row);
}

}  // namespace ovalbook
