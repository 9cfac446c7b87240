/*
 * Writes the exported tables as one SQLite database. sqliteExportSchema turns the table
 * descriptions into CREATE statements, followed by views that do the joining and scoring in SQL.
 * exportSqliteFile reads the tables, has buildFile fill a temporary file beside the target, and
 * only then passes its bytes to the replacement through copyInto, so a failed build leaves an
 * existing target as it was. Schema, insert statement and binding all filter columns by inSqlite
 * and have to agree on it.
 */
#include "exchange/sqlite_export.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "exchange/export_tables.h"
#include "store/safe_file.h"

namespace ovalbook {

namespace fs = std::filesystem;

namespace {

bool inSqlite(ExportTarget target) {
  return target != ExportTarget::CsvOnly;
}

const char* typeName(ColumnType type) {
  switch (type) {
    case ColumnType::Integer:
      return " INTEGER";
    case ColumnType::Real:
      return " REAL";
    case ColumnType::Text:
      return " TEXT";
    case ColumnType::Any:
      // A column declared without a type has no affinity to convert by, so SQLite keeps each value
      // in the form it was bound.
      return "";
  }
  return "";
}

std::string createTable(const ExportTable& table) {
  std::string sql = "CREATE TABLE " + std::string(table.name) + " (\n";
  for (const ExportColumn& column : table.columns) {
    if (!inSqlite(column.target)) continue;
    sql += "  " + std::string(column.name) + typeName(column.type);
    // SQLite lets NULL into most primary key columns unless they are declared NOT NULL.
    for (std::string_view key : table.primaryKey)
      if (key == column.name) sql += " NOT NULL";
    if (!column.references.empty()) sql += " REFERENCES " + std::string(column.references) + "(id)";
    sql += ",\n";
  }
  // Each column line ends in a comma, which is valid only because this clause follows. A table
  // with an empty primaryKey would give a syntax error here.
  sql += "  PRIMARY KEY (";
  const char* separator = "";
  for (std::string_view key : table.primaryKey) {
    sql += separator + std::string(key);
    separator = ", ";
  }
  return sql + ")\n);\n";
}

// A setting's value inside a view, so that the views follow the settings table.
std::string setting(const char* name) {
  // A setting with no row reads as NULL, which makes any sum or comparison using it NULL as well.
  return std::string("(SELECT value FROM settings WHERE setting = '") + name + "')";
}

std::string rowPoints(const char* row) {
  const std::string r = row;
  // With settings of 5 for a try and 2 for a conversion, a row of 2 tries, 1 conversion and no
  // goals comes to 2 * 5 + 1 * 2 = 12.
  return r + ".tries * " + setting("points_try") + " + " + r + ".conversions * " +
         setting("points_conversion") + " + " + r + ".penalty_goals * " +
         setting("points_penalty_goal") + " + " + r + ".drop_goals * " +
         setting("points_drop_goal");
}

std::string views() {
  const std::string counted = "r.row <= " + setting("players_per_team");
  const std::string sideTeam =
      "CASE s.side WHEN 'home' THEN m.home_team_id ELSE m.away_team_id END";
  // A side's points: those of its scorecard, rounded row by row, for every club when no club
  // is the allowed one, else for that club only; the other clubs' points as entered.
  auto sidePoints = [](const char* side, const char* team, const char* points) {
    // When a club is allowed, a team without a club compares as NULL, which CASE takes as not
    // true, so its entered points are used. A side with no counted scorecard rows is missing from
    // side_points, and COALESCE makes that 0.
    const std::string allowed = setting("allowed_club_id");
    return std::string("CASE WHEN ") + allowed + " IS NULL OR " + team + ".club_id = " + allowed +
           " THEN COALESCE(" + side + ".points, 0) ELSE m." + points + " END";
  };
  // ROUND sits inside SUM: rows worth 2.5 and 2.5 give 3 + 3 = 6, where rounding the sum would
  // give 5. The results view starts from matches and uses LEFT JOIN throughout, so a match without
  // a grade, ground or scorecard keeps its row. Its winner follows the stored result, not the
  // points. SQLite looks up a view's columns only when it is queried, so after a column is renamed
  // in the export tables CREATE VIEW would still succeed.
  return "CREATE VIEW appearances AS\n"
         "SELECT s.match_id AS match_id, m.date AS date, s.side AS side, " +
         sideTeam +
         " AS team_id,\n"
         "  t.name AS team, c.name AS club, r.player_id AS player_id, p.report_name AS player,\n"
         "  r.tries AS tries, r.conversions AS conversions, r.penalty_goals AS penalty_goals,\n"
         "  r.drop_goals AS drop_goals, r.kick_attempts AS kick_attempts,\n  " +
         rowPoints("r") +
         " AS points\n"
         "FROM scorecard_rows r\n"
         "  JOIN scorecards s ON s.id = r.scorecard_id\n"
         "  JOIN matches m ON m.id = s.match_id\n"
         "  JOIN players p ON p.id = r.player_id\n"
         "  LEFT JOIN teams t ON t.id = " +
         sideTeam +
         "\n"
         "  LEFT JOIN clubs c ON c.id = t.club_id\n"
         "WHERE " +
         counted +
         ";\n"
         "CREATE VIEW side_points AS\n"
         "SELECT s.match_id AS match_id, s.side AS side, SUM(CAST(ROUND(" +
         rowPoints("r") +
         ") AS INTEGER)) AS points\n"
         "FROM scorecards s JOIN scorecard_rows r ON r.scorecard_id = s.id\n"
         "WHERE " +
         counted +
         "\n"
         "GROUP BY s.match_id, s.side;\n"
         "CREATE VIEW results AS\n"
         "SELECT m.id AS match_id, m.date AS date, m.round AS round, g.name AS grade,\n"
         "  gr.name AS ground, m.home_team_id AS home_team_id, ht.name AS home_team,\n"
         "  hc.name AS home_club, m.away_team_id AS away_team_id, aw.name AS away_team,\n"
         "  ac.name AS away_club,\n  " +
         sidePoints("hp", "ht", "home_points") + " AS home_points,\n  " +
         sidePoints("ap", "aw", "away_points") +
         " AS away_points,\n"
         "  m.result AS result,\n"
         "  CASE m.result WHEN 'home' THEN ht.name WHEN 'away' THEN aw.name\n"
         "    WHEN 'draw' THEN 'match drawn' WHEN 'no result' THEN 'no result' END AS winner\n"
         "FROM matches m\n"
         "  LEFT JOIN grades g ON g.id = m.grade_id\n"
         "  LEFT JOIN grounds gr ON gr.id = m.ground_id\n"
         "  LEFT JOIN teams ht ON ht.id = m.home_team_id\n"
         "  LEFT JOIN clubs hc ON hc.id = ht.club_id\n"
         "  LEFT JOIN teams aw ON aw.id = m.away_team_id\n"
         "  LEFT JOIN clubs ac ON ac.id = aw.club_id\n"
         "  LEFT JOIN side_points hp ON hp.match_id = m.id AND hp.side = 'home'\n"
         "  LEFT JOIN side_points ap ON ap.match_id = m.id AND ap.side = 'away';\n";
}

std::string insertStatement(const ExportTable& table) {
  std::string names, places;
  for (const ExportColumn& column : table.columns) {
    if (!inSqlite(column.target)) continue;
    if (!names.empty()) {
      names += ", ";
      places += ", ";
    }
    names += column.name;
    places += "?";
  }
  return "INSERT INTO " + std::string(table.name) + " (" + names + ") VALUES (" + places + ")";
}

struct CloseDatabase {
  // sqlite3_close refuses while a statement is open, so a Statement has to go before its
  // Connection; insertRows keeps its own local for that.
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Message sqliteFailure(sqlite3* db) {
  return criticalMessage(sqlite3_errmsg(db));
}

Result<void> execute(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return sqliteFailure(db);
  return {};
}

int bindCell(sqlite3_stmt* statement, int index, const ExportCell& cell) {
  if (const auto* n = std::get_if<std::int64_t>(&cell))
    return sqlite3_bind_int64(statement, index, *n);
  if (const auto* r = std::get_if<double>(&cell)) return sqlite3_bind_double(statement, index, *r);
  // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the cell must
  // outlive the step. It does, as a row is bound, stepped and reset within one call of the sink.
  if (const auto* t = std::get_if<std::string>(&cell))
    return sqlite3_bind_text(statement, index, t->data(), static_cast<int>(t->size()),
                             SQLITE_STATIC);
  // An empty cell must be bound too: a reset keeps earlier bindings, and the previous row's value
  // would be written again.
  return sqlite3_bind_null(statement, index);
}

Result<std::int64_t> insertRows(sqlite3* db, const ExportTables& tables, const ExportTable& table) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, insertStatement(table).c_str(), -1, &raw, nullptr) != SQLITE_OK)
    return sqliteFailure(db);
  const Statement statement(raw);
  std::int64_t rows = 0;
  bool failed = false;
  tables.forEachRow(table, [&](const std::vector<ExportCell>& cells) {
    // The sink has no way to stop forEachRow, so the rows after a failure are passed over.
    if (failed) return;
    int index = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!inSqlite(table.columns[i].target)) continue;
      // Parameters count from 1 over the kept columns only: if the second of three is CSV-only,
      // cells 0 and 2 go to parameters 1 and 2.
      if (bindCell(raw, ++index, cells[i]) != SQLITE_OK) failed = true;
    }
    if (!failed && sqlite3_step(raw) != SQLITE_DONE) failed = true;
    sqlite3_reset(raw);
    ++rows;
  });
  if (failed) return sqliteFailure(db);
  return rows;
}

