#include "site/site_outcome.h"

namespace ovalbook {

namespace {

std::string countOf(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

Message siteCompletionMessage(const SiteOutcome& outcome) {
  // The names are lower case already, and the counts say what a second generation changed.
  std::string text = "Web Generation Complete. " + countOf(outcome.written, "file", "files") +
                     " written, " + std::to_string(outcome.unchanged) + " unchanged, " +
                     std::to_string(outcome.removed) + " removed.";
  text += "\n\nThe home page for this database is " + outcome.folder + outcome.homePage;
  for (const auto& [grade, page] : outcome.gradeHomePages)
    text += "\nThe home page for " + grade + " is " + outcome.folder + page;
  return Message{text, MessageIcon::Information, MessageButtons::Ok, {}};
}

}  // namespace ovalbook
