#include "matches/player_list.h"

#include <algorithm>

#include "reference/list_editor.h"
#include "reference/lookups.h"
#include "reference/name_dictionary.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"

namespace ovalbook {

namespace {

std::string clubKey(int club) { return "C" + std::to_string(club); }
std::string playerKey(int player) { return "P" + std::to_string(player); }

// The number after the key's letter; 0 when there is none.
int keyNumber(std::string_view key) {
  if (key.size() < 2) return 0;
  double value = numericValue(key.substr(1));
  return value >= 1 && value <= 1e9 ? static_cast<int>(value) : 0;
}

bool isPlayerKey(std::string_view key) { return !key.empty() && key[0] == 'P'; }

}  // namespace

void deletePlayer(Database& db, int player) {
  if (player < 1 || player > db.recordCount(TableKind::Players)) return;
  PlayerRecord record = db.readRecord<PlayerRecord>(player);
  record.setReportName("#");
  db.writeRecord(player, record);
  db.markModified();

  std::vector<ScorecardRecord> cards = db.readAll<ScorecardRecord>();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    bool changed = false;
    for (int j = 1; j <= ScorecardRecord::kMaxPlayers; ++j) {
      ScorecardRow row = cards[i].row(j);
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
  int allowed = db_.header.allowedClub();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trimRight(clubs[i].name());
    if (name == "#") continue;
    int club = static_cast<int>(i) + 1;
    bool expanded = allowed == 0 ? nodes_.empty() : club == allowed;
    nodes_.push_back(PlayerTreeNode{clubKey(club), name, false, expanded, {}});
  }
  std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i].reportName()[0] != '#') addPlayerNode(static_cast<int>(i) + 1, players[i]);
}

void PlayerList::addPlayerNode(int n, const PlayerRecord& player) {
  PlayerTreeNode node{playerKey(n), listName(player), false, false, {}};
  int club = player.club();
  PlayerTreeNode* parent = nullptr;
  if (club >= 1 && club <= db_.recordCount(TableKind::Clubs)) parent = findNode(clubKey(club));
  // A club that is not listed (a freed club) has no node: its players stand at the top level
  // like those without a club.
  if (parent == nullptr) {
    nodes_.push_back(std::move(node));
    return;
  }
  node.ticked = player.active() == 1;
  auto& children = parent->children;
  auto at = std::upper_bound(children.begin(), children.end(), node,
                             [](const PlayerTreeNode& a, const PlayerTreeNode& b) {
                               return sortsBeforeInList(a.text, b.text);
                             });
  children.insert(at, std::move(node));
}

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

void PlayerList::removeNode(std::string_view key) {
  auto matches = [&](const PlayerTreeNode& node) { return node.key == key; };
  std::erase_if(nodes_, matches);
  for (PlayerTreeNode& node : nodes_) std::erase_if(node.children, matches);
  if (selected_ == key) selected_.clear();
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

int PlayerList::selectedPlayer() const { return keyNumber(selected_); }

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

void PlayerList::playerEditorClosed(bool saved) {
  EditorUse use = editorUse_;
  editorUse_ = EditorUse::None;
  int player = context_.currentPlayer;
  if (use == EditorUse::None || !saved || player <= 0) return;
  if (use == EditorUse::Edit) removeNode(playerKey(editedPlayer_));
  addPlayerNode(player, db_.readRecord<PlayerRecord>(player));
  selected_ = playerKey(player);
}

std::optional<Message> PlayerList::pressDelete() {
  int player = isPlayerKey(selected_) ? selectedPlayer() : 0;
  if (player <= 0) return plainMessage("You need to select a player to delete");
  playerAsked_ = player;
  return Message{"Do you really want to delete this player?", MessageIcon::Question,
                 MessageButtons::YesNo, {}};
}

std::optional<Message> PlayerList::confirmDelete(Answer answer) {
  int player = playerAsked_;
  playerAsked_ = 0;
  if (player <= 0 || answer != Answer::Yes) return std::nullopt;
  if (std::optional<Message> failure = reportStoreFailure([&] { deletePlayer(db_, player); }))
    return failure;
  removeNode(playerKey(player));
  return std::nullopt;
}

std::optional<Message> PlayerList::tick(std::string_view key, bool ticked) {
  if (!isPlayerKey(key)) return std::nullopt;
  int player = keyNumber(key);
  if (player <= 0) return std::nullopt;
  if (std::optional<Message> failure =
          reportStoreFailure([&] { setPlayerActive(db_, player, ticked); }))
    return failure;
  if (PlayerTreeNode* node = findNode(key)) node->ticked = ticked;
  return std::nullopt;
}

std::optional<Message> PlayerList::close() {
  if (std::optional<Message> failure =
          reportStoreFailure([&] { pruneDictionary(db_, DictionaryKind::Players); }))
    return failure;
  open_ = false;
  return std::nullopt;
}

}  // namespace ovalbook
