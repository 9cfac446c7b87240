#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/records.h"
#include "store/text_encoding.h"

namespace ovalbook::testing {

// A folder of its own under the system's temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct PlayerSpec {
  std::string reportName{};
  std::string lastName{};
  std::string firstName{};
  int club = 1;
  std::string dateOfBirth{};
  int active = 1;
  int rating = 1;
  int position = -1;
  int histMatches = 0;
  int histTries = 0;
  int histConversions = 0;
  int histPenalties = 0;
  int histAttempts = 0;
  int histFieldGoals = 0;
  int yearFirstMatch = 0;
  int yearLastMatch = 0;
};

struct MatchSpec {
  int homeTeam = 1;
  int awayTeam = 2;
  std::string date = "01/04/2006";
  int grade = 0;
  int ground = 0;
  int result = -1;
  // A side gets a scorecard only when it has rows (or the flag below asks for an empty one).
  std::vector<ScorecardRow> home{};
  std::vector<ScorecardRow> away{};
  bool emptyHomeCard = false;
  bool emptyAwayCard = false;
  int homePoints = 0;
  int awayPoints = 0;
  int homeCaptain = 0;
  int awayCaptain = 0;
  int homeBonus = 0;
  int awayBonus = 0;
  int awayWonToss = 0;
  int manOfMatch = 0;
  std::string round{};
  std::string referee{};
  std::string comment{};
};

// Builds small databases in a few readable lines, straight into the working store:
//   DatabaseBuilder b;  int wanderers = b.club("Wanderers");  b.team("Wanderers A", wanderers);
// Every add returns the new record's number. Its text is Windows-1252, as in the files every
// older fixture stands for, unless a UTF-8 database is asked for; names are stored as given.
class DatabaseBuilder {
 public:
  explicit DatabaseBuilder(bool leagueMode = false,
                           TextEncoding encoding = TextEncoding::Windows1252);

  Database& db() { return *db_; }
  HeaderRecord& header() { return db_->header; }
  const TempFolder& folder() const { return folder_; }

  int club(const std::string& name, const std::string& abbreviation = "");
  int grade(const std::string& name, const std::string& abbreviation = "");
  int ground(const std::string& name, const std::string& abbreviation = "");
  int team(const std::string& name, int club);
  int player(const PlayerSpec& player);
  // Shorthand: a player of club 1 with only a report name.
  int player(const std::string& reportName, int club = 1);
  int match(const MatchSpec& match);
  int dictionaryEntry(const std::string& kindCode, const std::string& alias,
                      const std::string& target);

  // Saves the database to a file in the builder's folder and returns its path.
  std::string save(const std::string& name = "test.obd");

 private:
  template <typename Record>
  int append(const Record& record);
  int scorecard(const std::vector<ScorecardRow>& rows);

  TempFolder folder_;
  std::unique_ptr<Database> db_;
};

}  // namespace ovalbook::testing