// Fills the file at path, which nothing else uses: no journal, since a failed export throws the
// whole file away, and no flushing, which the replacement does once at the end.
Result<ExportSummary> buildFile(const std::string& path, const ExportTables& tables) {
  sqlite3* raw = nullptr;
  // Without SQLITE_OPEN_CREATE the file must already exist. BuildFile has made it, and SQLite
  // takes an empty file as a new database.
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // A failed open can still hand back a handle that needs closing, so it is owned before the
  // result is checked.
  const Connection db(raw);
  if (opened != SQLITE_OK) {
    if (!raw) return criticalMessage(sqlite3_errstr(opened));
    return sqliteFailure(raw);
  }
  if (Result<void> r = execute(raw, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
      !r)
    return r.failure();
  if (Result<void> r = execute(raw, sqliteExportSchema()); !r) return r.failure();
  ExportSummary summary;
  for (const ExportTable& table : ExportTables::tables()) {
    if (!inSqlite(table.target)) continue;
    Result<std::int64_t> rows = insertRows(raw, tables, table);
    if (!rows) return rows.failure();
    summary.rows.emplace_back(std::string(table.name), rows.value());
  }
  if (Result<void> r = execute(raw, "COMMIT"); !r) return r.failure();
  return summary;
}

// Copies the built file into the replacement's open file.
Result<void> copyInto(int to, const std::string& from) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return criticalMessage(std::strerror(errno));
  Result<void> result;
  for (;;) {
    // With no offset given, sendfile advances both files' positions, so each pass goes on where
    // the last one stopped, by at most 1 GiB. A return of 0 is the end of the source.
    const ssize_t n = ::sendfile(to, fd, nullptr, 1 << 30);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = criticalMessage(std::strerror(errno));
    if (n <= 0) break;
  }
  ::close(fd);
  return result;
}

