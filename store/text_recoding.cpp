/*
 * Converts a database's text fields between Windows-1252 and UTF-8 in place. previewRecoding lists
 * each field whose bytes would change; applyRecoding makes the same preview first, refuses on what
 * it finds, and only then rewrites the fields. Both walk the same field tables and share the tests
 * and the cutting, so what was previewed is what gets written. Fields of plain ASCII are passed
 * over throughout, as their bytes are the same in both encodings. The header's encoding value
 * tells how the stored bytes are to be read, so it changes together with them.
 */
#include "store/text_recoding.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "store/database.h"
#include "store/field_text.h"
#include "store/outside_text.h"
#include "store/records.h"
#include "store/text_conversion.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// A text field's place in its record, in bytes, and the name shown for it. A text field missing
// from the tables below keeps its old bytes while the header goes over to the new encoding, so a
// field added to a record has to be added there too.
struct TextField {
  int offset;
  int width;
  const char* name;
};

constexpr TextField kHeaderFields[] = {
    {124, 40, "Title"},
    {202, 3, "Web Page Prefix"},
    {252, 100, "Author's Name"},
    {352, 100, "Author's E-mail"},
    {452, 100, "Home Page URL"},
    {552, 100, "Background Image URL"},
    {660, 250, "Comment"},
    {910, 150, "Header File"},
    {1083, 100, "Destination Folder"},
    {1225, 14, "Font"},
};
constexpr TextField kClubFields[] = {
    {0, 40, "Name"}, {40, 7, "Abbreviation"}, {47, 100, "Club URL"}, {155, 100, "Logo URL"}};
// Grades and grounds share this list, as both keep these two fields at the same places.
constexpr TextField kNamedFields[] = {{0, 40, "Name"}, {40, 7, "Abbreviation"}};
constexpr TextField kTeamFields[] = {{0, 30, "Name"}};
constexpr TextField kPlayerFields[] = {{0, 30, "Report Name"},
                                       {30, 10, "Date of Birth"},
                                       {78, 25, "Last Name"},
                                       {103, 25, "First Name"},
                                       {142, 50, "Picture URL"}};
constexpr TextField kMatchFields[] = {
    {8, 10, "Date"}, {54, 5, "Round"}, {59, 30, "Referee"}, {95, 50, "Comment"}};
constexpr TextField kDictionaryFields[] = {
    {0, 3, "Kind"}, {3, 50, "Name Typed"}, {53, 50, "Name Meant"}};

