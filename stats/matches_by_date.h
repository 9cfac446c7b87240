#pragma once

#include <vector>

#include "store/records.h"
#include "store/table_view.h"

namespace ovalbook {

// The live matches (record numbers) in ascending date order; matches of one date keep their
// record order. The season reports and the match result list walk the matches this way.
std::vector<int> matchesByDate(const TableView<MatchView>& matches);

}  // namespace ovalbook
