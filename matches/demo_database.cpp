/*
 * Fills a database with the invented seasons of one club, the same for the same seed and options.
 * One builder works in a fixed order: the scoring values come first, since they turn tries and
 * kicks into points, then clubs, grounds, grades and teams, then a squad for each grade, and last
 * the matches. The steps hand record numbers on through teamOf, squads and players. They also
 * share one random generator, so adding, dropping or moving a draw changes what is drawn after it.
 */
#include "matches/demo_database.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// mt19937 is specified to the bit; the standard distributions are not, so the few draws needed
// are made here to keep a seed's database identical everywhere.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  // Uniform whole number from low to high inclusive.
  int between(int low, int high) {
    // The span is used as a divisor, so high must not be below low.
    auto span = static_cast<std::uint32_t>(high - low + 1);
    // The largest multiple of span that fits. Draws at or above it are thrown away, as they would
    // favour the low remainders: for a span of 6 the limit is 4294967292, and the four values from
    // there up are drawn again.
    std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() / span * span;
    std::uint32_t x;
    do x = engine_();
    while (x >= limit);
    return low + static_cast<int>(x % span);
  }
  // The product is p times 2 to the power 32, one more than the largest draw, so 0 never succeeds
  // and 1 always does. One draw is used whatever p is.
  bool chance(double p) { return engine_() < p * 4294967296.0; }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[between(0, static_cast<int>(v.size()) - 1)];
  }
  // Index drawn with the given weights.
  int weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    // Walks along the weights until the drawn number is used up. With weights 4, 8, 12 and a draw
    // of 9, taking 4 leaves 5 and taking 8 leaves -3, so index 1 is returned. An index of weight 0
    // cannot use up the number and is passed over.
    int x = between(1, total);
    for (std::size_t i = 0; i < weights.size(); ++i)
      if ((x -= weights[i]) <= 0) return static_cast<int>(i);
    return static_cast<int>(weights.size()) - 1;
  }

 private:
  std::mt19937 engine_;
};

// Pads day and month to two digits, so 9, 4, 2021 becomes 09/04/2021, the form the date fields
// hold.
std::string dateText(int day, int month, int year) {
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return two(day) + "/" + two(month) + "/" + std::to_string(year);
}

// A name is drawn by its index, so adding, removing or reordering names in these lists changes the
// database a seed gives.
const std::vector<std::string> kFirstNames = {
    "James",   "Liam",     "Noah",    "Jack",    "Thomas",  "William", "Oliver",   "Lachlan",
    "Samuel",  "Ethan",    "Daniel",  "Matthew", "Joshua",  "Ryan",    "Benjamin", "Luke",
    "Nathan",  "Mitchell", "Connor",  "Harry",   "Callum",  "Dylan",   "Blake",    "Jordan",
    "Sione",   "Tevita",   "Malakai", "Kieran",  "Patrick", "Sean",    "Aidan",    "Rhys",
    "Owen",    "Tom",      "Isaac",   "Caleb",   "Hamish",  "Angus",   "Fraser",   "Declan",
    "Brendan", "Tyrone",   "Josh",    "Cameron", "Zac",     "Alex",    "Michael",  "Peter",
    "David",   "Andrew"};
const std::vector<std::string> kLastNames = {
    "Smith",   "Jones",    "Williams", "Brown",    "Taylor",  "Wilson",   "Evans",   "Thomas",
    "Roberts", "Walker",   "Wright",   "Thompson", "White",   "Hughes",   "Edwards", "Green",
    "Hall",    "Wood",     "Harris",   "Martin",   "Jackson", "Clarke",   "Lewis",   "Turner",
    "Hill",    "Moore",    "Cooper",   "Ward",     "Morris",  "King",     "Watson",  "Baker",
    "Young",   "Allen",    "Mitchell", "Kelly",    "O'Brien", "O'Connor", "Oakley",  "McLeod",
    "Fonua",   "Tuilagi",  "Faleolo",  "Ngata",    "Henare",  "Murphy",   "Byrne",   "Ryan",
    "Doyle",   "Sullivan", "Barnes",   "Fletcher", "Harding", "Nolan",    "Pearce",  "Quinn",
    "Reid",    "Stewart",  "Tully",    "Vaughan"};
