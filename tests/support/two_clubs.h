#pragma once

// Two clubs with a team and two players each (Smith and Adams of Wanderers, Brown of Rovers) and
// a grade: the smallest database a match can be entered in.

#include "matches/edit_context.h"
#include "store/database.h"
#include "tests/support/database_builder.h"

namespace ovalbook::testing {

struct TwoClubs {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int smith = b.player("Smith", wanderers);
  int adams = b.player("Adams", wanderers);
  int brown = b.player("Brown", rovers);
  int grade = b.grade("First Grade");
  EditContext context;
  Database& db() { return b.db(); }
};

}  // namespace ovalbook::testing
