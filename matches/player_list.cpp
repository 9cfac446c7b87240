/*
 * Keeps a two-level tree of clubs and players in memory beside the stored records and changes both
 * in step: a deletion or tick is written first, and the node follows only if the write worked.
 * Nodes are addressed by string keys, which also hold the selection. Deleting and editing take two
 * calls each: pressDelete() remembers the player for confirmDelete(), while edit() or newPlayer()
 * hands a number over in context_.currentPlayer and playerEditorClosed() reads it back to place
 * the node.
 */
#include "matches/player_list.h"

#include <algorithm>
#include <unordered_map>

#include "reference/list_editor.h"
#include "reference/lookups.h"
#include "reference/name_dictionary.h"
#include "reference/name_table.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"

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

bool sortsBefore(const PlayerTreeNode& a, const PlayerTreeNode& b) {
  return sortsBeforeInList(a.text, b.text);
}

}  // namespace

void deletePlayer(Database& db, int player) {
  if (player < 1 || player > db.recordCount(TableKind::Players)) return;
  PlayerRecord record = db.readRecord<PlayerRecord>(player);
  record.setReportName("#");
  db.writeRecord(player, record);
  // Set before the scorecards are touched, so the change to the player's record is marked even if
  // a card write then fails.
  db.markModified();

  std::vector<ScorecardRecord> cards = db.readAll<ScorecardRecord>();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    bool changed = false;
    for (int j = 1; j <= ScorecardRecord::kMaxPlayers; ++j) {
      ScorecardRow row = cards[i].row(j);
      // The search runs on after a match, so a player entered on several rows of one card is
      // cleared from each of them.
      if (row.player != player) continue;
      row.player = 0;
      cards[i].setRow(j, row);
      changed = true;
    }
    // Unchanged cards would be written back byte for byte; they are left alone.
    if (changed) db.writeRecord(static_cast<int>(i) + 1, cards[i]);
  }
}

void setPlayerActive(Database& db, int player, bool ticked) {
  if (player < 1 || player > db.recordCount(TableKind::Players)) return;
  PlayerRecord record = db.readRecord<PlayerRecord>(player);
  record.setActive(ticked ? 1 : 0);
  db.writeRecord(player, record);
  db.markModified();
}

PlayerList::PlayerList(Database& db, EditContext& context) : db_(db), context_(context) {
  std::vector<ClubRecord> clubs = db_.readAll<ClubRecord>();
  // Where each club's node stands, so that placing a player costs no search of the tree.
  std::vector<int> clubNode(clubs.size() + 1, -1);
  int allowed = db_.header.allowedClub();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trimRight(clubs[i].name());
    if (name == "#") continue;
    int club = static_cast<int>(i) + 1;
    // With allowedClub() at 0 the first live club starts open, even when record 1 is freed;
    // otherwise only the club with that number does.
    bool expanded = allowed == 0 ? nodes_.empty() : club == allowed;
    clubNode[i + 1] = static_cast<int>(nodes_.size());
    nodes_.push_back(PlayerTreeNode{clubKey(club), name, false, expanded, {}, {}, false});
  }
  const NameTable clubNames(db_, kClubShortName);
  std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& player = players[i];
    if (player.reportName()[0] == '#') continue;
    int club = player.club();
    PlayerTreeNode node = playerNode(static_cast<int>(i) + 1, player, clubNames.name(club));
    // With three clubs of which the second is freed, clubNode is {-1, 0, -1, 1}: a player of club
    // 3 goes under nodes_[1], while clubs 0, 2 and 4 give -1.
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
    std::stable_sort(node.children.begin(), node.children.end(), sortsBefore);
  markAlikeNames();
}

PlayerTreeNode PlayerList::playerNode(int n, const PlayerRecord& player,
                                      const std::string& clubName) const {
  PlayerTreeNode node{playerKey(n), listName(player), player.active() == 1, false, {}, {}, false};
  // A date never entered may hold zero bytes: the text ends at the first of them.
  const std::string stored = player.dateOfBirth();
  std::string born = trimRight(std::string_view(stored).substr(0, stored.find('\0')));
  // Both marks count as no club name, so neither reaches the detail text. The comma appears just
  // when both parts exist: a club alone gives "Riverside", a date alone "04/07/1990".
  std::string club = clubName == "#" || clubName == "####" ? std::string() : clubName;
  node.detail = club.empty() || born.empty() ? club + born : club + ", " + born;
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
  return containsText(player.text, filter_) || containsText(player.detail, filter_);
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
    if (containsText(node.text, filter_)) {
      shown.push_back(node);
      continue;
    }
    // The club is rebuilt without its children so that only matching players are copied in; with
    // none it is left out. The alike flags come from the full tree, so a namesake hidden by the
    // filter still counts.
    PlayerTreeNode club{node.key, node.text, node.ticked, node.expanded, {}, node.detail, false};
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
    // Needs the children already sorted by sortsBefore. A new "Smith" lands after the Smiths
    // already there.
    auto at = std::upper_bound(children.begin(), children.end(), node, sortsBefore);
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
  // Remembered here so that the answer applies to this player even if the selection moves
  // meanwhile.
  playerAsked_ = player;
  return Message{"Do you really want to delete this player?",
                 MessageIcon::Question,
                 MessageButtons::YesNo,
                 {}};
}

Result<void> PlayerList::confirmDelete(Answer answer) {
  int player = playerAsked_;
  // One question allows one deletion; an answer without a question finds 0 and does nothing.
  playerAsked_ = 0;
  if (player <= 0 || answer != Answer::Yes) return {};
  if (Result<void> deleted = reportStoreFailure([&] { deletePlayer(db_, player); }); !deleted)
    return deleted;
  removeNode(playerKey(player));
  return {};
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
  if (Result<void> pruned =
          reportStoreFailure([&] { pruneDictionary(db_, DictionaryKind::Players); });
      !pruned)
    return pruned;
  open_ = false;
  return {};
}

}  // namespace ovalbook
