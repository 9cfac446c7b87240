/*
 * Generates a rugby club database from record numbers alone, so the same part gives the same
 * records on every run. Each table has a function that builds its working file in memory, slot by
 * slot, and hands the bytes over by move. fill() gathers these images with their record counts and
 * passes them to the store in one call. The constructor runs fill() on a temporary Database, then
 * saves that as one file in a new folder. Links between tables are worked out by remainder from
 * the same counts, so counts, images and links must change together.
 */
#include "bench/largest_database.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/database_file.h"
#include "store/header_record.h"
#include "store/records.h"

namespace ovalbook::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The counts that shrink with the part of the largest database asked for.
struct Sizes {
  int players = LargestDatabase::kPlayers;
  int matches = LargestDatabase::kMatches;
  // Derived rather than stored, because match i refers to cards 2i - 1 and 2i.
  int scorecards() const { return 2 * matches; }

  // A part below 1 counts as 1, which rules out division by zero. Both counts stay at least 1
  // because the generators take remainders by sizes.players. Division rounds down: part 4 gives
  // 8191 players and 8191 matches, hence 16382 scorecards.
  static Sizes part(int n) {
    n = std::max(n, 1);
    return {std::max(LargestDatabase::kPlayers / n, 1), std::max(LargestDatabase::kMatches / n, 1)};
  }
};

constexpr std::array<const char*, 12> kLastNames = {"Anderson", "Brown",    "Campbell", "Davies",
                                                    "Evans",    "Fletcher", "Graham",   "Harris",
                                                    "Iles",     "Jenkins",  "Kelly",    "Lewis"};
constexpr std::array<const char*, 8> kFirstNames = {"Adam", "Ben",   "Callum", "Dan",
                                                    "Ed",   "Frank", "George", "Harry"};

std::string twoDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// A table's working file image: count slots, each record at the start of its slot.
class SlotImage {
 public:
  // Slots start as zeros, so whatever a record does not cover stays zero. The count is widened
  // before the multiplication, so the size is not computed in int.
  SlotImage(TableKind table, int count)
      : slot_(tableInfo(table).slotLength),
        bytes_(static_cast<std::size_t>(count) * tableInfo(table).slotLength, 0) {}
  // Record numbers start at 1, so record 1 lands at offset 0 and record 3 at two slot lengths. n
  // must lie within the count given to the constructor, and the record must fit its slot.
  template <typename Record>
  void put(int n, const Record& record) {
    std::memcpy(bytes_.data() + static_cast<std::size_t>(n - 1) * slot_, record.bytes().data(),
                record.bytes().size());
  }
  void putText(int n, const std::string& text) {
    std::memcpy(bytes_.data() + static_cast<std::size_t>(n - 1) * slot_, text.data(), text.size());
  }
  // Moves the bytes out instead of copying them, so it comes last: nothing may be put into the
  // image afterwards.
  Bytes take() { return std::move(bytes_); }

 private:
  int slot_;
  Bytes bytes_;
};

Bytes clubs() {
  SlotImage image(TableKind::Clubs, LargestDatabase::kClubs);
  for (int i = 1; i <= LargestDatabase::kClubs; ++i) {
    ClubRecord club;
    club.setName("Rugby Club " + std::to_string(i));
    club.setAbbreviation("RC" + std::to_string(i));
    club.setClubUrl("http://club" + std::to_string(i) + ".example.org/");
    club.setLogoUrl("http://club" + std::to_string(i) + ".example.org/logo.gif");
    image.put(i, club);
  }
  return image.take();
}

Bytes teams() {
  SlotImage image(TableKind::Teams, LargestDatabase::kTeams);
  for (int i = 1; i <= LargestDatabase::kTeams; ++i) {
    TeamRecord team;
    // Teams 1 to 250 are the A teams of clubs 1 to 250. Team 251 wraps round to club 1 and becomes
    // its B team.
    int club = (i - 1) % LargestDatabase::kClubs + 1;
    team.setName("Rugby Club " + std::to_string(club) +
                 (i > LargestDatabase::kClubs ? " B" : " A"));
    team.setClub(club);
    image.put(i, team);
  }
  return image.take();
}

