#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "store/header_record.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// The user's answers, on this machine, to whether pages may copy a header file that a database
// names. A database may come from anyone; the file it names is copied only once its user said so
// here, in the HTML settings or when asked.
class HeaderFileConsent {
 public:
  virtual ~HeaderFileConsent() = default;
  // true allowed, false refused, nothing not asked yet.
  virtual std::optional<bool> answerFor(const std::string& path) const = 0;
  virtual void remember(const std::string& path, bool allowed) = 0;
};

// The answers kept in a small file of the user's own, one "yes PATH" or "no PATH" a line, which
// the desktop program and the command line both read. A file that cannot be read holds no
// answers; one that cannot be written keeps the answer for this run only.
class HeaderFileConsentFile : public HeaderFileConsent {
 public:
  explicit HeaderFileConsentFile(std::filesystem::path file);

  // $XDG_CONFIG_HOME/Ovalbook/header-files, or ~/.config/Ovalbook/header-files; empty when
  // neither is known.
  static std::filesystem::path userFile();

  std::optional<bool> answerFor(const std::string& path) const override;
  void remember(const std::string& path, bool allowed) override;

 private:
  std::filesystem::path file_;
  std::map<std::string, bool> answers_;
};

// The header file the settings name, without its padding; nothing when none is set.
std::optional<std::string> namedHeaderFile(const HeaderRecord& settings);

// "Copy the header file ... into pages?" with Yes and No.
Message headerFileQuestion(const std::string& path);

// The header file a page made now may copy: the one the settings name, if the user allowed it;
// a file not asked about yet is asked about through prompter (once: the answer is remembered),
// or left out without one.
std::optional<std::string> permittedHeaderFile(const HeaderRecord& settings,
                                               HeaderFileConsent& consent, Prompter* prompter);

}  // namespace ovalbook
