#pragma once

#include "reference/list_editor.h"

class QWidget;

namespace ovalbook {

struct WindowContext;

// The editors of the reference data and the players, each shown modally over parent.

// Setup for one table: clubs, grades, grounds or teams.
void showListEditor(QWidget* parent, const WindowContext& context, ListKind kind);
// frmPlayerList, with the player editor behind its Edit and NEW. The context's rugby code
// chooses the position list.
void showPlayerList(QWidget* parent, const WindowContext& context);
// Form5 for context.editing.currentPlayer (0 for a new player). True when it ended by saving;
// the player's record number is then in context.editing.currentPlayer.
bool showPlayerEditor(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
