#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matches/edit_context.h"
#include "store/database.h"
#include "store/message.h"
#include "store/records.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// A match in use that names a player: on a shown row of one of its scorecards, as a captain or as
// the man of the match. The scores are the home and away points as the match window and the
// competition table count them (a side recorded player by player from its scorecard, any other
// side from its typed points), before and after the player's rows are gone.
struct PlayerMatch {
  int match = 0;
  std::string description;  // "12/03/2027 Riverside A v Eastwood A"
  std::array<long long, 2> scoreBefore{};
  std::array<long long, 2> scoreAfter{};
  int resultBefore = -1;  // stored result: -1 none, 0 no result, 1 home win, 2 away win, 3 drawn
  int resultAfter = -1;
  bool operator==(const PlayerMatch&) const = default;
};

// Everything deleting a player changes, worked out before anything is written: the question
// counts his matches, the notice afterwards lists them, and every record the delete writes is
// named here (the player, these scorecards and matches), so the whole delete can be kept and
// put back as one step.
struct PlayerRemoval {
  int player = 0;
  std::string name;                  // as the player list shows him
  std::string club;                  // his club's name; "" when he has none
  std::vector<PlayerMatch> matches;  // in record order
  std::vector<int> scorecards;       // every scorecard record with a row naming him
  bool operator==(const PlayerRemoval&) const = default;
};

PlayerRemoval planPlayerRemoval(const Database& db, int player);
// Frees the player (report name "#", every other field kept, so the slot is reused by the next
// new player) and takes him out of the records the plan names: each row naming him becomes an
// empty row, a match naming him as captain or man of the match names no one, and a match whose
// stored result was the one its scores gave takes the one the remaining scores give. A write
// that fails puts back what was already written before the failure is passed on.
void removePlayer(Database& db, const PlayerRemoval& removal);
// planPlayerRemoval and removePlayer in one.
void deletePlayer(Database& db, int player);
// Stores a player's active state from a ticked or cleared box.
void setPlayerActive(Database& db, int player, bool ticked);

// One node of the player tree: a club ("C" and its record number) with its players as children
// sorted by text, or a player ("P" and his record number) with his list name as text.
struct PlayerTreeNode {
  std::string key;
  std::string text;
  bool ticked = false;
  bool expanded = false;
  std::vector<PlayerTreeNode> children;
  // A player's club and date of birth, "Riverside, 04-Jul-1990": what tells him apart from the
  // players listed under the same name. alike: another player is listed under that name.
  std::string detail;
  bool alike = false;
  // The date of birth as stored ("04/07/1990"), so that a filter typed that way finds him too.
  std::string storedBirth;
};

// What the view shows once a delete question is answered: what changed in the matches, when
// the player was taken out of any.
struct PlayerDeleteOutcome {
  std::optional<Message> notice;
};

// What the view does after "Edit": show a message, or show the player editor for
// ctx.currentPlayer and call playerEditorClosed() when it ends.
struct PlayerListStep {
  std::optional<Message> message;
  bool showPlayerEditor = false;
};

// The player list window without its widgets: every live player under his club, with his active
// state in the node's check box. Every change is written to the store at once.
class PlayerList {
 public:
  static constexpr const char* kCaption = "Player List";
  static constexpr const char* kActiveLabel = "Checkbox shows 'Active' status";

  // Opening: the club nodes in record order, one of them expanded, then the player nodes.
  // Each club's players are listed in the given order of their names.
  PlayerList(Database& db, EditContext& context, const TextOrder& order = storedTextOrder());

  // The top-level nodes: clubs in record order, then players without a listed club.
  const std::vector<PlayerTreeNode>& nodes() const { return nodes_; }
  const PlayerTreeNode* find(std::string_view key) const;

  // The filter box: only the players whose name, club or date of birth holds the text (any
  // letter case, with or without accents: "mull" finds "Müller") are shown, under their clubs,
  // which open to show them; a club whose name holds it is shown with all its players. An empty
  // text shows every node.
  void setFilter(std::string_view text);
  const std::string& filter() const { return filter_; }
  // nodes() as the filter leaves them.
  std::vector<PlayerTreeNode> shownNodes() const;
  const std::string& selectedKey() const { return selected_; }  // "": none
  bool select(std::string_view key);
  bool setExpanded(std::string_view key, bool expanded);

  // "Edit" or a double click.
  PlayerListStep edit();
  // "NEW": ctx.currentPlayer becomes 0; the view shows the player editor.
  void newPlayer();
  // The player editor opened by "Edit" or "NEW" has ended; saved is its result.
  void playerEditorClosed(bool saved);

  // "Delete" or the Delete key: the question to ask, or the message when no player is selected.
  // It names the player and his matches. A player without matches: Yes or No, No the default.
  // A player with matches: "Make Inactive" (No, the default), "Delete and Remove from N
  // Matches" (Yes) or Cancel.
  std::optional<Message> pressDelete();
  // The answer to the question. Yes deletes the player and takes him out of his matches (the
  // outcome's notice says which); No makes a player with matches inactive. A message says a
  // write failed and the player stays in the list as he was.
  Result<PlayerDeleteOutcome> confirmDelete(Answer answer);

  // The user ticks or clears a node's box; the active state of a player is stored at once. A
  // message says the write failed and the box keeps its state.
  Result<void> tick(std::string_view key, bool ticked);

  // The store changed under the window (an undo or redo): the tree is filled again, keeping
  // the filter, the clubs opened and the selection where its player is still listed.
  void reload();

  // "Close": tidies the name dictionary's player entries and closes. A message says a write
  // failed and the window stays open.
  Result<void> close();
  bool isOpen() const { return open_; }

 private:
  enum class EditorUse { None, Edit, New };
  PlayerTreeNode* findNode(std::string_view key);
  void addPlayerNode(int n, const PlayerRecord& player);
  PlayerTreeNode playerNode(int n, const PlayerRecord& player, const std::string& clubName) const;
  void markAlikeNames();
  bool passes(const PlayerTreeNode& player) const;
  void removeNode(std::string_view key);
  int selectedPlayer() const;

  Database& db_;
  EditContext& context_;
  const TextOrder& order_;
  std::vector<PlayerTreeNode> nodes_;
  std::string selected_;
  std::string filter_;
  EditorUse editorUse_ = EditorUse::None;
  int editedPlayer_ = 0;
  std::optional<PlayerRemoval> removalAsked_;
  bool open_ = true;
};

}  // namespace ovalbook
