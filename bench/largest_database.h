#pragma once

#include <filesystem>
#include <string>

#include "store/database.h"

namespace ovalbook::bench {

// The largest database the file format holds (every 16-bit count at its limit for players and
// matches, two scorecards per match, a few hundred teams and clubs), built once in a private
// temporary folder and saved there. The folder and everything in it go with the object.
class LargestDatabase {
 public:
  static constexpr int kPlayers = 32767;
  static constexpr int kMatches = 32767;
  static constexpr int kScorecards = 2 * kMatches;
  static constexpr int kClubs = 250;
  static constexpr int kTeams = 500;
  static constexpr int kGrades = 12;
  static constexpr int kGrounds = 60;
  static constexpr int kSpecialEvents = 300;
  static constexpr int kDictionaryEntries = 150;

  // part 1 is the largest database; part n has 1/n of its players, matches and scorecards (the
  // same generator, for the scaling table), with the same clubs, teams, grades and grounds.
  explicit LargestDatabase(int part = 1);
  ~LargestDatabase();
  LargestDatabase(const LargestDatabase&) = delete;
  LargestDatabase& operator=(const LargestDatabase&) = delete;

  // The saved database file.
  std::string filePath() const { return (folder_ / "largest.obd").string(); }
  // A path in the private folder for a benchmark's own files and working folders.
  std::filesystem::path scratch(const std::string& name) const { return folder_ / name; }

  // Fills the working files and header of db with the largest database (or the part of it),
  // writing each working file whole.
  static void fill(Database& db, int part = 1);

 private:
  std::filesystem::path folder_;
};

}  // namespace ovalbook::bench
