#include "reference/team_entry.h"

#include <algorithm>

#include "reference/list_editor.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

TeamEntry::TeamEntry(const Database& db, std::string teamName, int club)
    : teamName_(std::move(teamName)), club_(club) {
  std::vector<ClubRecord> clubs = db.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trim(clubs[i].name());
    if (name == "#") continue;
    clubEntries_.push_back(name + std::string(kClubEntryGap, ' ') +
                           numberText(static_cast<int>(i) + 1));
  }
  std::stable_sort(clubEntries_.begin(), clubEntries_.end(), sortsBeforeInList);

  if (!teamName_.empty()) nameText_ = teamName_;
  // A club number beyond the list's length plus one is left unchosen.
  if (club_ >= 1 && club_ <= static_cast<int>(clubEntries_.size()) + 1) {
    auto found = std::find_if(clubEntries_.begin(), clubEntries_.end(),
                              [&](const std::string& e) { return entryRecordNumber(e) == club_; });
    if (found != clubEntries_.end()) chosenClub_ = static_cast<int>(found - clubEntries_.begin());
  }
}

bool TeamEntry::chooseClub(int index) {
  if (index < -1 || index >= static_cast<int>(clubEntries_.size())) return false;
  chosenClub_ = index;
  return true;
}

std::optional<Message> TeamEntry::ok() {
  teamName_ = nameText_;
  club_ = chosenClub_ < 0 ? 0 : entryRecordNumber(clubEntries_[static_cast<std::size_t>(chosenClub_)]);
  if (club_ > 0) {
    open_ = false;
    return std::nullopt;
  }
  return criticalMessage("You must select a club for this team");
}

}  // namespace ovalbook
