/*
 * Decides whether a page may copy the header file or the HTML comment that a database carries, and
 * reads the header file's lines. Both decisions take the same path: fetch the setting, look for a
 * stored answer, ask through the prompter only if there is none, and remember the reply. Without a
 * stored yes or a fresh one the result is empty. Answers live in two maps, loaded once by the
 * constructor and written back whole after each new answer.
 */
#include "report/header_file_consent.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/safe_file.h"

namespace ovalbook {

namespace {

// A header is a page's banner: anything larger is not one.
constexpr std::uintmax_t kLargestHeaderFile = 64 * 1024;

// The blank that ends each prefix is part of it: it keeps a "yes-comment " line from matching "yes
// ", so the order of the tests in the constructor does not matter.
constexpr std::string_view kYes = "yes ";
constexpr std::string_view kNo = "no ";
constexpr std::string_view kYesComment = "yes-comment ";
constexpr std::string_view kNoComment = "no-comment ";
constexpr std::string_view kHexDigits = "0123456789abcdef";

// A path that would break the one-answer-a-line file is never remembered, so never allowed.
bool fitsOnALine(const std::string& path) {
  return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}

// A comment may hold line breaks and any byte: the file keeps it as hexadecimal digits.
std::string hexOf(const std::string& text) {
  std::string hex;
  hex.reserve(text.size() * 2);
  for (char c : text) {
    // Through unsigned char, a byte of 0x80 or more cannot give a negative index. "<" is 0x3C:
    // 0x3C >> 4 is 3 and 0x3C & 15 is 12, which gives "3c".
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 15];
  }
  return hex;
}

}  // namespace

HeaderFileConsentFile::HeaderFileConsentFile(std::filesystem::path file) : file_(std::move(file)) {
  // With no file name, nothing is read and write() does nothing, so answers last only as long as
  // this object.
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  // A line with none of the four prefixes is skipped, and is gone after the next write(). If a
  // path occurs twice, the later line wins.
  while (std::getline(in, line)) {
    if (line.starts_with(kYes))
      answers_[line.substr(kYes.size())] = true;
    else if (line.starts_with(kNo))
      answers_[line.substr(kNo.size())] = false;
    else if (line.starts_with(kYesComment))
      commentAnswers_[line.substr(kYesComment.size())] = true;
    else if (line.starts_with(kNoComment))
      commentAnswers_[line.substr(kNoComment.size())] = false;
  }
}

std::filesystem::path HeaderFileConsentFile::userFile() {
  std::filesystem::path config;
  // Only a value starting with "/" counts; a relative one is passed over and HOME is tried
  // instead.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
    config = xdg;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    config = std::filesystem::path(home) / ".config";
  else
    return {};
  return config / "Ovalbook" / "header-files";
}

std::optional<bool> HeaderFileConsentFile::answerFor(const std::string& path) const {
  auto it = answers_.find(path);
  if (it == answers_.end()) return std::nullopt;
  return it->second;
}

void HeaderFileConsentFile::remember(const std::string& path, bool allowed) {
  if (!fitsOnALine(path)) return;
  answers_[path] = allowed;
  write();
}

std::optional<bool> HeaderFileConsentFile::commentAnswerFor(const std::string& comment) const {
  // Looked up by the same digits that rememberComment stores, so a difference of one byte, even a
  // blank, finds no answer.
  auto it = commentAnswers_.find(hexOf(comment));
  if (it == commentAnswers_.end()) return std::nullopt;
  return it->second;
}

void HeaderFileConsentFile::rememberComment(const std::string& comment, bool allowed) {
  if (comment.empty()) return;
  commentAnswers_[hexOf(comment)] = allowed;
  write();
}

void HeaderFileConsentFile::write() const {
  if (file_.empty()) return;
  std::string text;
  for (const auto& [name, yes] : answers_) {
    text += yes ? kYes : kNo;
    text += name;
    text += '\n';
  }
  for (const auto& [hex, yes] : commentAnswers_) {
    text += yes ? kYesComment : kNoComment;
    text += hex;
    text += '\n';
  }
  std::error_code ec;
  // Passing ec keeps a directory that cannot be made from throwing a filesystem_error; the answer
  // is already in the map and still holds for this run.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Not kept on disk means asked again next time, which loses nothing.
  [[maybe_unused]] auto failure = replaceFileWhole(file_.string(), text);
}

