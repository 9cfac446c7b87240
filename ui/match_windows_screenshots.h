#pragma once

#include <QString>

namespace ovalbook {

class Database;
class Platform;

// Draws MatchSelect, MatchForm and Form1 (also in goals mode, "Form1-Goals"), filled from db,
// into PNG files in outDir named after the windows; also Form1 with roles and cards typed in
// ("Form1-RolesAndCards") and MatchForm with a penalty try to each side
// ("MatchForm-PenaltyTries"). The match shown is the first one with
// scorecards on both sides; nothing is saved, and the goals setting is put back afterwards.
// False when a file could not be written or the database holds no such match.
bool renderMatchWindows(Database& db, Platform& platform, const QString& outDir);

}  // namespace ovalbook