// A field's text without its padding: the bytes before the first zero, less trailing blanks.
std::string_view fieldContent(const std::uint8_t* record, const TextField& field) {
  std::string_view raw(reinterpret_cast<const char*>(record + field.offset),
                       static_cast<std::size_t>(field.width));
  // With no zero byte find returns npos, and substr keeps the full width.
  raw = raw.substr(0, raw.find('\0'));
  while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
  return raw;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The stored bytes of a text in the other encoding, before any shortening.
std::string recodedBytes(std::string_view stored, TextEncoding from) {
  if (from == TextEncoding::Windows1252) return utf8FromSingleByte(stored);
  // A stray byte that is not UTF-8 is a Windows-1252 character already, and is kept as it is.
  return singleByteFromUtf8(utf8FromStored(stored, TextEncoding::Utf8));
}

// What one field would become, or nothing when its bytes stay as they are.
std::optional<RecodedText> recodeField(const std::uint8_t* record, const TextField& field,
                                       TextEncoding from, TextEncoding to) {
  const std::string_view stored = fieldContent(record, field);
  // An empty field counts as ASCII too, and drops out here.
  if (isAscii(stored)) return std::nullopt;
  RecodedText text;
  text.field = field.name;
  text.width = field.width;
  text.before = utf8FromStored(stored, from);
  text.bytesBefore = static_cast<int>(stored.size());
  // Only Windows-1252 can lack a character, so towards UTF-8 the list stays empty.
  if (to == TextEncoding::Windows1252) text.unstorable = unstorableCharacters(text.before, to);
  const std::string bytes = recodedBytes(stored, from);
  // Measured before the cut, so it can exceed the width: a 30-byte team name with one "é" needs 31
  // bytes in UTF-8, and after shows what is left of it in 30.
  text.bytesNeeded = static_cast<int>(bytes.size());
  text.after = utf8FromStored(cutToField(bytes, field.width, to), to);
  return text;
}

// The field's new bytes, written with the padding it had: zero bytes where the text ended
// with one, blanks otherwise.
template <typename Record>
void writeField(Record& record, const TextField& field, std::string_view bytes) {
  const std::string_view raw(reinterpret_cast<const char*>(record.data() + field.offset),
                             static_cast<std::size_t>(field.width));
  // The padding is looked up before anything is written, since raw views the record's own bytes.
  if (raw.find('\0') != std::string_view::npos) {
    record.clearAt(field.offset, field.width);
    // The width given is the text's own length, already cut to fit the field, so the cleared bytes
    // behind it stay zero.
    record.setTextAt(field.offset, static_cast<int>(bytes.size()), bytes);
  } else {
    record.setTextAt(field.offset, field.width, bytes);
  }
}

// Calls apply.template operator()<Record>(fields) for every table with text, the reference
// tables first, as the preview lists them.
template <typename Apply>
void forEachTextTable(Apply&& apply) {
  // Scorecards and special events have no field list and are not visited.
  apply.template operator()<ClubRecord>(std::span<const TextField>(kClubFields));
  apply.template operator()<GradeRecord>(std::span<const TextField>(kNamedFields));
  apply.template operator()<GroundRecord>(std::span<const TextField>(kNamedFields));
  apply.template operator()<TeamRecord>(std::span<const TextField>(kTeamFields));
  apply.template operator()<PlayerRecord>(std::span<const TextField>(kPlayerFields));
  apply.template operator()<MatchRecord>(std::span<const TextField>(kMatchFields));
  apply.template operator()<DictionaryRecord>(std::span<const TextField>(kDictionaryFields));
}

// The texts of one record (or the header) whose bytes change, added to the preview.
void previewRecord(RecodingPreview& preview, const std::uint8_t* record,
                   std::span<const TextField> fields, bool inHeader, TableKind table, int number) {
  for (const TextField& field : fields) {
    std::optional<RecodedText> text = recodeField(record, field, preview.from, preview.to);
    if (!text) continue;
    text->inHeader = inHeader;
    text->table = table;
    text->record = number;
    preview.texts.push_back(std::move(*text));
  }
}

// Rewrites the fields of one record (or the header) whose bytes change; whether any did.
template <typename Record>
bool rewriteRecord(Record& record, std::span<const TextField> fields, TextEncoding from,
                   TextEncoding to) {
  bool changed = false;
  for (const TextField& field : fields) {
    const std::string_view stored = fieldContent(record.data(), field);
    if (isAscii(stored)) continue;
    // Built as a string of its own before writeField runs, because stored points into the record
    // that is about to be overwritten.
    const std::string bytes = cutToField(recodedBytes(stored, from), field.width, to);
    writeField(record, field, bytes);
    changed = true;
  }
  return changed;
}

}  // namespace

std::string characterList(const std::vector<char32_t>& characters) {
  std::string list;
  for (char32_t c : characters) {
    if (!list.empty()) list += " ";
    appendUtf8(list, c);
  }
  return list;
}

int RecodingPreview::tooLongCount() const {
  return static_cast<int>(
      std::count_if(texts.begin(), texts.end(), [](const RecodedText& t) { return !t.fits(); }));
}

int RecodingPreview::unstorableCount() const {
  return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                        [](const RecodedText& t) { return !t.storable(); }));
}

bool RecodingPreview::allowed(bool shortenTooLong) const {
  // Agreeing to shorten covers only texts that are too long; a character the target lacks blocks
  // the conversion either way.
  return unstorableCount() == 0 && (shortenTooLong || tooLongCount() == 0);
}