std::optional<std::string> namedHeaderFile(const HeaderRecord& settings) {
  std::string path = trimRight(settings.htmlHeaderFile());
  // A setting of nothing but blanks counts as no file, while blanks in front of a real path stay
  // part of it.
  if (trim(path).empty()) return std::nullopt;
  return path;
}

Message headerFileQuestion(const std::string& path) {
  return Message{"This database names the HTML header file \"" + path +
                     "\", whose text is copied into the top of every page. Copy this file into "
                     "pages made on this computer?",
                 MessageIcon::Question, MessageButtons::YesNo, "HTML Header File"};
}

std::optional<std::string> permittedHeaderFile(const HeaderRecord& settings,
                                               HeaderFileConsent& consent, Prompter* prompter) {
  std::optional<std::string> named = namedHeaderFile(settings);
  // A path with a line break is turned down before the question, since remember() would drop the
  // answer and the user would be asked for every page.
  if (!named || !fitsOnALine(*named)) return std::nullopt;
  std::optional<bool> answer = consent.answerFor(*named);
  if (!answer && prompter != nullptr) {
    // Any reply other than Yes is a refusal, and it is remembered just like a Yes.
    answer = prompter->ask(headerFileQuestion(*named)) == Answer::Yes;
    consent.remember(*named, *answer);
  }
  // The answer is still empty when there was no prompter. That leaves the file out but stores
  // nothing, so a later call with a prompter can still ask.
  return answer.value_or(false) ? named : std::nullopt;
}

std::optional<std::string> namedComment(const HeaderRecord& settings) {
  std::string text = trimRight(settings.htmlComment());
  if (text.empty()) return std::nullopt;
  return text;
}

bool holdsMarkup(const std::string& comment) {
  return comment.find_first_of("<>&") != std::string::npos;
}

Message commentQuestion(const std::string& comment) {
  return Message{
      "This database's HTML comment, written at the foot of every page, holds "
      "markup:\n\n" +
          comment +
          "\n\nCopy this comment into pages made on this computer as HTML? With No, "
          "pages show it as plain text.",
      MessageIcon::Question, MessageButtons::YesNo, "HTML Comment"};
}

std::optional<std::string> permittedComment(const HeaderRecord& settings,
                                            HeaderFileConsent& consent, Prompter* prompter) {
  std::optional<std::string> comment = namedComment(settings);
  // Empty here means "not as HTML", not "no comment": the page foot still writes the comment,
  // escaped. When the text is returned, the page foot compares it with its own trimmed copy before
  // writing it unescaped.
  if (!comment || !holdsMarkup(*comment)) return std::nullopt;
  std::optional<bool> answer = consent.commentAnswerFor(*comment);
  if (!answer && prompter != nullptr) {
    answer = prompter->ask(commentQuestion(*comment)) == Answer::Yes;
    consent.rememberComment(*comment, *answer);
  }
  return answer.value_or(false) ? comment : std::nullopt;
}

std::vector<std::string> headerFileLines(const std::string& path) {
  if (path.empty()) return {};
  const std::filesystem::path file(path);
  std::error_code ec;
  // Tested before opening, because opening a named pipe could wait for a writer. A link to an
  // ordinary file passes, as the test follows links.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  const auto size = std::filesystem::file_size(file, ec);
  // 65,536 bytes are still accepted, one more is not. ec has to be tested as well, since size
  // means nothing after a failure.
  if (ec || size > kLargestHeaderFile) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Decoded before it is split, so that getline looks for line ends in UTF-8 text whatever the
  // file's own encoding.
  std::istringstream text(readOutsideText(bytes).utf8);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    // getline removes only the "\n", so "a\r\nb" would otherwise give "a\r" and "b". Empty lines
    // are kept as empty entries, but a line end at the close of the file adds none.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace ovalbook
