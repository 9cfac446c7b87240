/*
 * Holds the HTML settings while they are edited, between the database header they are read from
 * and the same header they go back to. The constructor strips padding and masks the colours, the
 * editing calls change only the form's own members, and apply writes the fields back cut to their
 * stored widths. Whether a page may copy the comment or the header file is kept apart, in the
 * consent object, and is recorded by the two confirm calls, not by apply. Both the loading and the
 * saving of colours run through one table indexed by the Colour enum.
 */
#include "report/html_settings_form.h"

#include <algorithm>
#include <cstdio>

#include "report/colour_contrast.h"
#include "report/report_renderer.h"
#include "store/database.h"
#include "store/formatting.h"
#include "store/header_record.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Pairs a label with the header's getter and setter as member pointers, so one loop can serve all
// the boxes. An entry's position is its Colour value: a colour added to the enum needs its entry
// at the same position here, and a missing last entry would still compile, leaving null pointers.
struct ColourField {
  const char* label;
  std::int32_t (HeaderRecord::*get)() const;
  void (HeaderRecord::*set)(std::int64_t);
};

// In the order of HtmlSettingsForm::Colour.
constexpr std::array<ColourField, HtmlSettingsForm::kColours> kColourFields{{
    {"Heading Text", &HeaderRecord::htmlHeadingTextColour, &HeaderRecord::setHtmlHeadingTextColour},
    {"Heading Back", &HeaderRecord::htmlHeadingBackColour, &HeaderRecord::setHtmlHeadingBackColour},
    {"Normal Text Colour", &HeaderRecord::htmlNormalTextColour,
     &HeaderRecord::setHtmlNormalTextColour},
    {"Link Colour", &HeaderRecord::htmlLinkColour, &HeaderRecord::setHtmlLinkColour},
    {"Selected Link Colour", &HeaderRecord::htmlSelectedLinkColour,
     &HeaderRecord::setHtmlSelectedLinkColour},
    {"Background Colour", &HeaderRecord::htmlBackgroundColour,
     &HeaderRecord::setHtmlBackgroundColour},
    {"Table Text Colour", &HeaderRecord::htmlTableTextColour,
     &HeaderRecord::setHtmlTableTextColour},
    {"Table Back1 Colour", &HeaderRecord::htmlTableBack1Colour,
     &HeaderRecord::setHtmlTableBack1Colour},
    {"Table Back2 Colour", &HeaderRecord::htmlTableBack2Colour,
     &HeaderRecord::setHtmlTableBack2Colour},
    {"Table Back3 Colour", &HeaderRecord::htmlTableBack3Colour,
     &HeaderRecord::setHtmlTableBack3Colour},
}};

// Each form copies this list and may append to its copy, so the list itself stays the same for the
// next form.
const std::vector<std::string> kStandardFonts = {"Arial",     "Courier New", "Garamond", "Geneva",
                                                 "Helvetica", "Sans-serif",  "Tahoma",   "Verdana"};

// What the user sees of a field: the text without the blanks it is padded with.
std::string shown(const std::string& stored) {
  return trimRight(stored);
}

// Text shorter than the width comes back whole. The width counts chars of the string, not
// displayed characters.
std::string cut(const std::string& text, int width) {
  return text.substr(0, static_cast<std::size_t>(width));
}

}  // namespace

// Members are initialised in the order the class declares them, so headerFile is already filled
// when openedHeaderFile_ copies it. Later changes to the field are measured against that copy.
HtmlSettingsForm::HtmlSettingsForm(const HeaderRecord& h, const HeaderFileConsent* consent)
    : filePrefix(shown(h.htmlFilePrefix())),
      authorName(shown(h.htmlAuthorName())),
      authorEmail(shown(h.htmlAuthorEmail())),
      homePageUrl(shown(h.htmlHomePageUrl())),
      comment(shown(h.htmlComment())),
      destinationDirectory(shown(h.htmlDestinationDirectory())),
      headerFile(shown(h.htmlHeaderFile())),
      backgroundImageUrl(shown(h.htmlBackgroundImageUrl())),
      largeCharts(h.htmlLargeCharts() != 0),
      openedHeaderFile_(headerFile),
      fonts_(kStandardFonts) {
  const std::string stored = h.htmlFont();
  std::string trimmed = trimRight(stored);
  // A padded "Arial" is trimmed, found, and shown as choice 0. A font the list lacks is added as
  // stored, padding included, and fontText takes the identical text, so fontChoice finds it at
  // index 8, after the eight standard ones.
  if (std::find(fonts_.begin(), fonts_.end(), trimmed) == fonts_.end()) {
    fonts_.push_back(stored);
    fontText = stored;
  } else {
    fontText = trimmed;
  }
  // The signed value is made unsigned before the mask, so a stored -1 becomes 0xFFFFFF.
  for (int i = 0; i < kColours; ++i)
    colours_[i] = static_cast<std::uint32_t>((h.*kColourFields[i].get)()) & 0xFFFFFF;
  // Runs after the comment field is filled, because the stored form of the comment is what gets
  // looked up. Anything but a remembered yes leaves the box clear and marks the markup as foreign,
  // which later stops typeComment from ticking it.
  if (offersCommentAsHtml()) {
    commentAsHtml_ = consent != nullptr && consent->commentAnswerFor(storedComment()) == true;
    openedForeignMarkup_ = !commentAsHtml_;
  }
}

