/*
 * Sorts a finished report's parts once, so that single players' shares can then be copied out of
 * it. The constructor notes which parts stand before the first row and which row is a player's,
 * both as indexes into the report's parts; appendTo copies the noted parts and that one row into a
 * page.
 */
#include "site/record_section.h"

namespace ovalbook {

RecordSection::RecordSection(ReportDocument report) : report_(std::move(report)) {
  using Kind = ReportDocument::PartKind;
  const auto& parts = report_.parts();
  bool rows = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ReportDocument::Part& part = parts[i];
    if (part.kind == Kind::Row) {
      rows = true;
      const int p = part.records.player;
      if (p < 1) continue;
      // Grown only to the highest number met: player 7 coming first gives 8 slots, with 0 to 6 at
      // -1.
      if (rowOfPlayer_.size() <= static_cast<std::size_t>(p))
        rowOfPlayer_.resize(static_cast<std::size_t>(p) + 1, -1);
      if (rowOfPlayer_[static_cast<std::size_t>(p)] < 0)
        rowOfPlayer_[static_cast<std::size_t>(p)] = static_cast<int>(i);
    } else if (!rows && part.kind != Kind::PageEnd && part.kind != Kind::PageFoot) {
      frame_.push_back(i);
    }
  }
}

bool RecordSection::hasRow(int player) const {
  return player > 0 && static_cast<std::size_t>(player) < rowOfPlayer_.size() &&
         rowOfPlayer_[static_cast<std::size_t>(player)] >= 0;
}

void RecordSection::appendTo(ReportDocument& page, int player, const DocumentEdit& edit) const {
  if (!hasRow(player)) return;
  const auto& parts = report_.parts();
  for (std::size_t i : frame_) copyPart(report_, parts[i], page, CopyAs::Section, edit);
  copyPart(report_, parts[static_cast<std::size_t>(rowOfPlayer_[static_cast<std::size_t>(player)])],
           page, CopyAs::Section, edit);
  // Nothing after the chosen row is copied, so the table is closed here.
  page.endTable(kInHtml);
}

}  // namespace ovalbook
