/*
 * Composes file names from a prefix, and checks the two settings a site depends on, the prefix and
 * the destination folder. Each check returns either the value in the form the names and paths
 * need, or a message. For the settings dialog the same two checks run in turn, and the first
 * refusal is wrapped with its box and its buttons.
 */
#include "site/site_names.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "store/formatting.h"

namespace ovalbook {

namespace {

constexpr const char* kNoPrefix =
    "The HTML file prefix has not been set up.  Please enter a 3 character file prefix in the "
    "CONFIG menu.";
constexpr const char* kInvalidFolder =
    "The HTML directory path is invalid.  Please configure a valid HTML Dest. Directory path in "
    "the CONFIG menu.";

bool isNameCharacter(char c) {
  // Capitals are missing here because the prefix is put into lower case before it is tested.
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A fixed-width setting without the blanks around it (a field never written reads as blanks).
std::string settingText(const std::string& field) {
  return trim(field);
}

}  // namespace

std::string SiteNames::sectionPage(int grade, std::string_view page) const {
  // With prefix "abc" and page "list", grade 0 gives "abclist.htm" and grade 3 gives
  // "abcg3list.htm".
  if (grade == 0) return prefix_ + std::string(page) + ".htm";
  return numbered("g", grade, std::string(page) + ".htm");
}

std::string SiteNames::numbered(std::string_view kind, int record, std::string_view end) const {
  return prefix_ + std::string(kind) + std::to_string(record) + std::string(end);
}

Result<std::string> checkSitePrefix(const HeaderRecord& settings) {
  std::string text = settingText(settings.htmlFilePrefix());
  if (text.empty()) return criticalMessage(kNoPrefix);
  // The cast to unsigned char matters, as std::tolower is undefined for the negative values a
  // plain char may hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char c : text) {
    if (!isNameCharacter(c)) {
      return criticalMessage("The HTML file prefix \"" + text +
                             "\" cannot start a file name.  Please enter a 3 character file "
                             "prefix of letters, digits, \"-\" or \"_\" in the CONFIG menu.");
    }
  }
  return text;
}

std::optional<SiteSettingsProblem> siteSettingsProblem(const HeaderRecord& settings,
                                                       const std::string& destination) {
  // Keeps the text of the refusal and replaces its buttons, their labels and the default answer.
  auto offered = [](HtmlSettingsBox box, Message message) {
    message.buttons = MessageButtons::OkCancel;
    message.labels = {{Answer::Ok, "Open HTML Config..."}, {Answer::Cancel, "Close"}};
    message.defaultAnswer = Answer::Ok;
    return SiteSettingsProblem{box, std::move(message)};
  };
  // The prefix comes first, so when both settings are unusable the folder is reported after the
  // prefix has been mended.
  if (Result<std::string> prefix = checkSitePrefix(settings); !prefix)
    return offered(HtmlSettingsBox::FilePrefix, prefix.failure());
  if (Result<std::string> folder = checkSiteFolder(destination); !folder)
    return offered(HtmlSettingsBox::Destination, folder.failure());
  return std::nullopt;
}

std::string siteDestination(const HeaderRecord& settings) {
  return settingText(settings.htmlDestinationDirectory());
}

Result<std::string> checkSiteFolder(const std::string& destination) {
  const std::string& text = destination;
  std::error_code ec;
  // The error code form of is_directory reports a path that cannot be examined as false instead of
  // throwing, so it is refused like a missing folder.
  if (text.empty() || !std::filesystem::is_directory(text, ec))
    return criticalMessage(kInvalidFolder);
  // Creating a file in a folder takes both write and search permission on it, hence the two flags.
  if (::access(text.c_str(), W_OK | X_OK) != 0) {
    return criticalMessage("The HTML directory " + text +
                           " cannot be written to.  Please configure a folder you may write "
                           "into as the HTML Dest. Directory in the CONFIG menu.");
  }
  std::string folder = text;
  // The text is known not to be empty here, so back() is valid. The closing slash lets callers
  // join a file name straight on.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace ovalbook
