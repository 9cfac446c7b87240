/*
 * Works out a ladder's order by splitting the teams, one criterion at a time, into runs that
 * compare level. orderLadder puts the tallies in record order and hands orderGroup pointers to
 * them; orderGroup gives each team a key, sorts by it and calls itself with the next criterion on
 * each level run. Places are appended to the one shared LadderOrder as the recursion reaches its
 * ends, so the runs have to be taken best first.
 */
#include "stats/ladder_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "store/formatting.h"
#include "store/settings_form.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// The values a criterion compares a team by, most significant first; larger ranks higher.
using Key = std::array<double, 2>;

// Keys are also tested with ==, and NaN equals nothing, not even itself: two such teams would
// never count as level, and the sort would lose the consistent order it relies on.
double ranked(double value) {
  // NaN (points of a setting that is no number) ranks below every number, as it never ranks
  // ahead in the table.
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

// Adds up the team's side of each match inside the group. If A beats B 20-10 (4 competition points
// to 0) and loses the return 12-15 (1 to 4), A's key is {5, 7} and B's {4, -7}, so A ranks ahead
// on points and the difference is not needed.
Key headToHeadKey(const LadderTally& team, const std::vector<const LadderTally*>& group,
                  const std::vector<HeadToHeadMatch>& matches) {
  auto inGroup = [&](int t) {
    return std::any_of(group.begin(), group.end(),
                       [&](const LadderTally* g) { return g->team == t; });
  };
  double points = 0, difference = 0;
  for (const HeadToHeadMatch& m : matches) {
    if (m.homeTeam == m.awayTeam || !inGroup(m.homeTeam) || !inGroup(m.awayTeam)) continue;
    if (m.homeTeam == team.team) {
      points += m.homeCompetitionPoints;
      difference += m.homePoints - m.awayPoints;
    } else if (m.awayTeam == team.team) {
      points += m.awayCompetitionPoints;
      difference += m.awayPoints - m.homePoints;
    }
  }
  return {ranked(static_cast<float>(points)), ranked(difference)};
}

// Only head-to-head depends on the group and fills the second value; the others leave it 0, so
// their first value alone decides who is level.
Key keyOf(LadderCriterion criterion, const LadderTally& t,
          const std::vector<const LadderTally*>& group,
          const std::vector<HeadToHeadMatch>& matches) {
  switch (criterion) {
    case LadderCriterion::Points:
      return {ranked(t.points), 0};
    case LadderCriterion::Wins:
      return {static_cast<double>(t.wins), 0};
    case LadderCriterion::PointsDifference:
      return {ranked(rankingScore(t.pointsFor - t.pointsAgainst)), 0};
    case LadderCriterion::PointsFor:
      return {ranked(rankingScore(t.pointsFor)), 0};
    case LadderCriterion::TriesScored:
      return {static_cast<double>(t.triesFor), 0};
    case LadderCriterion::TriesDifference:
      return {static_cast<double>(t.triesFor - t.triesAgainst), 0};
    case LadderCriterion::HeadToHead:
      return headToHeadKey(t, group, matches);
  }
  // A value outside the cases gives equal keys, so it separates nobody and the next criterion
  // decides.
  return {0, 0};
}

// Whether the table shows what the criterion compares (points, wins, For and Against).
bool tableShows(LadderCriterion criterion) {
  return criterion == LadderCriterion::Points || criterion == LadderCriterion::Wins ||
         criterion == LadderCriterion::PointsDifference || criterion == LadderCriterion::PointsFor;
}

std::string figure(double value) {
  return trimLeft(wholePointsText(value));
}

std::string noteFor(LadderCriterion criterion, const LadderTally& ahead, const Key& aheadKey,
                    const LadderTally& behind, const Key& behindKey) {
  std::string name = criterionName(criterion);
  // tolower is undefined for a negative char, hence the unsigned char parameter.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string figures = figure(aheadKey[0]) + " to " + figure(behindKey[0]);
  // The note quotes the part of the key that decided: the difference only when the points are
  // equal.
  if (criterion == LadderCriterion::HeadToHead)
    figures = aheadKey[0] != behindKey[0] ? figures + " competition points between them"
                                          : figure(aheadKey[1]) + " to " + figure(behindKey[1]) +
                                                " points difference between them";
  return trimRight(ahead.name) + " ahead of " + trimRight(behind.name) + " on " + name + " (" +
         figures + ")";
}

void orderGroup(std::vector<const LadderTally*> group, std::size_t level,
                const std::vector<LadderCriterion>& criteria,
                const std::vector<HeadToHeadMatch>& matches, LadderOrder& order) {
  // A lone team needs no further criterion. Teams still level after the last one are appended as
  // they stand, which is record order, because each sort on the way was stable.
  if (group.size() == 1 || level == criteria.size()) {
    for (const LadderTally* t : group) order.teams.push_back(t->team);
    return;
  }
  const LadderCriterion criterion = criteria[level];
  std::vector<std::pair<Key, const LadderTally*>> keyed;
  // Each key is worked out against the whole group before anything is split off; a smaller run
  // left level by head-to-head goes on to the next criterion.
  for (const LadderTally* t : group) keyed.emplace_back(keyOf(criterion, *t, group, matches), t);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::size_t begin = 0;
  // Each pass takes one run of equal keys: points of 20, 18, 18 and 15 give runs of one, two and
  // one team, and only the pair on 18 is compared further.
  while (begin < keyed.size()) {
    std::size_t end = begin + 1;
    while (end < keyed.size() && keyed[end].first == keyed[begin].first) ++end;
    // No note for the first criterion, nor after the last run, which has no team behind it.
    if (level > 0 && !tableShows(criterion) && end < keyed.size())
      order.notes.push_back(noteFor(criterion, *keyed[end - 1].second, keyed[end - 1].first,
                                    *keyed[end].second, keyed[end].first));
    std::vector<const LadderTally*> level_group;
    for (std::size_t i = begin; i < end; ++i) level_group.push_back(keyed[i].second);
    orderGroup(std::move(level_group), level + 1, criteria, matches, order);
    begin = end;
  }
}

}  // namespace

LadderOrder orderLadder(std::vector<LadderTally> tallies,
                        const std::vector<HeadToHeadMatch>& matches,
                        const std::vector<LadderCriterion>& criteria) {
  std::stable_sort(tallies.begin(), tallies.end(),
                   [](const LadderTally& a, const LadderTally& b) { return a.team < b.team; });
  std::vector<const LadderTally*> all;
  // The pointers go into tallies itself, so it must not be sorted or resized from here until
  // orderGroup returns.
  for (const LadderTally& t : tallies) all.push_back(&t);
  LadderOrder order;
  orderGroup(std::move(all), 0, criteria, matches, order);
  return order;
}

}  // namespace ovalbook
