#include "matches/player_list.h"

#include <algorithm>
#include <unordered_map>

#include "matches/date_entry.h"
#include "matches/match_details.h"
#include "reference/list_editor.h"
#include "reference/lookups.h"
#include "reference/name_dictionary.h"
#include "reference/name_table.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/text_fold.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

std::string clubKey(int club) {
  return "C" + std::to_string(club);
}
std::string playerKey(int player) {
  return "P" + std::to_string(player);
}

// The number after the key's letter; 0 when there is none.
int keyNumber(std::string_view key) {
  if (key.size() < 2) return 0;
  double value = numericValue(key.substr(1));
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined. "P12" gives 12, while "P0" gives 0.
  return value >= 1 && value <= 1e9 ? static_cast<int>(value) : 0;
}

bool isPlayerKey(std::string_view key) {
  return !key.empty() && key[0] == 'P';
}

// Every row a scorecard record holds, hidden ones included: a row past "Players per team" that
// names a freed player would hand his figures to the next player given the slot.
constexpr int kLastRow = ScorecardRecord::kRows - 1;
constexpr int kHomeWin = 1, kAwayWin = 2, kDrawn = 3;
// The matches a notice lists in its text; the whole list is in its details.
constexpr std::size_t kMatchesListed = 10;

bool namesPlayer(const ScorecardRecord& card, int player, int rows) {
  for (int j = 1; j <= rows; ++j)
    if (card.row(j).player == player) return true;
  return false;
}

ScorecardRecord withoutPlayer(ScorecardRecord card, int player) {
  for (int j = 1; j <= kLastRow; ++j)
    if (card.row(j).player == player) card.setRow(j, ScorecardRow{});
  return card;
}

// Scorecards by record number, as they are or as the removal leaves them.
class Scorecards {
 public:
  Scorecards(const Database& db, int removedPlayer)
      : db_(db), cards_(db.readAll<ScorecardRecord>()), removed_(removedPlayer) {}
  const std::vector<ScorecardRecord>& all() const { return cards_; }
  ScorecardRecord card(std::int64_t n, bool afterRemoval) const {
    if (n < 1 || n > static_cast<std::int64_t>(cards_.size())) return ScorecardRecord();
    const ScorecardRecord& card = cards_[static_cast<std::size_t>(n - 1)];
    return afterRemoval ? withoutPlayer(card, removed_) : card;
  }
  const Database& db() const { return db_; }

 private:
  const Database& db_;
  std::vector<ScorecardRecord> cards_;
  int removed_;
};

// A side's points as the match window shows them: from its scorecard when the side is recorded
// player by player, else as typed.
long long sideScore(const Scorecards& cards, const MatchRecord& m, int slot, bool afterRemoval) {
  const Database& db = cards.db();
  const int team = slot == MatchRecord::kHomeSlot ? m.homeTeam() : m.awayTeam();
  const int allowed = db.header.allowedClub();
  if (allowed != 0 && allowed != clubOfTeam(db, team))
    return slot == MatchRecord::kHomeSlot ? m.homePoints() : m.awayPoints();
  return sidePoints(db, cards.card(m.scorecard(slot), afterRemoval));
}

std::array<long long, 2> matchScore(const Scorecards& cards, const MatchRecord& m,
                                    bool afterRemoval) {
  return {sideScore(cards, m, MatchRecord::kHomeSlot, afterRemoval),
          sideScore(cards, m, MatchRecord::kAwaySlot, afterRemoval)};
}

int resultOf(const std::array<long long, 2>& score) {
  return score[0] > score[1] ? kHomeWin : score[0] < score[1] ? kAwayWin : kDrawn;
}

bool namesPlayer(const Scorecards& cards, const MatchRecord& m, int player, int rows) {
  if (m.homeCaptain() == player || m.awayCaptain() == player || m.manOfMatch() == player)
    return true;
  for (int slot = 1; slot <= 4; ++slot)
    if (namesPlayer(cards.card(m.scorecard(slot), false), player, rows)) return true;
  return false;
}

std::string scoreText(const std::array<long long, 2>& score) {
  return std::to_string(score[0]) + "-" + std::to_string(score[1]);
}

std::string matchesText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " match" : " matches");
}

// "Smith, John (Wanderers)": the name as the list shows it, and his club.
std::string whoIs(const PlayerRemoval& removal) {
  return removal.club.empty() ? removal.name : removal.name + " (" + removal.club + ")";
}