// The comparison is exact, case included: typed "arial" gives -1 although "Arial" is listed.
int HtmlSettingsForm::fontChoice() const {
  auto it = std::find(fonts_.begin(), fonts_.end(), fontText);
  return it == fonts_.end() ? -1 : static_cast<int>(it - fonts_.begin());
}

const char* HtmlSettingsForm::colourLabel(Colour which) {
  return kColourFields[which].label;
}

// The pairs of text and background here are repeated in contrastProblems; a change to one belongs
// in the other too.
std::vector<HtmlSettingsForm::PreviewLine> HtmlSettingsForm::preview() const {
  const auto& c = colours_;
  return {
      {" Heading", 20, true, false, c[HeadingText], c[HeadingBack]},
      {" Table Heading", 12, true, false, c[TableText], c[TableBack1]},
      {" Table Text", 12, false, false, c[TableText], c[TableBack2]},
      {" Table Text", 12, false, false, c[TableText], c[TableBack3]},
      {" Linked Table Text ", 12, false, true, c[Link], c[TableBack2]},
      {" Selected Link Table Text ", 12, false, true, c[SelectedLink], c[TableBack3]},
      {"Normal Page Text", 12, false, false, c[NormalText], std::nullopt},
  };
}

// Only the presence of "@" is tested, and an empty address passes. The warning does not hold back
// apply.
std::optional<Message> HtmlSettingsForm::leaveAuthorEmail() const {
  if (authorEmail.empty() || authorEmail.find('@') != std::string::npos) return std::nullopt;
  return warningMessage("The Author Email field should be in the form of name@ispname");
}

// The tick is worked out afresh at each call, so it also clears when the markup is typed away. It
// stops following the text once the user has used the box himself.
void HtmlSettingsForm::typeComment(std::string text) {
  comment = std::move(text);
  if (!openedForeignMarkup_ && !commentAnswered_) commentAsHtml_ = offersCommentAsHtml();
}

// Tests the comment as it will be stored, so markup lying wholly beyond the 250th char does not
// count.
bool HtmlSettingsForm::offersCommentAsHtml() const {
  return holdsMarkup(storedComment());
}

// The answered flag is never reset. It lets confirmComment tell a box the user cleared, which is a
// no to remember, from one he left alone.
void HtmlSettingsForm::chooseCommentAsHtml(bool on) {
  commentAsHtml_ = on;
  commentAnswered_ = true;
}

// The answer is filed under storedComment(), the same text the constructor looks up, so it is
// found again when the saved settings are reopened.
void HtmlSettingsForm::confirmComment(HeaderFileConsent& consent) const {
  if (!offersCommentAsHtml()) return;
  // A box left clear and untouched answers nothing.
  if (commentAsHtml_ || commentAnswered_) consent.rememberComment(storedComment(), commentAsHtml_);
}

std::vector<HtmlSettingsForm::ContrastProblem> HtmlSettingsForm::contrastProblems() const {
  // Each text colour on the backgrounds it is shown on, as the preview pairs them.
  static constexpr std::pair<Colour, Colour> kPairs[] = {
      {HeadingText, HeadingBack}, {TableText, TableBack1}, {TableText, TableBack2},
      {TableText, TableBack3},    {Link, TableBack2},      {SelectedLink, TableBack3},
      {NormalText, Background},   {Link, Background},
  };
  std::vector<ContrastProblem> problems;
  // Links are also tested on the page background, a pair the preview has no line for. A ratio
  // exactly at the limit is accepted.
  for (const auto& [text, background] : kPairs) {
    const double ratio = contrastRatio(colours_[text], colours_[background]);
    if (ratio < kReadableContrast) problems.push_back({text, background, ratio});
  }
  return problems;
}

