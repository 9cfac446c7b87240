#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/header_record.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// The user's answers, on this machine, to whether pages may copy the page author's own markup
// that a database carries: the header file it names and its HTML comment. A database may come
// from anyone; its markup reaches pages only once its user said so here, in the HTML settings or
// when asked. A comment is answered for by its exact text, so a changed comment is asked about
// again.
class HeaderFileConsent {
 public:
  virtual ~HeaderFileConsent() = default;
  // true allowed, false refused, nothing not asked yet.
  virtual std::optional<bool> answerFor(const std::string& path) const = 0;
  virtual void remember(const std::string& path, bool allowed) = 0;
  virtual std::optional<bool> commentAnswerFor(const std::string& comment) const = 0;
  virtual void rememberComment(const std::string& comment, bool allowed) = 0;
};

// The answers kept in a small file of the user's own, one "yes PATH" or "no PATH" a line, and
// "yes-comment HEX" or "no-comment HEX" for a comment (its bytes in hexadecimal, so that any
// text fits on a line), which the desktop program and the command line both read. A file that
// cannot be read holds no answers; one that cannot be written keeps the answer for this run
// only.
class HeaderFileConsentFile : public HeaderFileConsent {
 public:
  explicit HeaderFileConsentFile(std::filesystem::path file);

  // $XDG_CONFIG_HOME/Ovalbook/header-files, or ~/.config/Ovalbook/header-files; empty when
  // neither is known.
  static std::filesystem::path userFile();

  std::optional<bool> answerFor(const std::string& path) const override;
  void remember(const std::string& path, bool allowed) override;
  std::optional<bool> commentAnswerFor(const std::string& comment) const override;
  void rememberComment(const std::string& comment, bool allowed) override;

 private:
  void write() const;

  std::filesystem::path file_;
  std::map<std::string, bool> answers_;
  std::map<std::string, bool> commentAnswers_;  // by the comment's bytes in hexadecimal
};

// The header file the settings name, without its padding; nothing when none is set.
std::optional<std::string> namedHeaderFile(const HeaderRecord& settings);

// The lines of the header file at path as a page copies them, read by the file's own encoding
// into UTF-8, without their line ends. Only an ordinary file of a header's size: a device or a
// huge file is no header, and a missing or unreadable one gives no lines, so the page goes
// without it, as the user expects.
std::vector<std::string> headerFileLines(const std::string& path);

// "Copy the header file ... into pages?" with Yes and No.
Message headerFileQuestion(const std::string& path);

// The header file a page made now may copy: the one the settings name, if the user allowed it;
// a file not asked about yet is asked about through prompter (once: the answer is remembered),
// or left out without one.
std::optional<std::string> permittedHeaderFile(const HeaderRecord& settings,
                                               HeaderFileConsent& consent, Prompter* prompter);

// The comment as pages write it, without its padding; nothing when none is set.
std::optional<std::string> namedComment(const HeaderRecord& settings);
// Whether a comment holds anything a browser takes as markup. One that holds none reads the
// same escaped or not, so nobody is asked about it.
bool holdsMarkup(const std::string& comment);

// "Copy this comment into pages as HTML?" with Yes and No.
Message commentQuestion(const std::string& comment);

// The comment a page made now may copy as HTML: the one the settings hold, if it holds markup and
// the user allowed that text; one not asked about yet is asked about through prompter (once: the
// answer is remembered), or left to be written as plain text without one.
std::optional<std::string> permittedComment(const HeaderRecord& settings,
                                            HeaderFileConsent& consent, Prompter* prompter);

}  // namespace ovalbook
