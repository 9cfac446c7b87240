#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stats/player_totals.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Every player's totals over the matches that passed, by player record number (element 0
// unused), and the dates of the matches that passed the date test.
struct CareerTotals {
  std::vector<PlayerTotals> totals;
  DateSpan dates;
};

// Career totals of every player over the matches that pass the filters (captains' results only
// for "Captain's Results"), in match record order: the match pass of scanCareers. A report that
// writes its places after ranking them keeps these to write them from.
CareerTotals gatherCareers(const ScanContext& context);

// Whether player p is one the player pass hears: the rating and the club filters.
bool passesPlayerPass(const ScanContext& context, int p);

// The player pass of scanCareers: each player who passes it, with his career totals, in record
// order, the second half of the run's progress.
template <typename Visit>
void visitCareers(const ScanContext& context, const std::vector<PlayerTotals>& totals,
                  Visit&& visit) {
  const int players = context.tables().playerCount();
  for (int p = 1; p <= players; ++p) {
    context.reportProgress(p * 50 / players + 50);
    if (passesPlayerPass(context, p)) visit(p, totals[static_cast<std::size_t>(p)]);
  }
}

// Career totals of every player over the matches that pass the filters, then the player pass:
// visit(player, totals) for each player who passes it. Returns the dates of the matches that
// passed the date test. A template, so the visit of each of tens of thousands of players is an
// ordinary call the compiler can inline.
template <typename Visit>
DateSpan scanCareers(const ScanContext& context, Visit&& visit) {
  const CareerTotals careers = gatherCareers(context);
  visitCareers(context, careers.totals, visit);
  return careers.dates;
}

// The players who played in the season being scanned, each with his season totals.
class SeasonPlayers {
 public:
  explicit SeasonPlayers(int players)
      : totals_(static_cast<std::size_t>(players) + 1),
        words_(static_cast<std::size_t>(players) / 64 + 1) {}

  std::vector<PlayerTotals>& totals() { return totals_; }
  void mark(int p) { words_[static_cast<std::size_t>(p) / 64] |= std::uint64_t{1} << (p % 64); }

  // Calls visit(p, totals) for every marked player, lowest record number first, then clears his
  // totals and the marks. A season's players are thousands: reading them back in order from the
  // bits is far cheaper than sorting a list.
  template <typename Visit>
  void drain(Visit&& visit) {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        const std::size_t p = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        visit(static_cast<int>(p), totals_[p]);
        totals_[p] = PlayerTotals{};
      }
      words_[w] = 0;
    }
  }

 private:
  std::vector<PlayerTotals> totals_;  // by player record number
  std::vector<std::uint64_t> words_;  // one bit a player
};

// Hears each season as it closes, once, with the players who played in it.
using SeasonCloser = std::function<void(const std::string& season, SeasonPlayers& players)>;

// Season totals over the matches in date order, so each season closes once however the matches
// were entered. Returns the dates of the matches that passed the date test.
DateSpan scanSeasonTotals(const ScanContext& context, const SeasonCloser& close);

// The same, hearing each player who passes the rating test when a season closes, with his
// season totals: visit(season, player, totals), in record order within each season.
template <typename Visit>
DateSpan scanSeasons(const ScanContext& context, Visit&& visit) {
  const ReportRequest& r = context.request();
  const RunTables& tables = context.tables();
  return scanSeasonTotals(context, [&](const std::string& season, SeasonPlayers& players) {
    players.drain([&](int p, const PlayerTotals& t) {
      if (r.ratingFilter < 1 || tables.player(p).rating() == r.ratingFilter) visit(season, p, t);
    });
  });
}

}  // namespace ovalbook
