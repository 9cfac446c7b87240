#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/header_file_consent.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

class Database;
class HeaderRecord;

// The HTML settings dialog as plain values: the text fields as typed, the font box, the chart
// size and the ten colour boxes. Colours are held as the database keeps them, red in the low
// byte, limited to 24 bits.
class HtmlSettingsForm {
 public:
  enum Colour {
    HeadingText,
    HeadingBack,
    NormalText,
    Link,
    SelectedLink,
    Background,
    TableText,
    TableBack1,
    TableBack2,
    TableBack3,
  };
  static constexpr int kColours = 10;

  // Field widths of the stored settings.
  static constexpr int kFilePrefixLength = 3;
  static constexpr int kFontLength = 14;
  static constexpr int kUrlLength = 100;  // author name and e-mail, home page, image, folder
  static constexpr int kCommentLength = 250;
  static constexpr int kHeaderFileLength = 150;

  // One line of the preview panel.
  struct PreviewLine {
    std::string text;
    int pointSize = 12;
    bool bold = false;
    bool underline = false;
    std::uint32_t textColour = 0;
    std::optional<std::uint32_t> backColour;  // none: the panel's background shows through
    bool operator==(const PreviewLine&) const = default;
  };

  // Opening the dialog over a database's settings; consent holds what the user allowed on this
  // machine (without it, no comment counts as allowed).
  explicit HtmlSettingsForm(const HeaderRecord& header, const HeaderFileConsent* consent = nullptr);

  std::string filePrefix;
  std::string authorName;
  std::string authorEmail;
  std::string homePageUrl;
  std::string comment;
  std::string destinationDirectory;
  std::string headerFile;
  std::string backgroundImageUrl;
  std::string fontText;  // the font box accepts typed text as well as a choice from the list
  bool largeCharts = false;

  const std::vector<std::string>& fonts() const { return fonts_; }
  // The list entry equal to the font box's text, or -1.
  int fontChoice() const;

  static const char* colourLabel(Colour which);
  std::uint32_t colour(Colour which) const { return colours_[which]; }
  // "Change": the box takes the colour the colour dialog returned.
  void changeColour(Colour which, std::uint32_t chosen) { colours_[which] = chosen & 0xFFFFFF; }

  // The panel's background and its lines, drawn from the colour boxes (unsaved changes show).
  std::uint32_t previewBackground() const { return colours_[Background]; }
  std::vector<PreviewLine> preview() const;

  // Leaving the author e-mail box: a warning when the address has no "@". The text stays.
  std::optional<Message> leaveAuthorEmail() const;

  // Typing in the comment box. Markup typed here is the user's own and ticks "Copy this comment
  // into pages as HTML", unless the comment came with markup the user had not allowed: then the
  // box is his to tick.
  void typeComment(std::string text);
  // The tick box beside the comment: whether pages made on this machine copy the comment as
  // HTML or write it as plain text. It is offered only for a comment that holds markup.
  bool commentAsHtml() const { return commentAsHtml_; }
  bool offersCommentAsHtml() const;
  void chooseCommentAsHtml(bool on);
  // OK: the tick box's answer is remembered for the comment as it is stored. A comment the user
  // neither ticked nor typed stays as it was, to be asked about when a page would copy it.
  void confirmComment(HeaderFileConsent& consent) const;

  // A colour of text on a background it is shown on whose contrast is below what ordinary
  // text needs to be read (kReadableContrast, 4.5:1), with the ratio.
  struct ContrastProblem {
    Colour text;
    Colour background;
    double ratio = 0;
    bool operator==(const ContrastProblem&) const = default;
  };
  // Every such pair of the colour boxes, in the order the preview shows them.
  std::vector<ContrastProblem> contrastProblems() const;
  // The note under the colours naming those pairs; nothing when every text reads.
  std::optional<std::string> contrastNote() const;

  // The note beside the background image box when pages would leave its address out; nothing
  // for an address that pages use.
  std::optional<std::string> backgroundImageNote() const;

  // Header file "Browse": the open-file dialog to show, and what it answered.
  FileDialogRequest headerFileRequest() const;
  void chooseHeaderFile(const std::optional<std::string>& path);
  // Header file "Edit": the file to open in a text editor, none when the field is empty.
  std::optional<std::string> headerFileToEdit() const;

  // The folder as it is stored: "/" is added to a folder that ends with no separator.
  std::string storedDestinationDirectory() const;
  // The comment as it is stored and pages write it: cut to its width, without trailing blanks.
  std::string storedComment() const;

  // OK: every field goes into the database's settings, which are then marked modified.
  void apply(Database& db) const;
  // OK with a header file the user chose or typed here: pages made on this machine may copy it.
  // One that merely came with the database stays unconfirmed, to be asked about when a page
  // would copy it.
  void confirmHeaderFile(HeaderFileConsent& consent) const;

 private:
  std::string openedHeaderFile_;
  bool headerFileChosen_ = false;
  bool commentAsHtml_ = false;
  bool commentAnswered_ = false;      // the user ticked or cleared the box
  bool openedForeignMarkup_ = false;  // opened with markup the user had not allowed
  std::vector<std::string> fonts_;
  std::array<std::uint32_t, kColours> colours_{};
};

}  // namespace ovalbook
