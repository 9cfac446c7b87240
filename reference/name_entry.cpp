/*
 * Splits a list entry's text into the dialog's boxes and, on OK, joins the boxes into an entry of
 * the same layout. The constructor and ok() must agree on the columns: name at 0, abbreviation at
 * 41 and, for clubs, club address at 52 and logo address at 152. The boxes hold free text in
 * between; overflow() and leaveLogoUrl() only report on it and change nothing.
 */
#include "reference/name_entry.h"

#include <algorithm>
#include <vector>

#include "store/field_text.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

// Entries shorter than this carry only a name typed as a whole (a new entry).
constexpr std::size_t kColumnedEntryLength = 47;
// Club entries at least this long carry the two addresses.
constexpr std::size_t kEntryWithUrlsLength = 237;

// A box's text from the entry's columns, as the list shows them (see entryColumn).
std::string columnText(std::string_view text, std::size_t position, int width,
                       TextEncoding encoding) {
  const std::string column = entryColumn(text, position, static_cast<std::size_t>(width), encoding);
  return trimRight(cutToField(column, width, encoding));
}

}  // namespace

NameEntry::NameEntry(std::string_view entryText, bool withUrls, TextEncoding encoding)
    : withUrls_(withUrls), encoding_(encoding) {
  const std::size_t columns = shownColumns(entryText, encoding_);
  // A short text has no columns to split, so all of it becomes the name and its start the
  // abbreviation: "Riverside" gives "Riversi". The addresses stay empty.
  if (columns < kColumnedEntryLength) {
    name_ = std::string(entryText);
    abbreviation_ = cutToField(entryText, kAbbreviationLength, encoding_);
    return;
  }
  name_ = columnText(entryText, 0, kNameLength, encoding_);
  abbreviation_ = columnText(entryText, 41, kAbbreviationLength, encoding_);
  if (withUrls_ && columns >= kEntryWithUrlsLength) {
    logoUrl_ = columnText(entryText, 152, kUrlLength, encoding_);
    clubUrl_ = columnText(entryText, 52, kUrlLength, encoding_);
  }
}

std::optional<Message> NameEntry::leaveLogoUrl() const {
  if (isPictureAddress(logoUrl_)) return std::nullopt;
  return warningMessage("The Logo URL must end with a .gif or .jpg");
}

// Blanks at both ends are left out of the measure, as they are not part of the typed value. The
// name is tested first, and only the first box that is too long is reported.
std::optional<Message> NameEntry::overflow() const {
  struct Box {
    const std::string& text;
    int width;
    const char* label;
  };
  std::vector<Box> boxes{{name_, kNameLength, "The Name"},
                         {abbreviation_, kAbbreviationLength, "The Abbreviation"}};
  if (withUrls_) {
    boxes.push_back({clubUrl_, kUrlLength, "The Club URL"});
    boxes.push_back({logoUrl_, kUrlLength, "The Logo URL"});
  }
  for (const Box& box : boxes)
    if (auto tooLong =
            fieldOverflow(trimRight(trimLeft(box.text)), box.width, box.label, encoding_))
      return tooLong;
  return std::nullopt;
}

// Doesn't consult overflow(): a long text is cut silently. Leading blanks go before the cut so
// they don't use up the field's width.
void NameEntry::ok() {
  // The entry's columns are counted in bytes, as the fields are.
  auto field = [this](const std::string& text, int width) {
    return alignedInColumns(fitText(cutToField(trimLeft(text), width, encoding_), width),
                            encoding_);
  };
  // The separators set the columns: 40 for the name and 1 blank put the abbreviation at 41; its 7
  // and 4 blanks put the club address at 52, and 100 more put the logo at 152.
  result_ = field(name_, kNameLength) + " " + field(abbreviation_, kAbbreviationLength);
  if (withUrls_) result_ += "    " + field(clubUrl_, kUrlLength) + field(logoUrl_, kUrlLength);
  open_ = false;
}

void NameEntry::cancel() {
  result_.clear();
  open_ = false;
}

bool isPictureAddress(std::string_view address) {
  std::string text = trimRight(address);
  // This also keeps the subtraction below from wrapping round, since it needs at least three
  // characters.
  if (text.size() <= 2) return true;
  std::string ending = text.substr(text.size() - 3);
  // Only A to Z are lowered, so the result doesn't depend on the locale: "badge.JPG" passes.
  std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return ending == "jpg" || ending == "gif";
}

}  // namespace ovalbook
