#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/duplicate_players.h"
#include "store/database.h"
#include "store/message.h"

namespace ovalbook {

// The "Find Duplicate Players" window: the list of likely duplicates, the preview of merging
// the chosen pair (which of the two is kept can be swapped) and the merge.
class DuplicatePlayersForm {
 public:
  explicit DuplicatePlayersForm(Database& db);

  // The list: each pair's two players and why they look like one (UTF-8).
  const std::vector<DuplicatePair>& pairs() const { return pairs_; }
  std::string summary() const;

  int chosen() const { return chosen_; }  // -1 none
  void choosePair(int index);
  // Keeps the other player of the pair and merges the first one into him.
  void swapKept();
  int keep() const { return keep_; }
  int drop() const { return drop_; }
  // The preview of the chosen pair's merge, or why it cannot be made.
  const std::vector<std::string>& previewLines() const { return lines_; }
  bool canMerge() const { return merge_.has_value(); }

  // Writes the chosen merge as one undo step and lists the duplicates anew; the message when it
  // was refused.
  std::optional<Message> merge();

 private:
  void preview();

  Database& db_;
  std::vector<DuplicatePair> pairs_;
  int chosen_ = -1;
  int keep_ = 0;
  int drop_ = 0;
  std::optional<PlayerMerge> merge_;
  std::vector<std::string> lines_;
};

}  // namespace ovalbook
