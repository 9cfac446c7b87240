/*
 * Splits a list entry's fixed columns into editable fields and, on OK, joins the fields into an
 * entry of the same layout. The constructor and ok() must agree on the offsets, since the text one
 * builds is what the other reads back.
 */
#include "reference/name_entry.h"

#include <algorithm>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// Entries shorter than this carry only a name typed as a whole (a new entry).
constexpr std::size_t kColumnedEntryLength = 47;
// Club entries at least this long carry the two addresses.
constexpr std::size_t kEntryWithUrlsLength = 237;

std::string columnText(std::string_view text, std::size_t position, std::size_t width) {
  // substr throws when the position lies beyond the end, so a short entry yields an empty field
  // instead.
  if (position >= text.size()) return {};
  return trimRight(text.substr(position, width));
}

}  // namespace

NameEntry::NameEntry(std::string_view entryText, bool withUrls) : withUrls_(withUrls) {
  if (entryText.size() < kColumnedEntryLength) {
    name_ = std::string(entryText);
    // Proposes the first seven characters as abbreviation: "Richmond" gives "Richmon".
    abbreviation_ = std::string(entryText.substr(0, kAbbreviationLength));
    return;
  }
  name_ = columnText(entryText, 0, kNameLength);
  abbreviation_ = columnText(entryText, 41, kAbbreviationLength);
  if (withUrls_ && entryText.size() >= kEntryWithUrlsLength) {
    logoUrl_ = columnText(entryText, 152, kUrlLength);
    clubUrl_ = columnText(entryText, 52, kUrlLength);
  }
}

std::optional<Message> NameEntry::leaveLogoUrl() const {
  if (isPictureAddress(logoUrl_)) return std::nullopt;
  return warningMessage("The Logo URL must end with a .gif or .jpg");
}

void NameEntry::ok() {
  // The name fills 0 to 39, a blank 40 and the abbreviation 41 to 47; after four blanks the club
  // address starts at 52 and the logo address at 152.
  result_ = fitText(trimLeft(name_), kNameLength) + " " +
            fitText(trimLeft(abbreviation_), kAbbreviationLength);
  if (withUrls_)
    result_ += "    " + fitText(trimLeft(clubUrl_), kUrlLength) +
               fitText(trimLeft(logoUrl_), kUrlLength);
  open_ = false;
}

void NameEntry::cancel() {
  result_.clear();
  open_ = false;
}

bool isPictureAddress(std::string_view address) {
  std::string text = trimRight(address);
  // Must precede the substr: for two characters, size() - 3 would wrap around to a huge position.
  if (text.size() <= 2) return true;
  std::string ending = text.substr(text.size() - 3);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return ending == "jpg" || ending == "gif";
}

}  // namespace ovalbook
