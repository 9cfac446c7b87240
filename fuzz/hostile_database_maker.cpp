// Writes databases a user may be sent from elsewhere into a folder, one file per kind of hostile
// content, for the audit's runs of every report, match report and site page on them (in a
// normal and a sanitized build) and as fuzzing seeds:
// - markup and addresses in the HTML settings (a comment closing itself around a script, a
//   "javascript:" background image, quotes that leave an attribute, a file prefix that climbs
//   out of the site's folder);
// - control bytes and escape sequences in every name and text a report or `info` prints;
// - numbers no window lets a user type: score points of 3e38, infinity and NaN, negative counts
//   and tallies, references to records outside their tables, odd dates;
// - every text field filled to its last byte, with blanks, high bytes or NULs;
// - damaged files: negative counts, sections outside the file, a newer version, a short header.
// Each starts from the same small demo database, so what differs is only what its name says.
//
//   hostile_database_maker FOLDER
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "matches/demo_database.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/header_record.h"
#include "store/prompter.h"
#include "store/records.h"
#include "tests/support/no_answer_prompter.h"

namespace {

using namespace ovalbook;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Escape sequences a terminal acts on: colour, clear screen, a window title, cursor moves, a
// bell, a backspace over the text before, and the one-byte CSI of Latin-1.
const std::string kEscapes =
    "\x1b[31mRED\x1b[0m\x1b]0;owned\x07\x1b[2J\x1b[H\b\b\x7f\r\x9b"
    "1m";

// Applies fn to every record 1 to count of a table.
template <typename Record>
void eachRecord(Database& db, const std::function<void(Record&, int)>& fn) {
  // The count is taken once, before the loop, and record numbers start at 1, so an empty table
  // calls fn not at all. fn must not add or remove records of this table.
  const int count = db.recordCount(Record::kTable);
  for (int n = 1; n <= count; ++n) {
    // fn works on a copy, and its changes reach the database only through the write below. A
    // callback may therefore replace the whole record by assigning to its reference, as
    // freeEveryOther does.
    Record record = db.readRecord<Record>(n);
    fn(record, n);
    db.writeRecord(n, record);
  }
}

// Gives all four kinds of score the same worth, so a report meets the odd value whichever kind of
// score it adds up.
void setScorePoints(Database& db, float value) {
  for (int i = 0; i < 4; ++i) db.header.setScorePoints(i, value);
}

// Every name and text that reports, match reports, pages and `info` print.
void setEveryText(Database& db, const std::string& text) {
  // The text is handed to each setter at full length, whatever the width of the field. Callers
  // rely on this to fill fields of different sizes with one long string.
  db.header.setDatabaseTitle(text);
  eachRecord<PlayerRecord>(db, [&](PlayerRecord& p, int) {
    p.setReportName(text);
    p.setLastName(text);
    p.setFirstName(text);
    p.setPictureUrl(text);
  });
  eachRecord<ClubRecord>(db, [&](ClubRecord& c, int) {
    c.setName(text);
    c.setAbbreviation(text);
    c.setClubUrl(text);
    c.setLogoUrl(text);
  });
  eachRecord<TeamRecord>(db, [&](TeamRecord& t, int) { t.setName(text); });
  eachRecord<GradeRecord>(db, [&](GradeRecord& g, int) {
    g.setName(text);
    g.setAbbreviation(text);
  });
  eachRecord<GroundRecord>(db, [&](GroundRecord& g, int) { g.setName(text); });
  eachRecord<MatchRecord>(db, [&](MatchRecord& m, int) {
    m.setMatchRound(text);
    m.setReferee(text);
    m.setComment(text);
  });
}

// Leaves out the file prefix and the destination folder. These decide where pages are written and
// not what is in them, and they have variants of their own.
void setHtmlTexts(Database& db, const std::string& text) {
  db.header.setHtmlAuthorName(text);
  db.header.setHtmlAuthorEmail(text);
  db.header.setHtmlHomePageUrl(text);
  db.header.setHtmlBackgroundImageUrl(text);
  db.header.setHtmlComment(text);
  db.header.setHtmlFont(text);
}

// Every record number a match, scorecard, player or team holds, replaced by value.
void setEveryReference(Database& db, int value) {
  // The scorecard numbers of a match are not touched here, so its scorecards are still found and
  // their changed player numbers get read. misplaceScorecards covers those two references.
  eachRecord<MatchRecord>(db, [&](MatchRecord& m, int) {
    m.setHomeTeam(value);
    m.setAwayTeam(value);
    m.setGrade(value);
    m.setGround(value);
    m.setHomeCaptain(value);
    m.setAwayCaptain(value);
    m.setManOfMatch(value);
  });
  eachRecord<ScorecardRecord>(db, [&](ScorecardRecord& card, int) {
    // Rows are numbered from 1 to kRows - 1, so row 0 is never read or written.
    for (int j = 1; j < ScorecardRecord::kRows; ++j) {
      ScorecardRow row = card.row(j);
      // An empty row has player 0 and stays empty, so the number of used rows does not grow. With
      // value 0 the opposite happens: each used row loses its player but keeps its tallies.
      if (row.player != 0) row.player = value;
      card.setRow(j, row);
    }
  });
  eachRecord<PlayerRecord>(db, [&](PlayerRecord& p, int) { p.setClub(value); });
  eachRecord<TeamRecord>(db, [&](TeamRecord& t, int) { t.setClub(value); });
}

// Puts one number into the tallies and also into fields that hold a choice, a year or a yes/no,
// such as rating, position, active and result. Code that uses one of these as an index or a case
// therefore meets it out of range too.
void setEveryTally(Database& db, int value) {
  eachRecord<ScorecardRecord>(db, [&](ScorecardRecord& card, int) {
    for (int j = 1; j < ScorecardRecord::kRows; ++j) {
      ScorecardRow row = card.row(j);
      // Rows without a player keep their old tallies. A variant that also clears the players must
      // call this first, or no scorecard row would be changed.
      if (row.player == 0) continue;
      row.tries = row.conversions = row.penaltyGoals = row.dropGoals = row.kickAttempts = value;
      card.setRow(j, row);
    }
  });
  eachRecord<PlayerRecord>(db, [&](PlayerRecord& p, int) {
    p.setHistMatches(value);
    p.setHistTries(value);
    p.setHistConversions(value);
    p.setHistPenalties(value);
    p.setHistAttempts(value);
    p.setHistFieldGoals(value);
    p.setRating(value);
    p.setPosition(value);
    p.setYearFirstMatch(value);
    p.setYearLastMatch(value);
    p.setActive(value);
  });
  eachRecord<MatchRecord>(db, [&](MatchRecord& m, int) {
    m.setHomePoints(value);
    m.setAwayPoints(value);
    m.setHomeBonus(value);
    m.setAwayBonus(value);
    m.setResult(value);
    m.setAwayWonToss(value);
  });
}

// Both ends of the statistics period get the same text as the matches, so a report has to read the
// odd date as a limit as well as the date of a match.
void setEveryDate(Database& db, const std::string& date) {
  eachRecord<MatchRecord>(db, [&](MatchRecord& m, int) { m.setDatePlayed(date); });
  eachRecord<PlayerRecord>(db, [&](PlayerRecord& p, int) { p.setDateOfBirth(date); });
  db.header.setStatsDateFrom(date);
  db.header.setStatsDateTo(date);
}

void setSettingNumbers(Database& db, int value) {
  // These setters take the number as it is, while the single-byte settings further down get only
  // its low eight bits.
  db.header.setPlayersPerTeam(value);
  db.header.setBowlersPerTeam(value);
  db.header.setAllowedClub(value);
  // The yes/no settings too, as a file from elsewhere may hold them: any number, not only the
  // values this program writes.
  db.header.setInt16At(HeaderRecord::kTwoYearSeasonsOffset, value);
  db.header.setInt16At(HeaderRecord::kSeparateGoalsOffset, value);
  db.header.setInt16At(HeaderRecord::kStatsIncludeHistoryOffset, value);
  db.header.setStatsReportLength(value);
  db.header.setStatsChartLength(value);
  db.header.setStatsQualifyingAttempts(value);
  for (int i = 0; i < 4; ++i) db.header.setCompetitionPoints(i, value);
  // A byte setting can't hold the whole number, so only the low byte is kept: 32767 and -1 both
  // give 255, while -32768 and 0 both give 0. The "settings-least" variant therefore clears these
  // bytes and does not fill them.
  db.header.setStatsHiddenParts(value & 0xFF);
  db.header.setStatsHiddenParts2(value & 0xFF);
  db.header.setByteAt(HeaderRecord::kHtmlLargeChartsOffset, value & 0xFF);
}

// The value is 64 bits wide on its way to the setters. The one caller passes the least 32-bit
// number, which is negative and so can't be a colour.
void setColours(Database& db, std::int64_t value) {
  db.header.setHtmlTableTextColour(value);
  db.header.setHtmlBackgroundColour(value);
  db.header.setHtmlLinkColour(value);
  db.header.setHtmlSelectedLinkColour(value);
  db.header.setHtmlTableBack1Colour(value);
  db.header.setHtmlHeadingBackColour(value);
  db.header.setHtmlNormalTextColour(value);
  db.header.setHtmlHeadingTextColour(value);
  db.header.setHtmlTableBack2Colour(value);
  db.header.setHtmlTableBack3Colour(value);
}

// Frees matches 2, 4, 6 and so on as whole records. Their scorecards stay in the table with no
// match of their own pointing to them.
void freeEveryOther(Database& db) {
  eachRecord<MatchRecord>(db, [](MatchRecord& m, int n) {
    if (n % 2 == 0) m = MatchRecord::freedRecord();
  });
  // Players 3, 6, 9 and so on only get the report name "#". The rest of the record stays, and
  // scorecards and captains still refer to these players.
  eachRecord<PlayerRecord>(db, [](PlayerRecord& p, int n) {
    if (n % 3 == 0) p.setReportName("#");
  });
}

// The same player on every row of every scorecard, and rows past the players per team.
void crowdScorecards(Database& db) {
  // Every row gets the same six numbers, whether it was empty or used, so each card is full to its
  // last row.
  eachRecord<ScorecardRecord>(db, [](ScorecardRecord& card, int) {
    for (int j = 1; j < ScorecardRecord::kRows; ++j) card.setRow(j, ScorecardRow{1, 3, 2, 1, 1, 7});
  });
}

// Each match names scorecards outside the table, its own and one another match uses.
void misplaceScorecards(Database& db) {
  // Taken before the matches are changed, so that cards + 1 is exactly the first number past the
  // end of the scorecard table.
  const int cards = db.recordCount(TableKind::Scorecards);
  eachRecord<MatchRecord>(db, [cards](MatchRecord& m, int n) {
    const std::int64_t choices[] = {-1,
                                    0,
                                    cards + 1,
                                    std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min(),
                                    1};
    // The match number picks the home entry, and the away entry lies three further on, so the two
    // sides never get the same one. Match 1 gets 0 and the least 32-bit number, match 2 gets cards
    // + 1 and card 1, and match 5 gets card 1 and cards + 1. Card 1 is thus shared by matches 2,
    // 5, 8, 11 and so on.
    m.setScorecard(MatchRecord::kHomeSlot, choices[n % 6]);
    m.setScorecard(MatchRecord::kAwaySlot, choices[(n + 3) % 6]);
  });
}

// One database to make: a name, the mode it is built in and the change that sets it apart.
struct Variant {
  // Names both the working folder and the saved file, so it must be unique and fit for a file
  // name. A second variant of the same name would reuse the folder and replace the file.
  const char* name;
  bool league;
  // Runs on the finished demo database just before it is saved, so it has the last word on every
  // setting.
  std::function<void(Database&)> apply;
};

std::vector<Variant> variants() {
  // The lambdas below capture these values by copy because they are called after this function has
  // returned, when a reference to a local would no longer be valid.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string full(100, 'W');
  // The entry "plain" must keep its name and its empty change: main reads plain.obd back as the
  // starting point of every damaged file.
  return {
      {"plain", false, [](Database&) {}},
      {"plain-league", true, [](Database&) {}},
      {"html-settings-plain", false,
       [](Database& db) {
         db.header.setHtmlComment("A plain comment & a note");
         db.header.setHtmlBackgroundImageUrl("http://example.org/back.gif");
       }},
      {"background-relative", false,
       [](Database& db) { db.header.setHtmlBackgroundImageUrl("images/back.gif"); }},
      {"comment-script", false,
       [](Database& db) { db.header.setHtmlComment("--><script>alert('comment')</script><!--"); }},
      {"background-javascript", false,
       [](Database& db) { db.header.setHtmlBackgroundImageUrl("javascript:alert('background')"); }},
      {"background-attribute", false,
       [](Database& db) {
         db.header.setHtmlBackgroundImageUrl("x.gif\" onload=\"alert('attribute')");
       }},
      {"html-settings-markup", false,
       [](Database& db) { setHtmlTexts(db, "\"><script>alert('setting')</script><x a='"); }},
      {"record-markup", false,
       [](Database& db) { setEveryText(db, "<script>alert(1)</script>\"'&<!--"); }},
      {"addresses-javascript", false,
       [](Database& db) {
         // Two ways for an address to run a script: the logo leaves its attribute with a quote,
         // while the club, picture and home page addresses are whole "javascript:" addresses,
         // which escaping quotes alone does not stop.
         eachRecord<ClubRecord>(db, [](ClubRecord& c, int) {
           c.setClubUrl("javascript:alert('club')");
           c.setLogoUrl("\" onerror=\"alert('logo')");
         });
         eachRecord<PlayerRecord>(
             db, [](PlayerRecord& p, int) { p.setPictureUrl("javascript:alert('picture')"); });
         db.header.setHtmlHomePageUrl("javascript:alert('home')");
       }},
      {"control-bytes", false, [](Database& db) { setEveryText(db, kEscapes); }},
      {"control-bytes-settings", false,
       [](Database& db) {
         setHtmlTexts(db, kEscapes);
         db.header.setHtmlFilePrefix("\x1b[2");
       }},
      {"prefix-parent", false, [](Database& db) { db.header.setHtmlFilePrefix("../"); }},
      {"prefix-slash", false, [](Database& db) { db.header.setHtmlFilePrefix("a/b"); }},
      {"prefix-root", false, [](Database& db) { db.header.setHtmlFilePrefix("/tm"); }},
      {"prefix-dash", false, [](Database& db) { db.header.setHtmlFilePrefix("-x"); }},
      {"prefix-nul", false,
       [](Database& db) { db.header.setHtmlFilePrefix(std::string("a\0b", 3)); }},
      {"destination-elsewhere", false,
       [](Database& db) { db.header.setHtmlDestinationDirectory("/etc/../tmp/../"); }},
      {"score-points-3e38", false, [](Database& db) { setScorePoints(db, 3e38f); }},
      {"score-points-minus-3e38", false, [](Database& db) { setScorePoints(db, -3e38f); }},
      {"score-points-inf", false, [inf](Database& db) { setScorePoints(db, inf); }},
      {"score-points-minus-inf", true, [inf](Database& db) { setScorePoints(db, -inf); }},
      {"score-points-nan", false, [nan](Database& db) { setScorePoints(db, nan); }},
      {"score-points-tiny", false, [](Database& db) { setScorePoints(db, 1e-45f); }},
      {"score-points-negative", true, [](Database& db) { setScorePoints(db, -5); }},
      {"score-points-3e38-huge-tallies", false,
       [](Database& db) {
         setScorePoints(db, 3e38f);
         // 3e38 still fits a float, whose largest value is about 3.4e38, but 32767 times that is
         // about 9.8e42. Even a single tally therefore goes past a float, though not past a
         // double.
         setEveryTally(db, 32767);
       }},
      {"tallies-most", false, [](Database& db) { setEveryTally(db, 32767); }},
      {"tallies-least", false, [](Database& db) { setEveryTally(db, -32768); }},
      {"tallies-minus-one", true, [](Database& db) { setEveryTally(db, -1); }},
      {"history-penalties-extreme", false,
       [](Database& db) {
         // Uses the 32-bit limits, far beyond the 16-bit ones that setEveryTally is given. Odd
         // players get the greatest number and even ones the least: one of each adds up to -1, but
         // two odd players already exceed a 32-bit total.
         eachRecord<PlayerRecord>(db, [](PlayerRecord& p, int n) {
           p.setHistPenalties(n % 2 ? std::numeric_limits<std::int32_t>::max()
                                    : std::numeric_limits<std::int32_t>::min());
         });
       }},
      {"references-most", false, [](Database& db) { setEveryReference(db, 32767); }},
      {"references-least", false, [](Database& db) { setEveryReference(db, -32768); }},
      {"references-minus-one", false, [](Database& db) { setEveryReference(db, -1); }},
      {"references-zero", true, [](Database& db) { setEveryReference(db, 0); }},
      {"scorecards-misplaced", false, misplaceScorecards},
      {"scorecards-crowded", false, crowdScorecards},
      {"freed-slots", false, freeEveryOther},
      {"settings-most", false, [](Database& db) { setSettingNumbers(db, 32767); }},
      {"settings-least", false, [](Database& db) { setSettingNumbers(db, -32768); }},
      {"settings-zero", true, [](Database& db) { setSettingNumbers(db, 0); }},
      {"colours-out-of-range", false,
       [](Database& db) { setColours(db, std::numeric_limits<std::int32_t>::min()); }},
      {"dates-zero", false, [](Database& db) { setEveryDate(db, "00/00/0000"); }},
      {"dates-impossible", false, [](Database& db) { setEveryDate(db, "31/02/2023"); }},
      {"dates-garbage", false, [](Database& db) { setEveryDate(db, "9x/-1/ 99 "); }},
      {"dates-far", true, [](Database& db) { setEveryDate(db, "31/12/9999"); }},
      {"dates-ancient", false, [](Database& db) { setEveryDate(db, "01/01/0001"); }},
      {"names-full", false,
       [full](Database& db) {
         // Record texts get 100 characters and the HTML settings 250, since the strings must be at
         // least as long as the widest field they are to fill.
         setEveryText(db, full);
         setHtmlTexts(db, std::string(250, 'W'));
       }},
      {"names-high-bytes", false,
       [](Database& db) {
         // The bytes FF and FE occur nowhere in valid UTF-8, so code that decodes or converts the
         // text meets an error at the first character.
         setEveryText(db, std::string(100, '\xff'));
         setHtmlTexts(db, std::string(250, '\xfe'));
       }},
      {"names-nul", false,
       [](Database& db) {
         // The length has to be given, because a string made from the literal alone would end at
         // the first NUL and hold just "a".
         setEveryText(db, std::string("a\0b\0c\0\0\0", 8));
         setHtmlTexts(db, std::string(20, '\0'));
         db.header.setHtmlFont(std::string(14, '\0'));
       }},
      {"names-blank", true, [](Database& db) { setEveryText(db, ""); }},
      {"names-hash", false, [](Database& db) { setEveryText(db, "#"); }},
      {"names-utf8", false,
       [](Database& db) { setEveryText(db, "\xc3\xa9\xe2\x80\xae\xf0\x9f\x8f\x89\xc3"); }},
      {"everything", false,
       [](Database& db) {
         // The helpers called here set different fields, so none undoes another. setEveryReference
         // is left out: the matches keep their real teams, captains and grounds, and reports get
         // past them to the other odd values.
         setEveryText(db, kEscapes + "<script>x</script>");
         setHtmlTexts(db, "--><script>y</script>javascript:z");
         setScorePoints(db, 3e38f);
         setEveryTally(db, -32768);
         misplaceScorecards(db);
         setSettingNumbers(db, -1);
         setEveryDate(db, "29/02/2023");
       }},
  };
}

// Damaged files: what the reader must refuse with a message.
struct Damage {
  const char* name;
  // May change bytes in place or alter the length of the file. It is given a copy of its own, so
  // it need not restore anything.
  std::function<void(Bytes&)> apply;
};

// Works on the bytes of a saved file and not through a Database, because a save lays out the
// sections afresh and would write a header that matches them. The file must hold at least a whole
// header.
void setCountInFile(Bytes& file, TableKind table, std::int64_t count) {
  HeaderRecord h(std::span<const std::uint8_t>(file.data(), kHeaderLength));
  h.setCount(table, count);
  std::memcpy(file.data(), h.bytes().data(), kHeaderLength);
}

// Moves only the number in the header; the records stay where they were. Positions count from 1,
// so 1 is the first byte of the file and 0 is already outside it.
void setStartInFile(Bytes& file, TableKind table, std::int64_t start) {
  HeaderRecord h(std::span<const std::uint8_t>(file.data(), kHeaderLength));
  h.setStart(table, start);
  std::memcpy(file.data(), h.bytes().data(), kHeaderLength);
}

// Each entry breaks one thing in an otherwise sound file, so a refusal can be traced to a single
// cause.
std::vector<Damage> damages() {
  return {
      {"count-negative", [](Bytes& f) { setCountInFile(f, TableKind::Players, -1); }},
      {"count-past-end", [](Bytes& f) { setCountInFile(f, TableKind::Scorecards, 32767); }},
      {"start-zero", [](Bytes& f) { setStartInFile(f, TableKind::Matches, 0); }},
      {"start-past-end",
       [](Bytes& f) {
         // As positions count from 1, this start is the last byte of the file. The start itself is
         // still inside, but a record longer than one byte runs past the end, so a check of the
         // start alone would not notice.
         setStartInFile(f, TableKind::Players, static_cast<std::int64_t>(f.size()));
       }},
      {"start-negative", [](Bytes& f) { setStartInFile(f, TableKind::Clubs, -5); }},
      {"version-newer", [](Bytes& f) { std::memcpy(f.data(), "9.9 ", 4); }},
      {"header-short", [](Bytes& f) { f.resize(kHeaderLength - 1); }},
      {"sections-overlapping",
       [](Bytes& f) {
         // The players' start is read from the same header and given to the matches, so the same
         // bytes stand for two kinds of record, although neither start is out of range by itself.
         HeaderRecord h(std::span<const std::uint8_t>(f.data(), kHeaderLength));
         setStartInFile(f, TableKind::Matches, h.start(TableKind::Players));
       }},
  };
}

// A file that can't be opened gives empty bytes and no error, unlike writeFile, which throws.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state as well, so this one check covers both the
  // open and the write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A small demo database in a working folder of its own, changed by apply and saved to path.
void make(const fs::path& work, const Variant& variant, const fs::path& path) {
  // Each variant has a working folder of its own, so records of an earlier variant can't show up
  // in this one.
  Database db(work / variant.name);
  NoAnswerPrompter prompter;
  static_cast<void>(newDatabase(db, variant.league, prompter));
  DemoOptions options;
  // Must be the same mode as the one given to newDatabase above, as the demo records are built for
  // the mode of the database they go into.
  options.leagueMode = variant.league;
  options.players = 40;
  options.matches = 120;
  buildDemoDatabase(db, options);
  // Has to come before apply: the "prefix-" variants set this same field, and their value must be
  // the one that is saved.
  if (!variant.league) db.header.setHtmlFilePrefix("abc");
  variant.apply(db);
  // A failed save becomes an exception, which main turns into a message and exit status 1.
  const FileOutcome saved = writeDatabaseFile(db, path.string());
  if (!isDone(saved)) throw std::runtime_error("cannot save " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hostile_database_maker FOLDER\n";
    return 1;
  }
  const fs::path folder = argv[1];
  std::string pattern = (fs::temp_directory_path() / "ovalbook-hostile-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name only
  // after this call.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "hostile_database_maker: cannot make a temporary folder\n";
    return 1;
  }
  const fs::path work = pattern;
  int status = 0;
  try {
    fs::create_directories(folder);
    // The first variant that fails ends the whole run, and the files saved before it stay in the
    // folder.
    for (const Variant& v : variants()) make(work, v, folder / (std::string(v.name) + ".obd"));
    // Must follow the loop above, which writes this file.
    const Bytes plain = readFile(folder / "plain.obd");
    for (const Damage& d : damages()) {
      // A fresh copy for each damage, so that the damages don't add up from one file to the next.
      Bytes damaged = plain;
      d.apply(damaged);
      writeFile(folder / (std::string("damaged-") + d.name + ".obd"), damaged);
    }
  } catch (const std::exception& e) {
    std::cerr << "hostile_database_maker: " << e.what() << "\n";
    status = 1;
  }
  // Reached after success and failure alike, so the working folders never outlive the run by way
  // of an exception. With an error code the removal doesn't throw outside the try block, and
  // leftovers don't change the exit status.
  std::error_code ec;
  fs::remove_all(work, ec);
  return status;
}
