#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/message.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The name dialog of the list editor: a name and abbreviation, and for clubs the two web
// addresses. It is handed the text of a list entry (empty for a new one) and gives back the
// text of the entry to put in the list, or "" when cancelled.
class NameEntry {
 public:
  static constexpr const char* kCaption = "Editor";
  static constexpr int kNameLength = 40;         // Text1
  static constexpr int kAbbreviationLength = 7;  // Text2
  static constexpr int kUrlLength = 100;         // Text4 (club), Text3 (logo)

  // Opening: the boxes are taken from the entry's columns. withUrls is true for clubs. The
  // encoding is the database's: the boxes' limits are its fields' widths in bytes.
  NameEntry(std::string_view entryText, bool withUrls,
            TextEncoding encoding = TextEncoding::Windows1252);

  // The boxes, as typed (the view applies the length limits above).
  const std::string& name() const { return name_; }
  const std::string& abbreviation() const { return abbreviation_; }
  const std::string& clubUrl() const { return clubUrl_; }
  const std::string& logoUrl() const { return logoUrl_; }
  void setName(std::string text) { name_ = std::move(text); }
  void setAbbreviation(std::string text) { abbreviation_ = std::move(text); }
  void setClubUrl(std::string text) { clubUrl_ = std::move(text); }
  void setLogoUrl(std::string text) { logoUrl_ = std::move(text); }

  // "Club URL" and "Logo URL" with their labels are shown for clubs only.
  bool urlsVisible() const { return withUrls_; }

  // The focus leaves "Logo URL": the warning to show, after which the focus stays in the box.
  std::optional<Message> leaveLogoUrl() const;

  // The refusal of a box whose text is too long for its field, or nothing when all fit. A box
  // that limits what can be typed never needs it; text set from elsewhere may.
  std::optional<Message> overflow() const;

  // "OK" (or Enter in Name or Abbrev.) and "Cancel"; both close the dialog. A text too long
  // for its field is cut to it, never inside a character.
  void ok();
  void cancel();

  bool isOpen() const { return open_; }
  // The entry text built by OK; "" until then and after Cancel.
  const std::string& result() const { return result_; }

 private:
  bool withUrls_;
  TextEncoding encoding_;
  std::string name_;
  std::string abbreviation_;
  std::string clubUrl_;
  std::string logoUrl_;
  std::string result_;
  bool open_ = true;
};

// True when an address, without trailing blanks, is acceptable as a picture: empty, at most two
// characters, or ending in jpg or gif in any letter case.
bool isPictureAddress(std::string_view address);

}  // namespace ovalbook
