#pragma once

#include "reference/list_editor.h"

class QWidget;

namespace ovalbook {

class Database;
class Platform;
struct EditContext;

// The editors of the reference data and the players, each shown modally over parent.

// Setup for one table: clubs, grades, grounds or teams.
void showListEditor(QWidget* parent, Database& db, Platform& platform, ListKind kind);
// frmPlayerList, with the player editor behind its Edit and NEW. leagueMode chooses the
// position list of the rugby league (true) or union.
void showPlayerList(QWidget* parent, Database& db, Platform& platform, EditContext& ctx,
                    bool leagueMode);
// Form5 for ctx.currentPlayer (0 for a new player). True when it ended by saving; the
// player's record number is then in ctx.currentPlayer.
bool showPlayerEditor(QWidget* parent, Database& db, Platform& platform, EditContext& ctx,
                      bool leagueMode);

}  // namespace ovalbook
