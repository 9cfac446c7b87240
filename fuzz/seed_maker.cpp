// Writes small databases into a folder, as starting points for fuzzing the database reader:
// both rugby codes' new databases, and one database with records in every table laid out in
// several ways (packed as a save writes it, sections out of order with gaps, a section inside
// the gap after the header) and under older version texts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "store/database_file.h"
#include "store/header_record.h"
#include "store/records.h"

namespace {

using namespace ovalbook;
using Bytes = std::vector<std::uint8_t>;

// Each table's records, indexed by TableKind.
using Tables = std::vector<std::vector<Bytes>>;

// Appends, so a record's number is its place in the list counted from 1: the first player added is
// record 1.
template <typename Record>
void add(Tables& tables, const Record& record) {
  tables[static_cast<std::size_t>(Record::kTable)].emplace_back(record.bytes().begin(),
                                                                record.bytes().end());
}

// The text must fill the table's record length, because layOut copies that many bytes from it
// whatever its size.
void addRaw(Tables& tables, TableKind table, const std::string& text) {
  tables[static_cast<std::size_t>(table)].emplace_back(text.begin(), text.end());
}

PlayerRecord player(const std::string& name, int club) {
  PlayerRecord p;
  p.setReportName(name);
  p.setDateOfBirth("12/03/1980");
  p.setClub(club);
  p.setActive(1);
  p.setHistMatches(12);
  p.setHistTries(3);
  p.setHistPenalties(70000);
  p.setRating(3);
  p.setPosition(-1);
  p.setLastName(name);
  p.setFirstName("Sam");
  p.setYearFirstMatch(2001);
  p.setYearLastMatch(2006);
  return p;
}

MatchRecord match(const std::string& date, int homeCard, int awayCard) {
  MatchRecord m;
  m.setHomeTeam(1);
  m.setAwayTeam(2);
  m.setGrade(1);
  m.setDatePlayed(date);
  m.setGround(1);
  m.setScorecard(MatchRecord::kHomeSlot, homeCard);
  m.setScorecard(MatchRecord::kAwaySlot, awayCard);
  m.setResult(1);
  m.setHomeCaptain(1);
  m.setMatchRound("R1");
  m.setReferee("J. Whistle");
  m.setManOfMatch(2);
  m.setHomePoints(24);
  m.setAwayPoints(12);
  m.setComment("wet ground");
  return m;
}

// Builds records that refer to one another by number: the match names scorecards 1 and 2, and each
// team its club. Changing the order or number of additions changes what those numbers mean.
Tables smallTables() {
  Tables t(kTables.size());
  add(t, player("Smith", 1));
  add(t, player("#", 1));
  add(t, player("Jones", 2));
  for (int card = 0; card < 2; ++card) {
    ScorecardRecord s;
    s.setRow(1, ScorecardRow{1, 2, 3, 1, 0, 5});
    s.setRow(2, ScorecardRow{3, 1, 0, 0, 1, 0});
    add(t, s);
  }
  add(t, match("01/04/2006", 1, 2));
  add(t, MatchRecord::freedRecord());
  for (int club = 1; club <= 2; ++club) {
    TeamRecord team;
    team.setName(club == 1 ? "Bears A" : "Hawks A");
    team.setClub(club);
    add(t, team);
    ClubRecord c;
    c.setName(club == 1 ? "Bears" : "Hawks");
    c.setAbbreviation(club == 1 ? "BEA" : "HAW");
    if (club == 1) c.setClubUrl("http://bears.example");
    add(t, c);
  }
  GradeRecord grade;
  grade.setName("First Grade");
  grade.setAbbreviation("1st");
  add(t, grade);
  GroundRecord ground;
  ground.setName("Oval Park");
  add(t, ground);
  addRaw(t, TableKind::SpecialEvents, " 1    1   Hat Trick  ");
  addRaw(t, TableKind::SpecialEvents, std::string(21, ' '));
  DictionaryRecord alias;
  alias.setKindCode("Pla");
  alias.setAliasName("Smithy");
  alias.setTargetName("Smith");
  add(t, alias);
  // Copies the alias and blanks only its kind code, so the names stay in the record.
  DictionaryRecord freed = alias;
  freed.setKindCode("   ");
  add(t, freed);
  return t;
}

// Lays the tables out in the given order; each section starts `gap` bytes after the end of the
// one before, at firstStart at the earliest.
Bytes layOut(HeaderRecord header, const Tables& tables, const std::vector<TableKind>& order,
             std::int64_t firstStart, std::int64_t gap) {
  // Starts as a zeroed header. firstStart must lie beyond kHeaderLength, or the header copied in
  // at the end would overwrite records.
  Bytes file(kHeaderLength, 0);
  std::int64_t next = firstStart;
  for (TableKind kind : order) {
    const TableInfo& info = tableInfo(kind);
    const auto& records = tables[static_cast<std::size_t>(kind)];
    header.setCount(kind, static_cast<std::int64_t>(records.size()));
    header.setStart(kind, next);
    // An empty table still gets its count and a start but takes no room, so the next table gets
    // the same start.
    if (records.empty()) continue;
    // Positions in the header count from 1, so start 4000 is offset 3999 in the file.
    std::size_t offset = static_cast<std::size_t>(next - 1);
    // The last record takes only its own length, not a whole slot: three records need two slots
    // plus one record length. The bytes that resize adds are zero, which fills the gaps.
    file.resize(
        std::max(file.size(), offset + (records.size() - 1) * info.slotLength + info.recordLength));
    for (std::size_t i = 0; i < records.size(); ++i)
      std::memcpy(file.data() + offset + i * info.slotLength, records[i].data(), info.recordLength);
    // With a gap of 37 and a file of 5000 bytes, the next section starts at position 5038, leaving
    // offsets 5000 to 5036 zero.
    next = static_cast<std::int64_t>(file.size()) + 1 + gap;
  }
  // Copied last, because the loop fills in the counts and starts.
  std::memcpy(file.data(), header.bytes().data(), kHeaderLength);
  return file;
}

std::vector<TableKind> tableOrder() {
  std::vector<TableKind> order;
  for (const TableInfo& info : kTables) order.push_back(info.kind);
  return order;
}

void save(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // One test covers opening and writing, since a stream that failed to open stays failed; the
  // throw makes main return 1.
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

// Works on its own copy, so the caller can reuse the packed bytes. The version must hold at least
// four bytes.
Bytes withVersion(Bytes file, const std::string& version) {
  std::memcpy(file.data(), version.data(), 4);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: database_seed_maker FOLDER\n";
    return 1;
  }
  std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  try {
    Tables none(kTables.size());
    Tables small = smallTables();
    std::vector<TableKind> order = tableOrder();
    std::vector<TableKind> reversed(order.rbegin(), order.rend());
    HeaderRecord league = HeaderRecord::newDatabaseValues(true, kProgramVersion);
    HeaderRecord rugbyUnion = HeaderRecord::newDatabaseValues(false, kProgramVersion);

    save(folder, "league-new.obd", layOut(league, none, order, kFirstSectionPosition, 0));
    save(folder, "union-new.obd", layOut(rugbyUnion, none, order, kFirstSectionPosition, 0));
    Bytes packed = layOut(league, small, order, kFirstSectionPosition, 0);
    save(folder, "small.obd", packed);
    // 1.5 is below 2, where the reader's fuzz target expects the HTML colours and font to be
    // reset; the blank pads the text to four bytes.
    save(folder, "small-version-1.5.obd", withVersion(packed, "1.5 "));
    save(folder, "small-version-zero.obd", withVersion(packed, std::string(4, '\0')));
    save(folder, "small-reversed-gaps.obd", layOut(rugbyUnion, small, reversed, 4000, 37));
    // Position kHeaderLength + 1 is the first byte after the header, the lowest start at which
    // layOut keeps every record intact.
    save(folder, "small-after-header.obd", layOut(league, small, order, kHeaderLength + 1, 3));
  } catch (const std::exception& e) {
    std::cerr << "database_seed_maker: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
