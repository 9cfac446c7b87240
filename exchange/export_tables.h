#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/database.h"
#include "store/records.h"

namespace ovalbook {

// One value of an exported row: none, a whole number, a real or UTF-8 text.
using ExportCell = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class ColumnType { Integer, Real, Text, Any };

// Where a table or column goes: the CSV files carry a name beside each reference so that a
// spreadsheet reads (and an import matches) them without a look-up; the SQLite file joins.
enum class ExportTarget { Both, CsvOnly, SqliteOnly };

struct ExportColumn {
  std::string_view name;
  ColumnType type = ColumnType::Integer;
  std::string_view references{};  // the table whose id the column holds, if any
  ExportTarget target = ExportTarget::Both;
};

struct ExportTable {
  std::string_view name;  // the CSV file's stem and the SQLite table's name
  std::vector<ExportColumn> columns;
  std::vector<std::string_view> primaryKey;
  ExportTarget target = ExportTarget::Both;
};

// What each exported table holds, read once from a database. Freed records are left out, and a
// reference to a freed or missing record is none, so every reference names an exported row.
// Texts come out as UTF-8 whatever the database's encoding, trimmed of their padding; dates as
// yyyy-mm-dd where they are days of the dd/mm/yyyy form, else as stored.
class ExportTables {
 public:
  // leagueMode: the rugby code whose names the players' positions are written in.
  ExportTables(const Database& db, bool leagueMode);

  // Every table in an order where a table comes after the tables it refers to.
  static const std::vector<ExportTable>& tables();
  // Hands each row of the table (cells in the order of its columns, all targets) to sink.
  void forEachRow(const ExportTable& table,
                  const std::function<void(const std::vector<ExportCell>&)>& sink) const;

 private:
  using Sink = std::function<void(const std::vector<ExportCell>&)>;
  void clubs(const Sink& sink) const;
  template <typename Record>
  void namedRecords(const Sink& sink) const;
  void teams(const Sink& sink) const;
  void players(const Sink& sink) const;
  void matches(const Sink& sink) const;
  void scorecards(const Sink& sink) const;
  void scorecardRows(const Sink& sink) const;
  void appearances(const Sink& sink) const;
  void specialEvents(const Sink& sink) const;
  void dictionary(const Sink& sink) const;
  void settings(const Sink& sink) const;

  // A side's scorecard as a live match refers to it.
  struct CardOwner {
    int match = 0;  // 0: no live match refers to the scorecard
    bool home = true;
    int entry = 0;
  };
  void findCardOwners();
  ExportCell text(std::string_view stored) const;
  ExportCell reference(const std::vector<bool>& live, int number) const;
  ExportCell nameOf(const std::vector<std::string>& names, const std::vector<bool>& live,
                    int number) const;
  // The name of a live team's club, none for a freed team or club.
  ExportCell clubOfTeam(int team) const;
  // Each row of a live player in the counted rows (1 to the players per team) of the
  // scorecards of live matches: the row, its card's owner and its number.
  void forEachAppearance(const std::function<void(const CardOwner&, int card, int row,
                                                  const ScorecardRow&)>& visit) const;

  const Database& db_;
  bool leagueMode_;
  std::vector<bool> liveClubs_, liveGrades_, liveGrounds_, liveTeams_, livePlayers_;
  std::vector<std::string> clubNames_, gradeNames_, groundNames_, teamNames_, playerNames_;
  std::vector<int> teamClubs_;
  std::vector<CardOwner> cardOwners_;  // by scorecard number
};

}  // namespace ovalbook