// One line of the notice: how the match's score and result come out without him.
std::string changeLine(const Database& db, const PlayerMatch& m) {
  std::string line = m.description + ": " + scoreText(m.scoreBefore);
  line += m.scoreAfter == m.scoreBefore ? ", score unchanged" : ", now " + scoreText(m.scoreAfter);
  if (m.resultAfter != m.resultBefore && m.resultAfter >= 0) {
    const MatchRecord record = db.readRecord<MatchRecord>(m.match);
    const std::vector<std::string> results = resultChoices(
        entityName(db, kTeamName, record.homeTeam()), entityName(db, kTeamName, record.awayTeam()));
    line += ", result now " + results[static_cast<std::size_t>(m.resultAfter)];
  }
  return line;
}

Message removalNotice(const Database& db, const PlayerRemoval& removal) {
  std::string text = removal.name + " has been deleted and taken out of " +
                     matchesText(removal.matches.size()) + ":";
  std::string details;
  for (std::size_t i = 0; i < removal.matches.size(); ++i) {
    const std::string line = changeLine(db, removal.matches[i]);
    if (i < kMatchesListed) text += "\n" + line;
    details += line + "\n";
  }
  Message notice{std::move(text), MessageIcon::Information, MessageButtons::Ok, {}};
  if (removal.matches.size() > kMatchesListed) {
    notice.text += "\n... and " + std::to_string(removal.matches.size() - kMatchesListed) +
                   " more (Show Details lists them all)";
    notice.details = std::move(details);
  }
  return notice;
}

Message deleteQuestion(const PlayerRemoval& removal) {
  const std::string question = "Do you really want to delete this player?\n\n" + whoIs(removal);
  if (removal.matches.empty()) {
    Message m{question + " has not played in any match.",
              MessageIcon::Question,
              MessageButtons::YesNo,
              {}};
    m.defaultAnswer = Answer::No;
    return m;
  }
  const std::string played = matchesText(removal.matches.size());
  const std::size_t count = removal.matches.size();
  const std::string remove =
      "Delete and Remove from " + std::to_string(count) + (count == 1 ? " Match" : " Matches");
  Message m{question + " has played in " + played + ".\n\nMake Inactive keeps him and every " +
                "record of his matches, and leaves him out of the lists of active players. " +
                remove + " takes his lines out of those scorecards: the matches' scores then " +
                "count only the players left.",
            MessageIcon::Question,
            MessageButtons::YesNoCancel,
            {}};
  m.labels = {{Answer::No, "Make Inactive"}, {Answer::Yes, remove}};
  m.defaultAnswer = Answer::No;
  return m;
}

// Writes records one after another. When a write fails, every record already written (and the
// one that failed) gets its old bytes back, as far as the disk allows, before the failure goes
// on: a delete is done whole or not at all.
class AllOrNothing {
 public:
  explicit AllOrNothing(Database& db) : db_(db) {}

  template <typename Record>
  void write(int n, const Record& record) {
    const Record before = db_.readRecord<Record>(n);
    written_.push_back(Written{Record::kTable, n, {before.span().begin(), before.span().end()}});
    try {
      db_.writeRecord(n, record);
    } catch (...) {
      putBack();
      throw;
    }
  }

 private:
  struct Written {
    TableKind table;
    int n;
    std::vector<std::uint8_t> before;
  };
  void putBack() noexcept {
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
      try {
        db_.store().writeRecord(it->table, it->n, it->before);
      } catch (...) {
        // The failure that stopped the delete is the one reported.
      }
    }
  }

  Database& db_;
  std::vector<Written> written_;
};

}  // namespace

