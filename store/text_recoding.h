#pragma once

#include <string>
#include <vector>

#include "store/result.h"
#include "store/table_kind.h"
#include "store/text_encoding.h"

namespace ovalbook {

class Database;

// Converting every text of a database (each text field of every table, and the header's) from
// its encoding to the other. Only texts whose bytes change are touched; a text of plain ASCII
// letters is the same in both.
//
// To UTF-8 a letter outside ASCII grows to two or three bytes, so a name that filled its field
// may no longer fit: such a name is shown with its shortened form, cut at a character boundary,
// and the conversion goes ahead only when the caller agrees to shorten them.
// To Windows-1252 every text shrinks or stays, but a character the code page lacks ("ā", a
// Georgian or Japanese letter) cannot be kept: every text that has one is listed with its
// characters, and the conversion is refused while any remains.

// One text whose bytes change, as it reads now and as it would be stored.
struct RecodedText {
  TableKind table = TableKind::Players;
  bool inHeader = false;  // a setting of the header rather than a record of `table`
  int record = 0;         // the record number; 0 in the header
  std::string field;      // the field's name ("Last Name")
  int width = 0;          // the field's width in bytes
  std::string before;     // UTF-8, as the text reads now
  std::string after;      // UTF-8, as it would read after the conversion (shortened if need be)
  int bytesBefore = 0;    // stored bytes now
  int bytesNeeded = 0;    // stored bytes in the other encoding, before any shortening
  std::vector<char32_t> unstorable{};  // characters Windows-1252 lacks, to Windows-1252 only

  bool fits() const { return bytesNeeded <= width; }
  bool storable() const { return unstorable.empty(); }
};

struct RecodingPreview {
  TextEncoding from = TextEncoding::Windows1252;
  TextEncoding to = TextEncoding::Utf8;
  std::vector<RecodedText> texts;  // in table order: header, then each table by record

  int tooLongCount() const;
  int unstorableCount() const;
  // Nothing to do: the database is in `to` already.
  bool alreadyThere() const { return from == to; }
  // Whether the conversion may go ahead: nothing unstorable, and no text that no longer fits
  // unless the caller agrees to shorten those.
  bool allowed(bool shortenTooLong) const;
  // Why it may not, as a message for the user; empty when allowed.
  std::string refusal(bool shortenTooLong) const;
};

// The table's name as the preview shows it ("Players"), and "Settings" for the header.
std::string recodedTableName(const RecodedText& text);

// Characters as the preview lists those a text cannot be stored with: a space between each.
std::string characterList(const std::vector<char32_t>& characters);

// What converting the open database's text to `to` would change.
RecodingPreview previewRecoding(const Database& db, TextEncoding to);

// Converts the open database's text to `to` in memory, as one undoable step, and marks it
// modified (a normal save then writes it). Refused, with nothing changed, when the preview does
// not allow it (see RecodingPreview::allowed).
Result<void> applyRecoding(Database& db, TextEncoding to, bool shortenTooLong);

}  // namespace ovalbook
