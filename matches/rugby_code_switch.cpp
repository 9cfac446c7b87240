#include "matches/rugby_code_switch.h"

#include <set>
#include <utility>

#include "matches/player_editor.h"
#include "store/database.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// A few examples are enough to show what happens; the count says how far it goes.
constexpr std::size_t kExamples = 3;

// The name a stored position number has in a code; "" when the code has none for it.
std::string positionNameIn(bool league, int position) {
  const std::vector<std::string>& names = PlayerEditor::positionNames(league);
  if (position < 1 || position > static_cast<int>(names.size())) return "";
  return names[static_cast<std::size_t>(position - 1)];
}

// "Fly Half becomes Second Row"; a position the new code has no name for, and one the old code
// showed none for, say so.
std::string changeText(int position, bool toLeague) {
  const std::string from = positionNameIn(!toLeague, position);
  const std::string to = positionNameIn(toLeague, position);
  if (to.empty()) return from + " has no " + rugbyCodeName(toLeague) + " name";
  if (from.empty()) return "position " + std::to_string(position) + " becomes " + to;
  return from + " becomes " + to;
}

}  // namespace

std::string rugbyCodeName(bool league) {
  return league ? "Rugby League" : "Rugby Union";
}

std::optional<Message> rugbyCodeSwitchQuestion(const Database& db, bool toLeague) {
  int players = 0;
  std::set<int> positions;  // the positions that change, in their list order
  const TableView<PlayerView> all = db.viewAll<PlayerView>();
  for (int n = 1; n <= all.size(); ++n) {
    const PlayerView p = all.record(n);
    if (isFreedName(p.storedReportName())) continue;
    const int position = p.position();
    if (positionNameIn(true, position) == positionNameIn(false, position)) continue;
    ++players;
    positions.insert(position);
  }
  if (players == 0) return std::nullopt;

  std::string examples;
  std::size_t shown = 0;
  for (int position : positions) {
    if (shown == kExamples) {
      examples += ", ...";
      break;
    }
    examples += (shown++ == 0 ? "" : ", ") + changeText(position, toLeague);
  }
  const std::string to = rugbyCodeName(toLeague);
  const std::string text =
      "Switching this database to " + to + " changes the position" + (players == 1 ? "" : "s") +
      " of " + std::to_string(players) + (players == 1 ? " player" : " players") + " (" + examples +
      "), as each keeps its place in the list of positions.\n\nSwitch to " + to + "?";
  Message question{text, MessageIcon::Question, MessageButtons::YesNo, {}};
  question.labels = {{Answer::Yes, "Switch to " + to},
                     {Answer::No, "Keep " + rugbyCodeName(!toLeague)}};
  question.defaultAnswer = Answer::No;
  return question;
}

}  // namespace ovalbook
