#include "stats/starts_report.h"

#include <array>
#include <cstdint>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/top_list.h"

namespace ovalbook {

namespace {

constexpr std::array<RecordColumn, 7> kColumns = {{{"#", 5},
                                                   {"Player", 19},
                                                   {"Matches", 8},
                                                   {"Starts", 7},
                                                   {"Replacement", 12},
                                                   {"Unused", 7},
                                                   {"Not Recorded", 12}}};

// A player's places on the cards, by the role each recorded. Matches are the places he played
// in: started, came on, or no role recorded.
struct Places {
  std::array<std::int64_t, 4> byRole{};  // indexed by PlayerRole

  std::int64_t of(PlayerRole role) const { return byRole[static_cast<std::size_t>(role)]; }
  std::int64_t matches() const {
    return of(PlayerRole::NotRecorded) + of(PlayerRole::Started) + of(PlayerRole::Replacement);
  }
  std::int64_t total() const { return matches() + of(PlayerRole::UnusedReplacement); }
};

ReportRow placeRow(const ScanContext& context, int player, const Places& places) {
  ReportRow row;
  row.add(spaced(textCell(context.tables().player(player).storedReportName(), kColumns[1].width - 1,
                          CellFit::Cut),
                 0, 1))
      .add(recordCount(places.matches(), kColumns[2].width))
      .add(recordCount(places.of(PlayerRole::Started), kColumns[3].width))
      .add(recordCount(places.of(PlayerRole::Replacement), kColumns[4].width))
      .add(recordCount(places.of(PlayerRole::UnusedReplacement), kColumns[5].width))
      .add(recordCount(places.of(PlayerRole::NotRecorded), kColumns[6].width));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeStartsReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const int players = tables.playerCount();
  std::vector<Places> places(static_cast<std::size_t>(players) + 1);
  // Every place on a card, a replacement who never came on included: he counts as unused only.
  const DateSpan dates = walkCardRows(context, [&](const Appearance& a) {
    ++places[static_cast<std::size_t>(a.scores.player)]
          .byRole[static_cast<std::size_t>(a.marks.role)];
  });

  // Most matches first, then most starts; players equal in both stay in record order.
  TopList list(context.request().reportLength);
  for (int p = 1; p <= players; ++p) {
    const Places& own = places[static_cast<std::size_t>(p)];
    if (own.total() < 1 || !playerOffered(context, p)) continue;
    const auto matches = static_cast<float>(own.matches());
    const auto starts = static_cast<float>(own.of(PlayerRole::Started));
    if (list.wouldEnter(matches, starts)) list.enter(matches, p, placeRow(context, p, own), starts);
  }

  report.writeTitle("Starts and Replacements", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