const std::vector<std::string> kReferees = {
    "Alan Pryce",  "Gareth Lowe",   "Brian Healy", "Ian Crawford", "Ross Delaney", "Neil Summers",
    "Colin Marsh", "Terry Baldwin", "Mark Ogilvy", "Paul Renshaw", "Steve Kerr",   "Dean Whitlow"};

struct ClubSpec {
  const char* name;
  const char* abbreviation;
  const char* ground;
  const char* site = nullptr;  // the web address's name, when it is not the name's letters
};
// The order fixes the record numbers: reference appends the clubs in turn, so the first becomes
// club 1, the one kHomeClub names, and the pairings in makeMatches use the same numbers.
constexpr std::array<ClubSpec, 6> kClubs{{
    {"Riverside", "RIV", "Riverside Oval"},
    {"Eastwood", "EAS", "Eastwood Park"},
    {"Northbridge", "NTH", "Northbridge Reserve"},
    {"Harbour City", "HBR", "Harbour City Stadium"},
    {"Valley Rovers", "VAL", "Valley Sports Ground"},
    {"St Marys", "STM", "St Marys Memorial Field"},
}};
// In a UTF-8 database the second club is one whose name needs more than the code page.
constexpr ClubSpec kUtf8SecondClub{"Kōwhai", "KŌW", "Kōwhai Park", "kowhai"};
const std::string kUtf8Referee = "Rāwiri Pōtae";

// In a UTF-8 database the first players drawn are these, each name fitting its field in bytes
// (the Georgian report name fills the report name box's 18 bytes exactly).
struct FeaturedPlayer {
  const char* first;
  const char* last;
  const char* reportName;
};
constexpr std::array<FeaturedPlayer, 7> kUtf8Players{{
    {"Tāne", "Ngāta", "T Ngāta"},
    {"Zoë", "Müller", "Z Müller"},
    {"Seán", "Ó Briain", "S Ó Briain"},
    {"ნიკა", "ხაბაზი", "ხაბაზი"},
    {"太郎", "山田", "山田 太郎"},
    {"Sébastien", "Lefèvre", "S Lefèvre"},
    {"Sēmisi", "Tuiʻasosopo", "S Tuiʻasosopo"},
}};
struct GradeSpec {
  const char* name;
  const char* abbreviation;
  const char* teamSuffix;
};
// A grade's record number is its index here plus one. Index 2 must stay the age-limited grade, as
// makePlayers gives the players of that index ages of 17 to 19.
constexpr std::array<GradeSpec, 3> kGrades{{
    {"First Grade", "1st", "Firsts"},
    {"Reserve Grade", "Res", "Reserves"},
    {"Under 19s", "U19", "Under 19s"},
}};
constexpr int kHomeClub = 1;
constexpr int kMinRoundsPerSeason = 12;
constexpr int kSeasons = 6;  // 2021 to 2026 at most
constexpr int kFirstSeason = 2021;
// Three matches of the home club, one in each grade, and two between the other clubs in first
// grade. It has to agree with the loops in makeMatches, since the rounds in a season are worked
// out from it.
constexpr int kMatchesPerRound = 5;

// Playing positions by the order of a team sheet; the index is the stored position number.
const std::vector<int> kLeagueSheet = {1, 2, 3, 3, 2, 4, 5, 7, 6, 7, 8, 8, 9, 7, 8, 3, 5};
// Both sheets have 17 entries, the number settings stores as players per team. A position listed
// twice is filled by two players.
const std::vector<int> kUnionSheet = {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 9, 10, 10, 11, 2, 5};

