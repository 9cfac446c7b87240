#pragma once

#include <optional>
#include <string>

#include "store/message.h"

namespace ovalbook {

class Database;

// A player's position is kept as its number in the code's list, so a database switched to the
// other rugby code shows other positions for the same players: union's "Fly Half" (8) is
// league's "Second Row". Switching is the open database's choice, made in the main window.

// "Rugby League" or "Rugby Union".
std::string rugbyCodeName(bool league);

// The question to ask before the open database is switched to the code toLeague names (from
// the other one): how many players' positions change and how, with Yes ("Switch to ...") to
// switch and No ("Keep ...", the default) to keep it. Nothing when no player's position would
// change (no players, or none with a position), which needs no question.
std::optional<Message> rugbyCodeSwitchQuestion(const Database& db, bool toLeague);

}  // namespace ovalbook