// Serves tables whose record type has setName and setAbbreviation. With the stem "Grade", record 2
// is "Grade 2", abbreviated "Gra2".
template <typename Record>
Bytes named(TableKind table, int count, const std::string& stem) {
  SlotImage image(table, count);
  for (int i = 1; i <= count; ++i) {
    Record record;
    record.setName(stem + " " + std::to_string(i));
    record.setAbbreviation(stem.substr(0, 3) + std::to_string(i));
    image.put(i, record);
  }
  return image.take();
}

Bytes players(const Sizes& sizes) {
  SlotImage image(TableKind::Players, sizes.players);
  for (int i = 1; i <= sizes.players; ++i) {
    PlayerRecord p;
    // The record number keeps last names distinct although the list repeats every 12 players:
    // player 1 is "Brown1", player 13 "Brown13".
    std::string last = std::string(kLastNames[i % kLastNames.size()]) + std::to_string(i);
    std::string first = kFirstNames[i % kFirstNames.size()];
    p.setReportName(last + " " + first.substr(0, 1));
    // Days run from 1 to 28 only, so the date exists in every month. Player 1 is born on
    // 02/02/1961.
    p.setDateOfBirth(twoDigits(i % 28 + 1) + "/" + twoDigits(i % 12 + 1) + "/" +
                     std::to_string(1960 + i % 40));
    p.setClub((i - 1) % LargestDatabase::kClubs + 1);
    p.setActive(i % 3 != 0);
    p.setHistMatches(i % 50);
    p.setHistTries(i % 20);
    p.setHistConversions(i % 30);
    p.setHistPenalties(i % 25);
    p.setHistAttempts(i % 60);
    p.setHistFieldGoals(i % 4);
    p.setRating(i % 5 + 1);
    p.setPosition(i % 14 - 1);
    p.setLastName(last);
    p.setFirstName(first);
    // Both years use the same remainder, so the last match is always ten years after the first.
    p.setYearFirstMatch(1980 + i % 30);
    p.setYearLastMatch(1990 + i % 30);
    p.setPictureUrl("http://pictures.example.org/" + std::to_string(i) + ".jpg");
    image.put(i, p);
  }
  return image.take();
}

Bytes matches(const Sizes& sizes) {
  SlotImage image(TableKind::Matches, sizes.matches);
  for (int i = 1; i <= sizes.matches; ++i) {
    MatchRecord m;
    int home = (i - 1) % LargestDatabase::kTeams + 1;
    m.setHomeTeam(home);
    // The away team is the next team number, and team 500 meets team 1, so no team plays itself.
    m.setAwayTeam(home % LargestDatabase::kTeams + 1);
    m.setGrade(i % LargestDatabase::kGrades + 1);
    // The month advances every 28 matches and the year every 400, so record order is not date
    // order: match 335 is on 28/12/1950, match 336 on 01/01/1950.
    m.setDatePlayed(twoDigits(i % 28 + 1) + "/" + twoDigits(i / 28 % 12 + 1) + "/" +
                    std::to_string(1950 + i / 400));
    m.setGround(i % LargestDatabase::kGrounds + 1);
    // Gives each match two cards of its own: match 1 has cards 1 and 2, match 32767 has 65533 and
    // 65534. scorecards() must create exactly that many.
    m.setScorecard(MatchRecord::kHomeSlot, 2 * i - 1);
    m.setScorecard(MatchRecord::kAwaySlot, 2 * i);
    m.setResult(i % 4);
    m.setHomeCaptain(i % sizes.players + 1);
    m.setAwayCaptain((i + 17) % sizes.players + 1);
    m.setMatchRound(std::to_string(i % 26 + 1));
    m.setReferee("Referee " + std::to_string(i % 90));
    m.setManOfMatch((i + 3) % sizes.players + 1);
    // Points come from the match number and are not added up from the scorecards.
    m.setHomePoints(i % 50);
    m.setAwayPoints(i * 7 % 45);
    m.setComment("Round " + std::to_string(i % 26 + 1) + " at ground " +
                 std::to_string(i % LargestDatabase::kGrounds + 1));
    image.put(i, m);
  }
  return image.take();
}