// How likely a position is to score a try, relative to the others. Positions start at 1, so entry
// 0 is a filler; the tables reach position 9 in league and 11 in union, the highest on the two
// sheets, and the index is not checked.
int tryWeight(bool league, int position) {
  if (league) {
    static const int w[] = {0, 6, 7, 6, 4, 3, 2, 1, 2, 2};
    return w[position];
  }
  static const int w[] = {0, 1, 2, 1, 1, 2, 3, 3, 3, 6, 8, 6};
  return w[position];
}

bool isKickingPosition(bool league, int position) {
  return league ? (position == 1 || position == 4 || position == 5)
                : (position == 7 || position == 8 || position == 11);
}

// A kicker or captain of 0 means none has been found, as record numbers start at 1.
struct Squad {
  std::vector<int> players;  // record numbers
  int kicker = 0;
  int captain = 0;
};

// Holds references to the database and the options, so both must outlive it.
struct DemoBuilder {
  Database& db;
  const DemoOptions& options;
  Rng rng;
  bool league;
  std::vector<PlayerRecord> players;     // index = record number - 1
  std::vector<Squad> squads;             // one per grade
  std::vector<std::vector<int>> teamOf;  // [club][grade] -> team record number

  bool utf8;
  std::vector<std::string> referees;

  DemoBuilder(Database& d, const DemoOptions& o)
      : db(d),
        options(o),
        rng(o.seed),
        league(o.leagueMode),
        utf8(o.encoding == TextEncoding::Utf8),
        referees(kReferees) {
    // The extra name widens the range that baseMatch draws from, so referees can differ between
    // encodings for the same seed.
    if (utf8) referees.push_back(kUtf8Referee);
  }

  // Clubs are read through here rather than from kClubs, so that the replaced second club has the
  // same name in its club, ground and team records.
  const ClubSpec& club(std::size_t index) const {
    return utf8 && index == 1 ? kUtf8SecondClub : kClubs[index];
  }

  // Numbers run from 1, so the new record's number is the old count plus one. That number is what
  // other records store to refer to this one.
  template <typename Record>
  int append(const Record& r) {
    int n = db.recordCount(Record::kTable) + 1;
    db.setRecordCount(Record::kTable, n);
    db.writeRecord(n, r);
    return n;
  }

  void settings() {
    HeaderRecord& h = db.header;
    h.setTextEncoding(options.encoding);
    h.setDatabaseTitle(league ? "Riverside Rugby League Club" : "Riverside Rugby Union Club");
    h.setAllowedClub(kHomeClub);
    h.setPlayersPerTeam(17);
    // The four places are tries, conversions, penalty goals and drop goals, in the order scoreSide
    // and typedScore read them back.
    if (league) {
      h.setScorePoints(0, 4);
      h.setScorePoints(1, 2);
      h.setScorePoints(2, 2);
      h.setScorePoints(3, 1);
      for (int i = 0; i < 4; ++i) h.setCompetitionPoints(i, std::array{2, 1, 0, 1}[i]);
    } else {
      h.setScorePoints(0, 5);
      h.setScorePoints(1, 2);
      h.setScorePoints(2, 3);
      h.setScorePoints(3, 3);
      for (int i = 0; i < 4; ++i) h.setCompetitionPoints(i, std::array{4, 2, 0, 2}[i]);
    }
    h.setHtmlAuthorName("Club Statistician");
    h.setHtmlAuthorEmail("stats@riverside.example.org");
    h.setHtmlHomePageUrl("https://riverside.example.org");
  }