std::optional<std::string> HtmlSettingsForm::contrastNote() const {
  const std::vector<ContrastProblem> problems = contrastProblems();
  if (problems.empty()) return std::nullopt;
  std::string note = "Hard to read (contrast below 4.5:1): ";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    // Cut, not rounded, so a pair just below the line never reads as 4.5:1.
    char ratio[16];
    // A ratio of 4.48 becomes 44.8, then 44, and prints as "4.4"; rounding would print "4.5".
    std::snprintf(ratio, sizeof ratio, "%.1f",
                  static_cast<double>(static_cast<int>(problems[i].ratio * 10)) / 10);
    if (i > 0) note += "; ";
    note += std::string(colourLabel(problems[i].text)) + " on " +
            colourLabel(problems[i].background) + " " + ratio + ":1";
  }
  return note + ". The web site shows such text in a colour that reads instead.";
}

// Only informs: apply stores the address whether or not pages will use it.
std::optional<std::string> HtmlSettingsForm::backgroundImageNote() const {
  const std::string address = trimRight(backgroundImageUrl);
  if (address.empty() || isPageImageAddress(address)) return std::nullopt;
  return "Pages leave this address out: a background image comes only from an http or https "
         "address or a file name relative to the pages.";
}

FileDialogRequest HtmlSettingsForm::headerFileRequest() const {
  return FileDialogRequest{"Select Header File", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "",
                           headerFile, false};
}

// A cancelled dialog changes nothing. The flag is needed beside the path because browsing to the
// very file the form opened with is also a choice, and comparing paths would not show it.
void HtmlSettingsForm::chooseHeaderFile(const std::optional<std::string>& path) {
  if (path && !path->empty()) {
    headerFile = *path;
    headerFileChosen_ = true;
  }
}

// A typed path is recognised by differing from the opened one after both are trimmed, so added
// trailing blanks are no choice. An emptied field records nothing.
void HtmlSettingsForm::confirmHeaderFile(HeaderFileConsent& consent) const {
  std::optional<std::string> path = headerFileToEdit();
  if (path && (headerFileChosen_ || trimRight(openedHeaderFile_) != *path))
    consent.remember(*path, true);
}

std::optional<std::string> HtmlSettingsForm::headerFileToEdit() const {
  std::string path = trimRight(headerFile);
  if (path.empty()) return std::nullopt;
  return path;
}

// An empty folder stays empty, since adding the separator would turn it into the root directory.
// "site" becomes "site/".
std::string HtmlSettingsForm::storedDestinationDirectory() const {
  std::string folder = trimRight(destinationDirectory);
  // A folder name ends with this system's separator; one stored by an older version with a
  // backslash stays as it was.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// Trimming comes after the cut because the cut itself can leave blanks at the end.
std::string HtmlSettingsForm::storedComment() const {
  return trimRight(cut(comment, kCommentLength));
}

// The undo step is created before the first setter and lives until the function returns, so all
// the changes fall within its lifetime. Consent is not touched here; the confirm calls are
// separate.
void HtmlSettingsForm::apply(Database& db) const {
  const UndoStep step(db, "HTML Settings");
  HeaderRecord& h = db.header;
  h.setHtmlLargeCharts(largeCharts ? 1 : 0);
  h.setHtmlFilePrefix(cut(filePrefix, kFilePrefixLength));
  h.setHtmlAuthorName(cut(authorName, kUrlLength));
  h.setHtmlAuthorEmail(cut(authorEmail, kUrlLength));
  h.setHtmlHomePageUrl(cut(homePageUrl, kUrlLength));
  h.setHtmlComment(cut(comment, kCommentLength));
  h.setHtmlHeaderFile(cut(headerFile, kHeaderFileLength));
  h.setHtmlBackgroundImageUrl(cut(backgroundImageUrl, kUrlLength));
  h.setHtmlFont(cut(fontText, kFontLength));
  h.setHtmlDestinationDirectory(cut(storedDestinationDirectory(), kUrlLength));
  for (int i = 0; i < kColours; ++i) (h.*kColourFields[i].set)(colours_[i]);
  db.markModified();
}

}  // namespace ovalbook
