#pragma once

#include "store/database.h"

namespace ovalbook {

enum class DictionaryKind { Teams = 1, Players = 2, Grades = 3, Grounds = 4, Clubs = 5 };

// Retires the entries of one kind whose target no longer exists under the stored name, and
// drops a free entry at the end of the table when the walk reaches it.
void pruneDictionary(Database& db, DictionaryKind kind);

}  // namespace ovalbook