// The file being built, beside the target and named as the safe save names its temporary
// files, so that one a killed export left goes with the next save to the same target.
class BuildFile {
 public:
  explicit BuildFile(const fs::path& target) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "club.db" and process 4211 this gives "./.club.db.saving-4211-" and six characters,
    // which mkstemp writes into path_ itself.
    path_ = (dir / ("." + target.filename().string() + ".saving-" + std::to_string(::getpid()) +
                    "-XXXXXX"))
                .string();
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      failure_ = std::strerror(errno);
      // An empty path tells the caller that no file was made and keeps the destructor from
      // unlinking anything.
      path_.clear();
      return;
    }
    ::close(fd);
  }
  ~BuildFile() {
    // The file goes after a successful export too, since the target received a copy of its bytes.
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  BuildFile(const BuildFile&) = delete;
  BuildFile& operator=(const BuildFile&) = delete;
  const std::string& path() const { return path_; }
  const std::string& failure() const { return failure_; }

 private:
  std::string path_;
  std::string failure_;
};

Message exportFailure(const std::string& target, const Message& why) {
  return criticalMessage("The SQLite file " + target + " could not be written: " + why.text);
}

}  // namespace

std::string sqliteExportSchema() {
  std::string sql;
  for (const ExportTable& table : ExportTables::tables())
    if (inSqlite(table.target)) sql += createTable(table);
  return sql + views();
}

Result<ExportSummary> exportSqliteFile(const Database& db, const std::string& target,
                                       bool leagueMode) {
  std::error_code ec;
  if (fs::is_directory(target, ec)) return exportFailure(target, criticalMessage("it is a folder"));
  const ExportTables tables(db, leagueMode);
  const BuildFile file{fs::path(target)};
  if (file.path().empty()) return exportFailure(target, criticalMessage(file.failure()));
  // buildFile closes its connection before it returns, so the file is complete when copyInto reads
  // it.
  Result<ExportSummary> summary = buildFile(file.path(), tables);
  if (!summary) return exportFailure(target, summary.failure());
  Result<void> replaced =
      replaceFileWholeWith(target, [&](int fd) { return copyInto(fd, file.path()); });
  if (!replaced) return exportFailure(target, replaced.failure());
  summary.value().path = target;
  return summary;
}

}  // namespace ovalbook
