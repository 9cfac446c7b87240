#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/header_record.h"
#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

// The names of a site's files: the database's file prefix, lower case, then a fixed part or a
// record number, so no text from a record reaches a file name and a page keeps its name from
// one generation to the next. Only letters, digits, "-" and "_" are used.
class SiteNames {
 public:
  explicit SiteNames(std::string prefix) : prefix_(std::move(prefix)) {}

  const std::string& prefix() const { return prefix_; }
  std::string home() const { return prefix_ + "home.htm"; }
  std::string players() const { return prefix_ + "players.htm"; }
  std::string player(int record) const { return numbered("p", record, ".htm"); }
  std::string barChart(int record) const { return numbered("p", record, "bar.jpg"); }
  std::string pieChart(int record) const { return numbered("p", record, "pie.jpg"); }
  std::string match(int record) const { return numbered("m", record, ".htm"); }
  // The results of one season, named by the year it begins in.
  std::string seasonResults(int year) const { return numbered("s", year, "results.htm"); }
  std::string debutOrder(int club) const { return numbered("c", club, "debut.htm"); }
  // The pages of a section: grade 0 is the whole site, another grade its own section.
  std::string gradeHome(int grade) const { return numbered("g", grade, "grade.htm"); }
  std::string sectionPage(int grade, std::string_view page) const;

 private:
  std::string numbered(std::string_view kind, int record, std::string_view end) const;
  std::string prefix_;
};

// The file prefix of the HTML settings as file names use it (lower case), or the message that
// refuses it: none set, or one holding anything but letters, digits, "-" and "_".
Result<std::string> checkSitePrefix(const HeaderRecord& settings);

// The destination folder of the HTML settings as typed, without its padding.
std::string siteDestination(const HeaderRecord& settings);

// The destination folder ending with "/", or the message that refuses it: none given, not a
// folder, or one the user may not write into.
Result<std::string> checkSiteFolder(const std::string& destination);

// The box of the HTML settings that a refusal of the site asks to be filled in.
enum class HtmlSettingsBox { FilePrefix, Destination };

// A refusal of checkSitePrefix or checkSiteFolder, and the box that mends it.
struct SiteSettingsProblem {
  HtmlSettingsBox box;
  Message message;
};

// The first HTML setting that stops a site from being written into destination, or nothing
// when both can be used. The message keeps its words and offers to go where they point: its
// "Open HTML Config..." (Ok, the default) opens the HTML settings at the box, "Close" (Cancel)
// does not.
std::optional<SiteSettingsProblem> siteSettingsProblem(const HeaderRecord& settings,
                                                       const std::string& destination);

}  // namespace ovalbook