PlayerRemoval planPlayerRemoval(const Database& db, int player) {
  PlayerRemoval plan;
  if (player < 1 || player > db.recordCount(TableKind::Players)) return plan;
  plan.player = player;
  const PlayerRecord record = db.readRecord<PlayerRecord>(player);
  plan.name = trimRight(listName(record));
  // A club that is freed or not in the table ("####") is no club to name.
  const std::string club = entityName(db, kClubName, record.club());
  if (!isFreedName(club) && club != "####") plan.club = club;

  const Scorecards cards(db, player);
  for (std::size_t i = 0; i < cards.all().size(); ++i)
    if (namesPlayer(cards.all()[i], player, kLastRow))
      plan.scorecards.push_back(static_cast<int>(i) + 1);

  // A match counts him where it shows him: the rows of a side, a captain, the man of the match.
  const int shownRows = std::clamp(db.header.playersPerTeam(), 0, kLastRow);
  const std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const MatchRecord& m = matches[i];
    if (m.isFreed() || !namesPlayer(cards, m, player, shownRows)) continue;
    PlayerMatch played;
    played.match = static_cast<int>(i) + 1;
    played.description = describeMatch(db, m);
    played.scoreBefore = matchScore(cards, m, false);
    played.scoreAfter = matchScore(cards, m, true);
    played.resultBefore = played.resultAfter = m.result();
    // A result the user chose against the scores (or "No result") is his to keep.
    if (m.result() == resultOf(played.scoreBefore))
      played.resultAfter = resultOf(played.scoreAfter);
    plan.matches.push_back(std::move(played));
  }
  return plan;
}

void removePlayer(Database& db, const PlayerRemoval& removal) {
  const int player = removal.player;
  if (player < 1 || player > db.recordCount(TableKind::Players)) return;
  const UndoStep step(db, "Delete Player " + removal.name);
  AllOrNothing writes(db);
  for (int n : removal.scorecards)
    writes.write(n, withoutPlayer(db.readRecord<ScorecardRecord>(n), player));
  for (const PlayerMatch& played : removal.matches) {
    MatchRecord m = db.readRecord<MatchRecord>(played.match);
    if (m.homeCaptain() == player) m.setHomeCaptain(0);
    if (m.awayCaptain() == player) m.setAwayCaptain(0);
    if (m.manOfMatch() == player) m.setManOfMatch(0);
    m.setResult(played.resultAfter);
    writes.write(played.match, m);
  }
  PlayerRecord record = db.readRecord<PlayerRecord>(player);
  record.setReportName("#");
  writes.write(player, record);
  db.markModified();
}

void deletePlayer(Database& db, int player) {
  removePlayer(db, planPlayerRemoval(db, player));
}

void setPlayerActive(Database& db, int player, bool ticked) {
  if (player < 1 || player > db.recordCount(TableKind::Players)) return;
  PlayerRecord record = db.readRecord<PlayerRecord>(player);
  record.setActive(ticked ? 1 : 0);
  const UndoStep step(db,
                      (ticked ? "Make Active " : "Make Inactive ") + trimRight(listName(record)));
  db.writeRecord(player, record);
  db.markModified();
}

PlayerList::PlayerList(Database& db, EditContext& context, const TextOrder& order)
    : db_(db), context_(context), order_(order) {
  std::vector<ClubRecord> clubs = db_.readAll<ClubRecord>();
  // Where each club's node stands, so that placing a player costs no search of the tree.
  std::vector<int> clubNode(clubs.size() + 1, -1);
  int allowed = db_.header.allowedClub();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trimRight(clubs[i].name());
    if (name == "#") continue;
    int club = static_cast<int>(i) + 1;
    bool expanded = allowed == 0 ? nodes_.empty() : club == allowed;
    clubNode[i + 1] = static_cast<int>(nodes_.size());
    nodes_.push_back(PlayerTreeNode{clubKey(club), name, false, expanded, {}, {}, false, {}});
  }
  const NameTable clubNames(db_, kClubShortName);
  std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& player = players[i];
    if (player.reportName()[0] == '#') continue;
    int club = player.club();
    PlayerTreeNode node = playerNode(static_cast<int>(i) + 1, player, clubNames.name(club));
    int at = club >= 1 && static_cast<std::size_t>(club) < clubNode.size() ? clubNode[club] : -1;
    // A club that is not listed (a freed club) has no node: its players stand at the top level
    // like those without a club.
    if (at < 0) {
      node.ticked = false;
      nodes_.push_back(std::move(node));
      continue;
    }
    nodes_[static_cast<std::size_t>(at)].children.push_back(std::move(node));
  }
  // Sorted once each, in the order single insertions would have given.
  for (PlayerTreeNode& node : nodes_)
    sortByText(node.children, order_,
               [](const PlayerTreeNode& p) { return std::string_view(p.text); });
  markAlikeNames();
}

void PlayerList::reload() {
  PlayerList fresh(db_, context_, order_);
  // The clubs stay open or folded as the user left them, and the selection where it was while
  // its node is still there.
  for (PlayerTreeNode& node : fresh.nodes_)
    if (const PlayerTreeNode* was = find(node.key)) node.expanded = was->expanded;
  nodes_ = std::move(fresh.nodes_);
  if (find(selected_) == nullptr) selected_.clear();
  removalAsked_.reset();
}

