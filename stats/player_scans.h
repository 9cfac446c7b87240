#pragma once

#include <functional>
#include <string>

#include "stats/player_totals.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Hears each player who passes the player pass, with his career totals.
using CareerVisitor = std::function<void(int player, const PlayerTotals& totals)>;
// Hears each player who passes the rating test when a season closes, with his season totals.
using SeasonVisitor =
    std::function<void(const std::string& season, int player, const PlayerTotals& totals)>;

// Career totals of every player over the matches that pass the filters (captains' results only
// for "Captain's Results"), in match record order, then the player pass. Returns the dates of
// the matches that passed the date test.
DateSpan scanCareers(const ScanContext& context, const CareerVisitor& visit);

// Season totals over the matches in date order, so each season closes once however the matches
// were entered. Returns the dates of the matches that passed the date test.
DateSpan scanSeasons(const ScanContext& context, const SeasonVisitor& visit);

}  // namespace ovalbook
