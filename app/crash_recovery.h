#pragma once

namespace ovalbook {

class Database;
class Platform;

// What start-up does with the working files a run that did not close (killed, crashed, the
// machine stopped) left behind with unsaved changes.
enum class RecoveryChoice {
  NothingToRecover,
  Recovered,  // the database is the one recovered, unsaved
  Discarded,  // the user said No: the working files are to go
};

// Asks "Ovalbook was not closed properly. Recover the unsaved changes to <file>?" when the
// working folder, which the caller holds, keeps unsaved changes. Called before anything replaces
// the working files; removes nothing itself, as a program ended while asking must keep them.
RecoveryChoice offerRecovery(Database& db, Platform& platform);

}  // namespace ovalbook
