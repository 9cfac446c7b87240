/*
 * Fills the team dialog from the values handed in, tracks the chosen list entry, and on OK turns
 * that entry back into a club number. Until OK, edits touch only the typed text and the index, so
 * the values handed back stay unchanged.
 */
#include "reference/team_entry.h"

#include <algorithm>

#include "reference/lookups.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

TeamEntry::TeamEntry(const Database& db, std::string teamName, int club, const TextOrder& order)
    : encoding_(db.header.textEncoding()),
      teamName_(std::move(teamName)),
      club_(club),
      clubs_(clubChoices(db, kClubEntryGap, order)) {
  if (!teamName_.empty()) nameText_ = teamName_;
  // A club number beyond the list's length plus one is left unchosen.
  if (club_ >= 1 && club_ <= static_cast<int>(clubs_.entries.size()) + 1)
    chosenClub_ = clubs_.indexOf(club_);
}

bool TeamEntry::chooseClub(int index) {
  // -1 is accepted because it stands for no choice; a refused index leaves the earlier choice
  // standing.
  if (index < -1 || index >= static_cast<int>(clubs_.entries.size())) return false;
  chosenClub_ = index;
  return true;
}

Result<void> TeamEntry::ok() {
  if (auto tooLong = fieldOverflow(trimRight(nameText_), kFieldLength, "The team name", encoding_))
    return *tooLong;
  teamName_ = nameText_;
  club_ = clubs_.clubAt(chosenClub_);
  if (club_ > 0) {
    open_ = false;
    return {};
  }
  return criticalMessage("You must select a club for this team");
}

}  // namespace ovalbook