PlayerTreeNode PlayerList::playerNode(int n, const PlayerRecord& player,
                                      const std::string& clubName) const {
  PlayerTreeNode node{
      playerKey(n), listName(player), player.active() == 1, false, {}, {}, false, {}};
  // Shown as every window shows a date (13-Mar-1990), or as stored when it names no day.
  const std::string born = shownDate(player.dateOfBirth());
  std::string club = clubName == "#" || clubName == "####" ? std::string() : clubName;
  node.detail = club.empty() || born.empty() ? club + born : club + ", " + born;
  node.storedBirth = trimRight(player.dateOfBirth());
  return node;
}

// Entries that read the same get their detail shown; the names are compared as the list shows
// them, without trailing blanks.
void PlayerList::markAlikeNames() {
  std::unordered_map<std::string, int> uses;
  auto each = [this](auto visit) {
    for (PlayerTreeNode& node : nodes_) {
      if (isPlayerKey(node.key)) visit(node);
      for (PlayerTreeNode& child : node.children) visit(child);
    }
  };
  // Two passes, because a flag can be set only once the names are all counted. A rerun also clears
  // old flags: when one of two namesakes is removed, the count falls from 2 to 1 and the other's
  // alike becomes false.
  each([&](PlayerTreeNode& player) { ++uses[trimRight(player.text)]; });
  each([&](PlayerTreeNode& player) { player.alike = uses[trimRight(player.text)] > 1; });
}

bool PlayerList::passes(const PlayerTreeNode& player) const {
  const TextEncoding encoding = db_.header.textEncoding();
  return holdsFolded(player.text, filter_, encoding) ||
         holdsFolded(player.detail, filter_, encoding) ||
         holdsFolded(player.storedBirth, filter_, encoding);
}

void PlayerList::setFilter(std::string_view text) {
  // Blanks alone trim to an empty filter, which ends here without opening a club. Clubs opened
  // below stay open after the filter is cleared.
  filter_ = trim(text);
  if (filter_.empty()) return;
  for (PlayerTreeNode& club : nodes_)
    if (std::any_of(club.children.begin(), club.children.end(),
                    [this](const PlayerTreeNode& p) { return passes(p); }))
      club.expanded = true;
}

std::vector<PlayerTreeNode> PlayerList::shownNodes() const {
  if (filter_.empty()) return nodes_;
  std::vector<PlayerTreeNode> shown;
  for (const PlayerTreeNode& node : nodes_) {
    if (isPlayerKey(node.key)) {
      if (passes(node)) shown.push_back(node);
      continue;
    }
    if (holdsFolded(node.text, filter_, db_.header.textEncoding())) {
      shown.push_back(node);
      continue;
    }
    PlayerTreeNode club{node.key, node.text,   node.ticked, node.expanded,
                        {},       node.detail, false,       {}};
    for (const PlayerTreeNode& player : node.children)
      if (passes(player)) club.children.push_back(player);
    if (!club.children.empty()) shown.push_back(std::move(club));
  }
  return shown;
}

void PlayerList::addPlayerNode(int n, const PlayerRecord& player) {
  int club = player.club();
  PlayerTreeNode node = playerNode(n, player, entityName(db_, kClubShortName, club));
  PlayerTreeNode* parent = nullptr;
  if (club >= 1 && club <= db_.recordCount(TableKind::Clubs)) parent = findNode(clubKey(club));
  if (parent == nullptr) {
    node.ticked = false;
    nodes_.push_back(std::move(node));
  } else {
    auto& children = parent->children;
    auto at = std::upper_bound(children.begin(), children.end(), node,
                               [this](const PlayerTreeNode& a, const PlayerTreeNode& b) {
                                 return order_.before(a.text, b.text);
                               });
    children.insert(at, std::move(node));
  }
  markAlikeNames();
}

// The pointer is into nodes_ or a children vector, so it holds only until nodes are next added or
// removed.
PlayerTreeNode* PlayerList::findNode(std::string_view key) {
  for (PlayerTreeNode& node : nodes_) {
    if (node.key == key) return &node;
    for (PlayerTreeNode& child : node.children)
      if (child.key == key) return &child;
  }
  return nullptr;
}

const PlayerTreeNode* PlayerList::find(std::string_view key) const {
  return const_cast<PlayerList*>(this)->findNode(key);
}