  void reference() {
    // Club and ground are appended in pairs, so both get the same number. baseMatch relies on this
    // when it stores a club's number as the ground.
    for (std::size_t k = 0; k < kClubs.size(); ++k) {
      const ClubSpec& c = club(k);
      ClubRecord r;
      r.setName(c.name);
      r.setAbbreviation(c.abbreviation);
      // Without a site of its own a club uses its name with blanks removed and in lower case:
      // "Harbour City" becomes harbourcity. Lowering works byte by byte, which suits plain letters
      // only, hence the separate site for the club with accented letters.
      std::string site = c.site ? c.site : c.name;
      site.erase(std::remove(site.begin(), site.end(), ' '), site.end());
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& ch : site) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      r.setClubUrl("https://" + site + ".example.org");
      r.setLogoUrl("https://" + site + ".example.org/logo.gif");
      append(r);
      GroundRecord g;
      g.setName(c.ground);
      g.setAbbreviation(std::string(c.abbreviation) + " G");
      append(g);
    }
    for (const GradeSpec& g : kGrades) {
      GradeRecord r;
      r.setName(g.name);
      r.setAbbreviation(g.abbreviation);
      append(r);
    }
    // The extra row and column let record numbers serve as indexes directly; row 0 and column 0
    // stay unused. Teams are appended grade by grade, so the home club's teams are numbers 1, 7
    // and 13.
    teamOf.assign(kClubs.size() + 1, std::vector<int>(kGrades.size() + 1, 0));
    for (std::size_t g = 0; g < kGrades.size(); ++g)
      for (std::size_t c = 0; c < kClubs.size(); ++c) {
        TeamRecord t;
        t.setName(std::string(club(c).name) + " " + kGrades[g].teamSuffix);
        t.setClub(static_cast<int>(c) + 1);
        teamOf[c + 1][g + 1] = append(t);
      }
  }

  std::string uniqueReportName(const std::string& first, const std::string& last,
                               std::set<std::string>& used) {
    std::string candidates[] = {first.substr(0, 1) + " " + last, first + " " + last,
                                first.substr(0, 2) + " " + last};
    // The insert tests and claims a name in one step. James Smith is tried as "J Smith", then
    // "James Smith", then "Ja Smith", each cut to 18 characters.
    for (std::string c : candidates) {
      c = c.substr(0, 18);
      if (used.insert(c).second) return c;
    }
    for (int i = 2;; ++i) {
      // Fifteen characters, a blank and two digits make 18, so the number is not cut off. A third
      // player left without a free name could become "J Smith 2".
      std::string c = (first.substr(0, 1) + " " + last).substr(0, 15) + " " + std::to_string(i);
      if (used.insert(c).second) return c;
    }
  }

  void makePlayers() {
    std::set<std::string> used;
    const std::vector<int>& sheet = league ? kLeagueSheet : kUnionSheet;
    squads.assign(kGrades.size(), Squad{});
    // At least 20 players are made however few are asked for, which gives the three squads 7, 7
    // and 6.
    int count = std::max(options.players, 20);
    for (int i = 0; i < count; ++i) {
      // Players are dealt to the grades in turn, so squad sizes differ by one at most.
      int grade = i % static_cast<int>(kGrades.size());
      // Drawn even when a featured name replaces them below, so a player takes the same draws in
      // either encoding and the ages and ratings that follow agree.
      std::string first = rng.pick(kFirstNames);
      std::string last = rng.pick(kLastNames);
      PlayerRecord p;
      if (utf8 && static_cast<std::size_t>(i) < kUtf8Players.size()) {
        const FeaturedPlayer& featured = kUtf8Players[static_cast<std::size_t>(i)];
        first = featured.first;
        last = featured.last;
        // Claims the featured name, so that a later player cannot be given the same one.
        used.insert(featured.reportName);
        p.setReportName(featured.reportName);
      } else {
        p.setReportName(uniqueReportName(first, last, used));
      }
      p.setFirstName(first);
      p.setLastName(last);
      int age = grade == 2 ? rng.between(17, 19) : rng.between(19, 34);
      // Ages are counted in 2025: a player of 19 is born in 2006.
      int birthYear = kFirstSeason + 4 - age;
      // Stopping at 28 makes the day real in every month.
      int day = rng.between(1, 28);
      int month = rng.between(1, 12);
      // A few dates of birth were never found out.
      p.setDateOfBirth(rng.chance(0.05) ? "" : dateText(day, month, birthYear));
      p.setClub(kHomeClub);
      p.setActive(rng.chance(0.88) ? 1 : 0);
      p.setRating(rng.between(1, 5));
      // i / 3 is the player's place within the squad, so each squad fills the team sheet from the
      // top and starts again after 17 players.
      p.setPosition(sheet[static_cast<std::size_t>(i / 3) % sheet.size()]);
      if (grade == 0 && rng.chance(0.3)) {
        // A veteran with matches from before the database was kept.
        int matches = rng.between(10, 90);
        p.setHistMatches(matches);
        p.setHistTries(rng.between(0, matches / 3));
        int attempts = isKickingPosition(league, p.position()) ? rng.between(0, matches * 3) : 0;
        // Between 55 and 80 percent of the attempts, rounded down, so goals cannot exceed
        // attempts. Of 30 attempts at 70 percent 21 succeed: 21 conversions in league, or 14
        // conversions and 7 penalty goals in union.
        int goals = attempts * rng.between(55, 80) / 100;
        p.setHistAttempts(attempts);
        p.setHistConversions(league ? goals : goals * 2 / 3);
        // Taking the rest, not a third, keeps the sum exact: 20 goals split into 13 and 7, where a
        // third rounded down would lose one.
        p.setHistPenalties(league ? 0 : goals - goals * 2 / 3);
        p.setHistFieldGoals(rng.chance(0.2) ? rng.between(1, 4) : 0);
        p.setYearFirstMatch(kFirstSeason - rng.between(2, 10));
      } else {
        p.setYearFirstMatch(kFirstSeason);
      }
      p.setYearLastMatch(0);
      p.setPictureUrl("");
      players.push_back(p);
      // The record number must equal the new size of players, because the other methods find a
      // player at number minus one.
      int n = append(p);
      squads[static_cast<std::size_t>(grade)].players.push_back(n);
    }
    for (Squad& s : squads) {
      for (int n : s.players) {
        const PlayerRecord& p = players[static_cast<std::size_t>(n - 1)];
        // The first active player in a kicking position becomes the kicker. If a squad has none
        // the number stays 0, and scoreSide chooses a row instead.
        if (!s.kicker && isKickingPosition(league, p.position()) && p.active()) s.kicker = n;
        // Only the first squad has players with earlier matches, so the other squads get their
        // first player as captain from the line after the loop.
        if (!s.captain && p.active() && p.histMatches() > 0) s.captain = n;
      }
      if (!s.captain && !s.players.empty()) s.captain = s.players.front();
    }
  }

  // The players of a grade's squad chosen for one match, in team-sheet order.
  std::vector<int> selectTeam(const Squad& squad) {
    std::vector<int> available;
    // An active player misses a match with a chance of 12 percent. Inactive players are passed
    // over before the draw and so use none.
    for (int n : squad.players)
      if (players[static_cast<std::size_t>(n - 1)].active() && !rng.chance(0.12))
        available.push_back(n);
    std::vector<int> team;
    const std::vector<int>& sheet = league ? kLeagueSheet : kUnionSheet;
    for (int position : sheet) {
      auto it = std::find_if(available.begin(), available.end(), [&](int n) {
        return players[static_cast<std::size_t>(n - 1)].position() == position;
      });
      // With nobody left for the position, the first player still available fills in, whatever his
      // own position.
      if (it == available.end()) it = available.begin();
      // A squad that runs out gives a shorter team, which the callers have to allow for.
      if (it == available.end()) break;
      team.push_back(*it);
      available.erase(it);
    }
    return team;
  }

  struct SideScore {
    int tries = 0;
    int points = 0;
  };

  // Fills the scorecard of the recorded side and returns its tries and its points exactly as
  // the match window adds them up (each row rounded on its own).
  SideScore scoreSide(const std::vector<int>& team, const Squad& squad, ScorecardRecord& card) {
    // Rows follow the team's order, so row i belongs to team[i] and the try weights line up with
    // the rows.
    std::vector<ScorecardRow> rows(team.size());
    for (std::size_t i = 0; i < team.size(); ++i) rows[i].player = team[i];
    std::vector<int> weights;
    for (int n : team)
      weights.push_back(tryWeight(league, players[static_cast<std::size_t>(n - 1)].position()));
    // The index drawn is the number of tries, 0 to 8 in league and 0 to 7 in union. The league
    // weights add up to 70, so three tries, with weight 14, come up in one match in five.
    int tries = rng.weighted(league ? std::vector<int>{4, 8, 12, 14, 12, 9, 6, 3, 2}
                                    : std::vector<int>{5, 10, 13, 13, 10, 6, 4, 2});
    for (int t = 0; t < tries; ++t) rows[static_cast<std::size_t>(rng.weighted(weights))].tries++;
    // When the squad's kicker is not playing, the sixth player kicks, or the last one of a shorter
    // team.
    auto kickerRow = std::find(team.begin(), team.end(), squad.kicker);
    std::size_t k = kickerRow != team.end() ? static_cast<std::size_t>(kickerRow - team.begin())
                                            : std::min<std::size_t>(5, team.size() - 1);
    int conversions = 0;
    for (int t = 0; t < tries; ++t) conversions += rng.chance(0.68) ? 1 : 0;
    int penaltyAttempts = league ? rng.between(0, 3) : rng.between(0, 5);
    int penalties = 0;
    for (int a = 0; a < penaltyAttempts; ++a) penalties += rng.chance(0.75) ? 1 : 0;
    // A reference into rows, so the kicks must be entered before the loop below copies the rows to
    // the card.
    ScorecardRow& kicker = rows[k];
    // Each try brings one conversion attempt. Conversions cannot exceed tries nor penalties their
    // attempts, so the goals stay within this total.
    kicker.kickAttempts = tries + penaltyAttempts;
    if (league) {
      // In league both kinds of goal are worth 2 points and are kept in one count: 3 conversions
      // and 1 penalty are stored as 4, for 8 points.
      kicker.conversions = conversions + penalties;
    } else {
      kicker.conversions = conversions;
      kicker.penaltyGoals = penalties;
    }
    if (rng.chance(league ? 0.12 : 0.06)) kicker.dropGoals = 1;
    SideScore score;
    const HeaderRecord& h = db.header;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      card.setRow(static_cast<int>(i) + 1, rows[i]);
      // A union row with 1 try, 2 conversions and 1 penalty goal comes to 5 + 4 + 3 = 12. The
      // values are read from the header, so settings must have run.
      float p = static_cast<float>(rows[i].tries) * h.scorePoints(0) +
                static_cast<float>(rows[i].conversions) * h.scorePoints(1) +
                static_cast<float>(rows[i].penaltyGoals) * h.scorePoints(2) +
                static_cast<float>(rows[i].dropGoals) * h.scorePoints(3);
      score.points += static_cast<int>(std::nearbyint(p));
      score.tries += rows[i].tries;
    }
    return score;
  }

  // An opponent's score, typed in directly: tries and kicks drawn the same way.
  SideScore typedScore() {
    const HeaderRecord& h = db.header;
    SideScore s;
    s.tries = rng.weighted(league ? std::vector<int>{4, 8, 12, 14, 12, 9, 6, 3, 2}
                                  : std::vector<int>{5, 10, 13, 13, 10, 6, 4, 2});
    int conversions = 0;
    for (int t = 0; t < s.tries; ++t) conversions += rng.chance(0.65) ? 1 : 0;
    int penalties = rng.between(0, league ? 2 : 4);
    int drops = rng.chance(0.08) ? 1 : 0;
    // There are no player rows here, so the total is rounded once.
    s.points = static_cast<int>(std::nearbyint(static_cast<float>(s.tries) * h.scorePoints(0) +
                                               static_cast<float>(conversions) * h.scorePoints(1) +
                                               static_cast<float>(penalties) * h.scorePoints(2) +
                                               static_cast<float>(drops) * h.scorePoints(3)));
    return s;
  }

  // 1 is a home win, 2 an away win and 3 a draw; the washed-out matches of clubMatch use 0.
  static int resultOf(int home, int away) { return home > away ? 1 : home < away ? 2 : 3; }

  void setBonuses(MatchRecord& m, const SideScore& home, const SideScore& away) {
    if (league) return;
    // Four tries or more earn 100, and losing by 7 points or fewer earns another 100. A side
    // beaten 20 to 24 with four tries gets 200; a draw earns nothing for the margin.
    auto bonus = [](const SideScore& own, const SideScore& other) {
      int b = own.tries >= 4 ? 100 : 0;
      if (own.points < other.points && other.points - own.points <= 7) b += 100;
      return b;
    };
    m.setHomeBonus(bonus(home, away));
    m.setAwayBonus(bonus(away, home));
  }

  // makeMatches sets this before the first match, as dateOf spreads the rounds by it.
  int roundsPerSeason = kMinRoundsPerSeason;

  std::string dateOf(int season, int round) {
    // Saturdays from early April, one round a week; a database too big for that plays several
    // rounds a day between April and December.
    int offset = roundsPerSeason <= 36 ? 7 * (round - 1) : (round - 1) * 266 / roundsPerSeason;
    // The offset stays below 266 on the crowded branch, so the day is at most 4 + 265 + 6 = 275,
    // exactly the days from April to December, and the month cannot run past 12. In 2021 round 5
    // gives 4 + 28 + 5 = 37, which is 7 May.
    int day = 4 + offset + (season % 7);
    int month = 4;
    static const int lengths[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (day > lengths[month]) day -= lengths[month++];
    return dateText(day, month, season);
  }

  MatchRecord baseMatch(int homeTeam, int awayTeam, int homeClub, int grade, int season,
                        int round) {
    MatchRecord m;
    m.setHomeTeam(homeTeam);
    m.setAwayTeam(awayTeam);
    m.setGrade(grade);
    m.setDatePlayed(dateOf(season, round));
    m.setGround(homeClub);  // each club's ground has the club's number
    m.setMatchRound("R" + std::to_string(round));
    m.setReferee(rng.pick(referees));
    m.setComment("");
    m.setAwayWonToss(rng.chance(0.5) ? -1 : 0);
    // A placeholder: clubMatch and otherMatch both set the real result before they append the
    // match.
    m.setResult(-1);
    return m;
  }

  // Riverside's match of a grade in one round: its side on a scorecard, the opponent typed in.
  void clubMatch(int grade, int opponent, int season, int round) {
    // The venue alternates from round to round, and the second grade plays at home when the first
    // and third are away. In round 1 of 2021 the sum for grade 1 is 2023, so that match is away.
    bool atHome = (round + season + grade) % 2 == 0;
    int ours = teamOf[kHomeClub][static_cast<std::size_t>(grade)];
    int theirs = teamOf[static_cast<std::size_t>(opponent)][static_cast<std::size_t>(grade)];
    MatchRecord m = atHome ? baseMatch(ours, theirs, kHomeClub, grade, season, round)
                           : baseMatch(theirs, ours, opponent, grade, season, round);
    const Squad& squad = squads[static_cast<std::size_t>(grade - 1)];
    // Such a match gets no scorecard, captain or points, but the caller still counts it towards
    // the number asked for.
    if (rng.chance(0.025)) {  // washed out
      m.setResult(0);
      m.setComment("Washed out - match abandoned before kick-off");
      append(m);
      return;
    }
    std::vector<int> team = selectTeam(squad);
    ScorecardRecord card;
    SideScore our = scoreSide(team, squad, card);
    // The card is appended before the match, because the match stores its number.
    int cardNumber = append(card);
    SideScore their = typedScore();
    // The squad's captain may not have been selected; then the first player on the team sheet
    // leads the side, and 0 is stored for an empty team.
    int captain = std::find(team.begin(), team.end(), squad.captain) != team.end()
                      ? squad.captain
                      : (team.empty() ? 0 : team.front());
    // Only the opponent's points are written into the match; our own are found through the linked
    // scorecard. The result needs both, with the home side first.
    if (atHome) {
      m.setScorecard(MatchRecord::kHomeSlot, cardNumber);
      m.setHomeCaptain(captain);
      m.setAwayPoints(their.points);
      m.setResult(resultOf(our.points, their.points));
      setBonuses(m, our, their);
    } else {
      m.setScorecard(MatchRecord::kAwaySlot, cardNumber);
      m.setAwayCaptain(captain);
      m.setHomePoints(their.points);
      m.setResult(resultOf(their.points, our.points));
      setBonuses(m, their, our);
    }
    if (!team.empty())
      m.setManOfMatch(
          team[static_cast<std::size_t>(rng.between(0, static_cast<int>(team.size()) - 1))]);
    if (round == roundsPerSeason && grade == 1) m.setComment("Last round of the season");
    append(m);
  }

  // Two other clubs' match in first grade, both scores typed in, so the ladder is complete.
  void otherMatch(int homeClub, int awayClub, int season, int round) {
    MatchRecord m =
        baseMatch(teamOf[static_cast<std::size_t>(homeClub)][1],
                  teamOf[static_cast<std::size_t>(awayClub)][1], homeClub, 1, season, round);
    SideScore home = typedScore();
    SideScore away = typedScore();
    m.setHomePoints(home.points);
    m.setAwayPoints(away.points);
    m.setResult(resultOf(home.points, away.points));
    setBonuses(m, home, away);
    append(m);
  }

  void makeMatches() {
    // A round robin of six clubs: five rounds see every pairing once; twelve rounds go round
    // again from the start.
    static const int pairings[5][3][2] = {{{1, 2}, {3, 4}, {5, 6}},
                                          {{1, 3}, {2, 5}, {4, 6}},
                                          {{1, 4}, {2, 6}, {3, 5}},
                                          {{1, 5}, {2, 4}, {3, 6}},
                                          {{1, 6}, {2, 3}, {4, 5}}};
    // Rounds up, so that six seasons hold all the matches: 400 give (400 + 29) / 30 = 14 rounds,
    // room for 420. Up to 360 matches the minimum of 12 rounds applies and fewer seasons may be
    // needed.
    int perSeason =
        (options.matches + kSeasons * kMatchesPerRound - 1) / (kSeasons * kMatchesPerRound);
    roundsPerSeason = std::max(kMinRoundsPerSeason, perSeason);
    int made = 0;
    // Asked before every match as well as every round and season, so the building can stop in the
    // middle of a round. The season loop has no other end.
    auto room = [&] {
      return made < options.matches && db.recordCount(TableKind::Matches) < 32767;
    };
    for (int season = kFirstSeason; room(); ++season) {
      for (int round = 1; round <= roundsPerSeason && room(); ++round) {
        // The home club is first in the first pair of every row, so games[0][1] is its opponent
        // and the other two pairs never include it.
        const auto& games = pairings[(round - 1) % 5];
        for (int grade = 1; grade <= static_cast<int>(kGrades.size()) && room(); ++grade) {
          clubMatch(grade, games[0][1], season, round);
          ++made;
        }
        for (int g = 1; g < 3 && room(); ++g) {
          // The same pairing returns five rounds later, when the sum has changed between even and
          // odd, so the venue changes too: in 2021 club 3 is at home to club 4 in round 1 and away
          // in round 6.
          bool swap = (round + season) % 2 == 1;
          otherMatch(games[g][swap ? 1 : 0], games[g][swap ? 0 : 1], season, round);
          ++made;
        }
      }
    }
  }
};

}  // namespace

// Expects a database with empty tables, since players, grounds and pairings rely on record numbers
// that start at 1.
void buildDemoDatabase(Database& db, const DemoOptions& options) {
  DemoBuilder builder(db, options);
  builder.settings();
  builder.reference();
  builder.makePlayers();
  builder.makeMatches();
}

}  // namespace ovalbook
