#include "site/site_outcome.h"

namespace ovalbook {

Message siteCompletionMessage(const SiteOutcome& outcome) {
  std::string text = "Web Generation Complete. All files have been saved in the " + outcome.folder +
                     " sub-directory as " + outcome.prefix + "*.htm";
  // The pictures are named only when there are some.
  if (outcome.pictures) {
    text += " and " + outcome.prefix +
            "*.jpg.  Please transfer these files to your web site in lower case.";
  } else {
    text += ".  Please transfer these files to your web site in lower case.";
  }
  text += "\n\nThe home page for this database is " + outcome.homePage;
  for (const auto& [grade, page] : outcome.gradeHomePages)
    text += "\nThe home page for " + grade + " is " + page;
  return Message{text, MessageIcon::Information, MessageButtons::Ok, {}};
}

}  // namespace ovalbook