// The key must not be a view of a node's own key, because erasing moves or destroys those strings
// while they are still being compared. Callers pass a freshly built key.
void PlayerList::removeNode(std::string_view key) {
  auto matches = [&](const PlayerTreeNode& node) { return node.key == key; };
  std::erase_if(nodes_, matches);
  for (PlayerTreeNode& node : nodes_) std::erase_if(node.children, matches);
  if (selected_ == key) selected_.clear();
  markAlikeNames();
}

bool PlayerList::select(std::string_view key) {
  if (!key.empty() && find(key) == nullptr) return false;
  selected_ = std::string(key);
  return true;
}

bool PlayerList::setExpanded(std::string_view key, bool expanded) {
  PlayerTreeNode* node = findNode(key);
  if (node == nullptr) return false;
  node->expanded = expanded;
  return true;
}

// A club key yields a number too ("C3" gives 3), so callers must test isPlayerKey() first.
int PlayerList::selectedPlayer() const {
  return keyNumber(selected_);
}

PlayerListStep PlayerList::edit() {
  // A club node does nothing; with nothing selected at all the user is told what to do.
  if (!selected_.empty() && !isPlayerKey(selected_)) return {};
  int player = selectedPlayer();
  if (player <= 0) return {plainMessage("You need to select a player to edit"), false};
  context_.currentPlayer = player;
  editorUse_ = EditorUse::Edit;
  editedPlayer_ = player;
  return {std::nullopt, true};
}

void PlayerList::newPlayer() {
  context_.currentPlayer = 0;
  editorUse_ = EditorUse::New;
}

// Clearing editorUse_ first makes a second call do nothing. After newPlayer(), a currentPlayer
// still at 0 means there is no record to show.
void PlayerList::playerEditorClosed(bool saved) {
  EditorUse use = editorUse_;
  editorUse_ = EditorUse::None;
  int player = context_.currentPlayer;
  if (use == EditorUse::None || !saved || player <= 0) return;
  // The old node is dropped and built again because the name or club may have changed, which moves
  // it. Removal clears the selection, so it is set again below.
  if (use == EditorUse::Edit) removeNode(playerKey(editedPlayer_));
  addPlayerNode(player, db_.readRecord<PlayerRecord>(player));
  selected_ = playerKey(player);
}

std::optional<Message> PlayerList::pressDelete() {
  int player = isPlayerKey(selected_) ? selectedPlayer() : 0;
  if (player <= 0) return plainMessage("You need to select a player to delete");
  removalAsked_ = planPlayerRemoval(db_, player);
  return deleteQuestion(*removalAsked_);
}

Result<PlayerDeleteOutcome> PlayerList::confirmDelete(Answer answer) {
  const std::optional<PlayerRemoval> removal = std::move(removalAsked_);
  removalAsked_.reset();
  if (!removal || removal->player <= 0) return PlayerDeleteOutcome{};
  const std::string key = playerKey(removal->player);
  if (answer == Answer::No && !removal->matches.empty()) {
    // "Make Inactive": the player and his matches stay as they are.
    if (Result<void> inactive = tick(key, false); !inactive) return inactive.failure();
    return PlayerDeleteOutcome{};
  }
  if (answer != Answer::Yes) return PlayerDeleteOutcome{};
  if (Result<void> deleted = reportStoreFailure([&] { removePlayer(db_, *removal); }); !deleted)
    return deleted.failure();
  removeNode(key);
  PlayerDeleteOutcome outcome;
  if (!removal->matches.empty()) outcome.notice = removalNotice(db_, *removal);
  return outcome;
}

Result<void> PlayerList::tick(std::string_view key, bool ticked) {
  if (!isPlayerKey(key)) return {};
  int player = keyNumber(key);
  if (player <= 0) return {};
  if (Result<void> written = reportStoreFailure([&] { setPlayerActive(db_, player, ticked); });
      !written)
    return written;
  if (PlayerTreeNode* node = findNode(key)) node->ticked = ticked;
  return {};
}

Result<void> PlayerList::close() {
  // The entries retired go with the last step taken here: undoing it brings them back.
  if (Result<void> pruned = reportStoreFailure([&] {
        const UndoStep step(db_, UndoStep::AmendLast{});
        pruneDictionary(db_, DictionaryKind::Players);
      });
      !pruned)
    return pruned;
  open_ = false;
  return {};
}

}  // namespace ovalbook
