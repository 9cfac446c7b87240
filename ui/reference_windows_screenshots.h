#pragma once

#include <QString>

namespace ovalbook {

class Database;
class Platform;

// Draws the list editor (clubs and teams), EnterName, Enterteam, frmPlayerList and Form5,
// filled from db, into PNG files in outDir named after the windows. Nothing is written to the
// database: the windows are closed without their OK or Close. False when a file could not be
// written.
bool renderReferenceWindows(Database& db, Platform& platform, const QString& outDir);

}  // namespace ovalbook