Bytes scorecards(const Sizes& sizes) {
  SlotImage image(TableKind::Scorecards, sizes.scorecards());
  for (int i = 1; i <= sizes.scorecards(); ++i) {
    ScorecardRecord card;
    for (int row = 1; row <= 17; ++row) {
      // Players run on from card to card: at full size card 1 holds players 19 to 35 and card 2
      // starts at 36. The remainder wraps within the player count, so each number names an
      // existing record.
      int player = (i * 17 + row) % sizes.players + 1;
      card.setRow(row,
                  ScorecardRow{player, (i + row) % 3, row == 7 ? i % 6 : 0, row == 7 ? i % 3 : 0,
                               row == 6 ? i % 2 : 0, row == 7 ? i % 9 : 0});
    }
    image.put(i, card);
  }
  return image.take();
}

std::string numberField(int n) {
  std::string text = std::to_string(n);
  text.insert(text.begin(), ' ');
  text.resize(5, ' ');
  return text;
}

// These records are written as plain text of 21 characters: two fields of five, then a name padded
// to eleven.
Bytes specialEvents() {
  SlotImage image(TableKind::SpecialEvents, LargestDatabase::kSpecialEvents);
  for (int i = 1; i <= LargestDatabase::kSpecialEvents; ++i)
    image.putText(
        i, numberField(i * 200) + numberField(i * 100) + (i % 2 ? "Hat Trick  " : "Drop Catch "));
  return image.take();
}

Bytes dictionary() {
  SlotImage image(TableKind::Dictionary, LargestDatabase::kDictionaryEntries);
  for (int i = 1; i <= LargestDatabase::kDictionaryEntries; ++i) {
    DictionaryRecord entry;
    entry.setKindCode(i % 2 ? "Pla" : "Tea");
    entry.setAliasName("Alias " + std::to_string(i));
    entry.setTargetName("Name " + std::to_string(i));
    image.put(i, entry);
  }
  return image.take();
}

}  // namespace

void LargestDatabase::fill(Database& db, int part) {
  const Sizes sizes = Sizes::part(part);
  db.header = HeaderRecord::newDatabaseValues(true, kProgramVersion, TextEncoding::Windows1252);
  db.header.setDatabaseTitle("Largest database");
  std::vector<Bytes> images(kTables.size());
  // Stores an image and its record count together. The table's enum value is the index into
  // images, so the order of the calls below does not matter.
  auto set = [&](TableKind table, int count, Bytes image) {
    images[static_cast<std::size_t>(table)] = std::move(image);
    db.setRecordCount(table, count);
  };
  set(TableKind::Players, sizes.players, players(sizes));
  set(TableKind::Scorecards, sizes.scorecards(), scorecards(sizes));
  set(TableKind::Matches, sizes.matches, matches(sizes));
  set(TableKind::Teams, kTeams, teams());
  set(TableKind::Clubs, kClubs, clubs());
  set(TableKind::Grades, kGrades, named<GradeRecord>(TableKind::Grades, kGrades, "Grade"));
  set(TableKind::Grounds, kGrounds, named<GroundRecord>(TableKind::Grounds, kGrounds, "Ground"));
  set(TableKind::SpecialEvents, kSpecialEvents, specialEvents());
  set(TableKind::Dictionary, kDictionaryEntries, dictionary());
  db.store().replaceAll(images);
  db.markModified();
}

LargestDatabase::LargestDatabase(int part) {
  // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
  // Only then is folder_ set, on which scratch() and filePath() depend.
  std::string pattern = (std::filesystem::temp_directory_path() / "ovalbook-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder for the benchmark");
  folder_ = pattern;
  Database db(scratch("build-work"));
  fill(db, part);
  FileOutcome saved = writeDatabaseFile(db, filePath());
  if (!isDone(saved)) throw std::runtime_error(saved.failure().text);
  db.discardAll();
}

LargestDatabase::~LargestDatabase() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace ovalbook::bench