std::string RecodingPreview::refusal(bool shortenTooLong) const {
  if (const int n = unstorableCount(); n > 0) {
    std::string text = std::to_string(n) + (n == 1 ? " text has" : " texts have") +
                       " characters Windows-1252 cannot hold:";
    // The message names the first few; the preview lists them all.
    constexpr int kListed = 20;
    int listed = 0;
    for (const RecodedText& t : texts) {
      // storable() is tested first, so listed counts only the texts at fault. With 25 of them, 20
      // are named and the message ends with "... and 5 more".
      if (t.storable() || listed++ >= kListed) continue;
      text += "\n" + recodedTableName(t) + (t.inHeader ? "" : " " + std::to_string(t.record)) +
              ", " + t.field + ": \"" + t.before + "\" (" + characterList(t.unstorable) + ")";
    }
    if (n > kListed) text += "\n... and " + std::to_string(n - kListed) + " more";
    return text + "\nChange them first; nothing was converted.";
  }
  // Only UTF-8 can make a text longer; towards Windows-1252 a character takes one byte, never more
  // than it had.
  if (const int n = tooLongCount(); n > 0 && !shortenTooLong)
    return std::to_string(n) +
           (n == 1 ? " text no longer fits its field" : " texts no longer fit their fields") +
           " in UTF-8; agree to shorten them (each is cut at a whole character) to convert.";
  // An empty message means that allowed() holds for the same argument.
  return {};
}

std::string recodedTableName(const RecodedText& text) {
  // Tested before the table, because a header text carries Players and record 0 merely to fill
  // those members.
  if (text.inHeader) return "Settings";
  switch (text.table) {
    case TableKind::Players:
      return "Players";
    case TableKind::Scorecards:
      return "Scorecards";
    case TableKind::Matches:
      return "Matches";
    case TableKind::Teams:
      return "Teams";
    case TableKind::Clubs:
      return "Clubs";
    case TableKind::Grades:
      return "Grades";
    case TableKind::Grounds:
      return "Grounds";
    case TableKind::SpecialEvents:
      return "Special Events";
    case TableKind::Dictionary:
      return "Dictionary";
  }
  return {};
}

RecodingPreview previewRecoding(const Database& db, TextEncoding to) {
  RecodingPreview preview;
  preview.from = db.header.textEncoding();
  preview.to = to;
  if (preview.alreadyThere()) return preview;
  previewRecord(preview, db.header.data(), kHeaderFields, true, TableKind::Players, 0);
  forEachTextTable([&]<typename Record>(std::span<const TextField> fields) {
    const std::vector<Record> records = db.readAll<Record>();
    for (std::size_t i = 0; i < records.size(); ++i)
      previewRecord(preview, records[i].data(), fields, false, Record::kTable,
                    static_cast<int>(i) + 1);
  });
  return preview;
}

Result<void> applyRecoding(Database& db, TextEncoding to, bool shortenTooLong) {
  // Worked out again from the database as it stands now, so the decision does not rest on a
  // preview shown earlier.
  const RecodingPreview preview = previewRecoding(db, to);
  if (preview.alreadyThere()) return {};
  // Nothing has been written yet, so a refusal leaves the database as it was.
  if (!preview.allowed(shortenTooLong)) return warningMessage(preview.refusal(shortenTooLong));
  const TextEncoding from = preview.from;
  // A named object, so that it lives until the function returns and every change below falls
  // within its lifetime; a temporary would end on this line.
  const UndoStep step(db,
                      to == TextEncoding::Utf8 ? "Convert to UTF-8" : "Convert to Windows-1252");
  // The header's texts are changed in memory, while table records are read, changed and written
  // back one by one, and only where a field changed.
  rewriteRecord(db.header, kHeaderFields, from, to);
  forEachTextTable([&]<typename Record>(std::span<const TextField> fields) {
    std::vector<Record> records = db.readAll<Record>();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (rewriteRecord(records[i], fields, from, to))
        db.writeRecord(static_cast<int>(i) + 1, records[i]);
  });
  // A later run towards the same encoding starts from this value and finds nothing to do. If it
  // stayed at the old one, the text would be encoded twice: "é", now C3 A9, would be read as two
  // characters and written as four bytes.
  db.header.setTextEncoding(to);
  db.markModified();
  return {};
}

}  // namespace ovalbook
