#pragma once

#include <QString>

namespace ovalbook {

class Database;
class Platform;

// Draws the windows of a competition's rules, filled from db, into PNG files in outDir named
// after the windows: the settings' "Points" tab with rules and tie-breakers chosen, the points
// deductions with two of them, and the bonus points recalculation's preview. What they need is
// written as undo steps and undone before it returns, so the database is left as it was. False
// when a file could not be written.
bool renderCompetitionWindows(Database& db, Platform& platform, const QString& outDir);

}  // namespace ovalbook
