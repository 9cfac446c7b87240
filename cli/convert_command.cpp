/*
 * Carries out one recoding of a database as a fixed chain: parse the words, open the database,
 * preview, decide, convert, save. The preview is worked out and printed before the conversion, and
 * it alone tells whether there is nothing to do, whether the run is refused, or whether it may go
 * on. The conversion itself changes the database held in memory. Saving is the last step, and a
 * refusal, a dry run or a failed conversion returns before it.
 */
#include "cli/convert_command.h"

#include <iostream>
#include <optional>
#include <string>

#include "cli/terminal_text.h"
#include "cli/termination_watch.h"
#include "store/text_conversion.h"
#include "store/text_recoding.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kUsage =
    "usage: ovalbook-cli convert DB.obd --to utf-8|windows-1252 [--dry-run] [--shorten]\n"
    "  Converts every text of the database (names, settings) to the encoding given, and\n"
    "  saves the database in place, replacing the file only once the new one is whole.\n"
    "  Each text whose bytes change is listed first: table, record, field, bytes before and\n"
    "  after, the field's width and the text.\n"
    "  --to utf-8          a letter outside ASCII takes two bytes or more; a text that no\n"
    "                      longer fits its field stops the conversion, unless --shorten\n"
    "  --to windows-1252   allowed only when every character is in the code page; those that\n"
    "                      are not are listed and nothing is converted\n"
    "  --shorten           cut the texts that no longer fit, each at a whole character\n"
    "  --dry-run           list what would change, and write nothing\n"
    "  --                  ends the options (for a name that begins with -)\n"
    "Exit status: 0 converted (or nothing to convert, or a dry run that would convert),\n"
    "1 usage or file error, or a conversion refused.\n";

// The encoding stays empty until --to has been read, which is how parse tells a missing --to from
// a chosen one. When help is set, database and to may both be unset.
struct ConvertOptions {
  std::string database;
  std::optional<TextEncoding> to;
  bool dryRun = false;
  bool shorten = false;
  bool help = false;
};

// The lambda gets the index of the word being scanned and answers whether it took that word;
// Unknown leaves the word to scanCommandWords. An empty result means the command must stop.
std::optional<ConvertOptions> parse(const Args& args) {
  ConvertOptions options;
  const auto option = [&](std::size_t& i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--dry-run") {
      options.dryRun = true;
    } else if (word == "--shorten") {
      options.shorten = true;
    } else if (word == "--to") {
      if (i + 1 >= args.size()) {
        usageError("convert", "--to needs utf-8 or windows-1252");
        return OptionTaken::Refused;
      }
      // The index is a reference, so stepping it here makes the scan go on behind the value. From
      // here on args[i] is the value, which the message below quotes.
      options.to = encodingNamed(args[++i]);
      if (!options.to) {
        usageError("convert", "--to takes utf-8 or windows-1252, not \"" + args[i] + "\"");
        return OptionTaken::Refused;
      }
    } else {
      return OptionTaken::Unknown;
    }
    return OptionTaken::Yes;
  };
  const std::optional<std::vector<std::string>> names = scanCommandWords("convert", args, option);
  if (!names) return std::nullopt;
  // Help returns before the counts are checked, so asking for it without a database or --to is no
  // error.
  if (options.help) return options;
  if (names->size() != 1 || !options.to) {
    usageError("convert", "convert takes one database and --to utf-8|windows-1252");
    return std::nullopt;
  }
  options.database = (*names)[0];
  return options;
}

// Counts bytes, not characters, and never cuts: "12>14" padded to 8 gains three blanks, while a
// text of 8 bytes or more comes back as it is.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The preview as a table, one text a line.
void printPreview(const RecodingPreview& preview, const std::string& path) {
  std::cout << visibleText(path) << ": " << encodingName(preview.from) << " to "
            << encodingName(preview.to) << ", " << preview.texts.size()
            << (preview.texts.size() == 1 ? " text changes" : " texts change") << "\n";
  if (preview.texts.empty()) return;
  std::cout << "Table      Record  Field                 Bytes   Width  Text\n";
  for (const RecodedText& t : preview.texts) {
    std::string line =
        padded(recodedTableName(t), 11) + padded(t.inHeader ? "" : std::to_string(t.record), 8) +
        padded(t.field, 22) +
        padded(std::to_string(t.bytesBefore) + ">" + std::to_string(t.bytesNeeded), 8) +
        padded(std::to_string(t.width), 7) + "\"" + t.before + "\"";
    // The two notes exclude each other, and a character that cannot be stored takes precedence
    // over length. The shortened form is shown whether or not --shorten was given, as this
    // function is not told of the option.
    if (!t.storable())
      line += "  cannot be stored: " + characterList(t.unstorable);
    else if (!t.fits())
      line += "  too long, shortened to \"" + t.after + "\"";
    std::cout << visibleText(line) << "\n";
  }
}

}  // namespace

int runConvert(const Args& args) {
  std::optional<ConvertOptions> options = parse(args);
  if (!options) return kExitUsage;
  if (options->help) {
    std::cout << kUsage;
    return kExitOk;
  }
  // This pointer owns the database that db refers to below, so it has to live until the save.
  std::unique_ptr<WorkingDatabase> opened = openWorkingCopy(options->database);
  if (!opened) return kExitUsage;
  Database& db = opened->db();
  const RecodingPreview preview = previewRecoding(db, *options->to);
  printPreview(preview, options->database);
  if (preview.alreadyThere()) return kExitOk;
  // Tested before --dry-run, so a dry run of a conversion that would be refused ends with the
  // failing status too.
  if (!preview.allowed(options->shorten)) {
    if (!TerminationWatch::ending())
      std::cerr << visibleText(preview.refusal(options->shorten)) << "\n";
    return kExitUsage;
  }
  if (options->dryRun) return kExitOk;
  // A failure returns here, so a database that was only partly converted is not saved.
  if (Result<void> converted = applyRecoding(db, *options->to, options->shorten); !converted) {
    std::cerr << visibleText(converted.failure().text) << "\n";
    return kExitUsage;
  }
  return saveDatabase(db, options->database);
}

}  // namespace ovalbook::cli
