#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reference/lookups.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"
#include "store/text_encoding.h"
#include "store/text_order.h"

namespace ovalbook {

// The team dialog of the list editor: a team name and the club it plays for. It is handed a
// name and a club number and gives them back changed by OK, or as handed over after Cancel.
class TeamEntry {
 public:
  static constexpr const char* kCaption = "Enter Team";
  static constexpr int kNameLength = 20;   // Text1
  static constexpr int kFieldLength = 30;  // the team record's name field, in bytes
  static constexpr int kClubEntryGap = 60;

  // Opening: fills "Choose Club", sorted in order, and shows the handed-over values.
  TeamEntry(const Database& db, std::string teamName, int club,
            const TextOrder& order = storedTextOrder());

  // "Enter Name", as typed.
  const std::string& nameText() const { return nameText_; }
  void setNameText(std::string text) { nameText_ = std::move(text); }

  // "Choose Club": the live clubs, sorted, each the trimmed name, 60 spaces and the club's
  // record number. chosenClub() is the index of the chosen entry, -1 for none.
  const std::vector<std::string>& clubEntries() const { return clubs_.entries; }
  int chosenClub() const { return chosenClub_; }
  bool chooseClub(int index);

  // "OK": takes the name and the chosen club; closes unless no club is chosen or the name is
  // too long for its field, in which case the message is shown and the dialog stays open.
  Result<void> ok();
  // "Cancel": closes, leaving the values as they were.
  void cancel() { open_ = false; }

  bool isOpen() const { return open_; }
  // The values handed back.
  const std::string& teamName() const { return teamName_; }
  int club() const { return club_; }

 private:
  TextEncoding encoding_;
  std::string teamName_;
  int club_;
  std::string nameText_;
  ClubChoices clubs_;
  int chosenClub_ = -1;
  bool open_ = true;
};

}  // namespace ovalbook
