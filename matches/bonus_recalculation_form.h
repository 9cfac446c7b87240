#pragma once

#include <optional>
#include <string>
#include <vector>

#include "matches/bonus_recalculation.h"
#include "matches/calendar_date.h"
#include "matches/date_entry.h"
#include "store/database.h"
#include "store/message.h"
#include "store/pick_list.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// One match of the preview, as the window lists it.
struct BonusChangeLine {
  int match = 0;
  std::string date;  // "13-Mar-2027"
  std::string homeTeam;
  std::string awayTeam;
  std::string before;  // "1 - 0": home, then away
  std::string after;
  bool operator==(const BonusChangeLine&) const = default;
};

// "Recalculate Bonus Points": a grade and the days to look at, the preview of the bonus points
// the competition's rules would change, and Apply. The preview is of the choices as they stood
// when it was made; changing one drops it, so Apply never writes what the user has not seen.
class BonusRecalculationForm {
 public:
  BonusRecalculationForm(Database& db, bool leagueMode, const TextOrder& order = storedTextOrder());

  // Live grades, by name.
  const PickList& grades() const { return grades_; }
  void chooseGrade(int index);
  // The day boxes: match days, either of which may be left blank for an open end.
  static DateRules dayRules();
  void chooseFrom(std::optional<CalendarDate> day);
  void chooseTo(std::optional<CalendarDate> day);

  // Makes the preview; a refusal when there is nothing to look at yet (no grade, the days the
  // wrong way round, rules that give no bonus points).
  std::optional<Message> preview();
  bool previewed() const { return previewed_; }
  const std::vector<BonusChangeLine>& lines() const { return lines_; }
  // "3 matches change." or why none does, once previewed; "" before.
  std::string summary() const;
  bool canApply() const { return previewed_ && !changes_.empty(); }

  // Writes the preview as one undo step and says how many matches it changed. The preview is
  // dropped: it shows the database as it was.
  Result<std::string> apply();

 private:
  void dropPreview();

  Database& db_;
  bool leagueMode_;
  PickList grades_;
  BonusSelection selection_;
  bool previewed_ = false;
  std::vector<BonusChange> changes_;
  std::vector<BonusChangeLine> lines_;
};

}  // namespace ovalbook
