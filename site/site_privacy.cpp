/*
 * Edits reports on their way to the web site so that players left off it go unnamed and dates of
 * birth stay out unless allowed. The constructor builds a flag per player number and a list of the
 * texts that name flagged players; later calls only read these, so database changes after that
 * need a new object. published copies a whole report with publishRow and publishText as its
 * callbacks, and both share the name list.
 */
#include "site/site_privacy.h"

#include <algorithm>

#include "reference/lookups.h"
#include "site/document_copy.h"
#include "stats/report_type.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

constexpr std::string_view kYoungestHeading = "DOB         Age";
constexpr std::string_view kYoungestHeadingShown = "Age";

// "18y 3m" in whole years: "18".
std::string wholeYears(const std::string& age) {
  const auto y = age.find('y');
  return y == std::string::npos ? age : age.substr(0, y);
}

// The search resumes after the inserted text, so a name such as "Play" is not found again inside
// "Player" and the loop ends; what must not be empty.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

SitePrivacy::SitePrivacy(const Database& db, bool showDatesOfBirth)
    : showDatesOfBirth_(showDatesOfBirth) {
  const std::vector<PlayerRecord> players = db.readAll<PlayerRecord>();
  // Player numbers start at 1, so slot 0 stays false and record i fills slot i + 1.
  leftOff_.assign(players.size() + 1, false);
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& p = players[i];
    if (!p.leftOffWebSite() || isFreedName(p.reportName())) continue;
    leftOff_[i + 1] = true;
    const std::string first = trim(p.firstName());
    const std::string last = trim(p.lastName());
    for (std::string name : {trim(p.reportName()), trim(listName(p)), trim(first + " " + last),
                             trim(entityName(db, kPlayerName, static_cast<int>(i) + 1))}) {
      // A name of a letter or two would take letters out of every other word.
      if (name.size() >= 3) names_.push_back(std::move(name));
    }
  }
  // Longest first: with "Ann Lee" and "Ann Leeson" both listed, replacing the shorter one first
  // would turn the second into "Playerson".
  std::sort(names_.begin(), names_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
}

bool SitePrivacy::leftOff(int player) const {
  return player > 0 && static_cast<std::size_t>(player) < leftOff_.size() &&
         leftOff_[static_cast<std::size_t>(player)];
}

std::string SitePrivacy::shownName(int player, std::string name) const {
  return leftOff(player) ? std::string(kUnnamed) : name;
}

std::string SitePrivacy::publishText(std::string_view text, bool youngestList) const {
  std::string out(text);
  for (const std::string& name : names_) replaceAll(out, name, kUnnamed);
  if (youngestList && !showDatesOfBirth_) replaceAll(out, kYoungestHeading, kYoungestHeadingShown);
  return out;
}

bool SitePrivacy::publishRow(ReportRow& row, bool youngestList, const std::string& today) const {
  std::vector<ReportCell>& cells = row.cells;
  if (!showDatesOfBirth_ && !cells.empty() && trim(cells.front().text) == "Born") return false;
  bool named = false;
  for (ReportCell& cell : cells) {
    if (cell.kind != CellKind::Text) continue;
    const std::string shown = trim(cell.text);
    // In a left-off player's row the first text cell becomes the placeholder whatever it reads;
    // later ones change only where they hold a listed name.
    const bool his = leftOff(row.records.player) && !named;
    if (his || std::find(names_.begin(), names_.end(), shown) != names_.end()) {
      cell.text = kUnnamed;
      named = true;
    } else {
      cell.text = publishText(cell.text, false);
    }
  }
  // Cleared only now, because the loop above still needs the number to tell whose row it is.
  if (leftOff(row.records.player)) row.records.player = 0;
  if (youngestList && !showDatesOfBirth_) {
    // The date gives way to the age in years, which takes its place in the line.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Only the first date cell is handled: name, date, "18y 3m" becomes name, "18", keeping the
      // date's spacing and dropping the cell after it.
      if (cells[i].kind != CellKind::Date) continue;
      const std::string age = wholeYears(ageText(cells[i].text, today));
      const int before = cells[i].before;
      cells[i] = spaced(textCell(age), before);
      if (i + 1 < cells.size()) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      break;
    }
  }
  return true;
}

ReportDocument SitePrivacy::published(const ReportDocument& report,
                                      const std::string& today) const {
  const bool youngest = report.reportType() == static_cast<int>(ReportType::YoungestPlayers);
  DocumentEdit edit;
  edit.row = [&](ReportRow& row) { return publishRow(row, youngest, today); };
  edit.text = [&](std::string_view text) { return publishText(text, youngest); };
  ReportDocument out;
  copyReport(report, out, CopyAs::Page, edit);
  return out;
}

}  // namespace ovalbook
