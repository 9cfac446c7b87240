#pragma once

#include <QString>

namespace ovalbook {

class Database;
class Platform;

// Draws the statistics window for a player report and for a team report, the report viewer
// with a long report, and the bar and pie charts of the database's leading points scorer, into
// Form6-Player.png, Form6-Team.png, Form8.png, Form10-Bar.png and Form10-Pie.png in outDir.
// Returns false when a picture could not be written.
bool renderStatisticsWindows(Database& db, Platform& platform, const QString& outDir);

}  // namespace ovalbook
