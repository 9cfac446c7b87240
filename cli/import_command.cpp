/*
 * Brings the rows of a CSV file into a database in stages: parse the words, read the file, open
 * the database, preview the rows, apply them, save. The preview is printed first and the same
 * object is then handed to applyImport, so the listing and the import rest on one reading of the
 * file. Rows in error do not stop the listing; they decide whether anything is written, and they
 * still show in the exit status after a successful save.
 */
#include "cli/import_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

#include "exchange/csv_import.h"
#include "matches/calendar_date.h"

namespace ovalbook::cli {

namespace {

// Rows in error are the command's answer (the table says which), as with check.
constexpr int kExitRowErrors = 1;

std::string helpText() {
  std::string text =
      "usage: ovalbook-cli import KIND DB.obd FILE.csv [options]\n"
      "\n"
      "Reads the players, matches or scorecards of a CSV file (a header row naming the columns;\n"
      "comma or semicolon; UTF-8 or Windows-1252) into DB.obd. Every row is listed with what it\n"
      "becomes (new, updated, skipped) or its error. The database is written only when no row\n"
      "has an error (or, with --skip-errors, the rows without one), and the command ends with\n"
      "status 1 when any row had an error.\n"
      "\n"
      "options:\n"
      "  --dry-run             list the rows and write nothing\n"
      "  --map COLUMN=FIELD    the column COLUMN fills FIELD (FIELD empty: leave the column out);\n"
      "                        may be given again for other columns\n"
      "  --create              create the clubs, teams, grades and grounds the file names that\n"
      "                        the database lacks (without it such a row is an error)\n"
      "  --skip-errors         import the rows without an error, leaving out the others\n"
      "  --today DD/MM/YYYY    today's date (no one is born later); default the system date\n"
      "\n"
      "fields (columns are matched by these names or common synonyms, case and blanks aside):\n";
  // The field names come from importFields, so a field added there appears in the help without a
  // change here.
  for (ImportKind kind : {ImportKind::Players, ImportKind::Matches, ImportKind::Scorecards}) {
    std::string line = "  " + importKindName(kind) + ":";
    for (const ImportFieldInfo& info : importFields(kind)) {
      const std::string name = std::string(" ") + info.name;
      // Wraps when the next name would take the line past 92 bytes. A line of 85 still takes a
      // name that is 7 long with its leading blank, but not one of 8. The new line starts with
      // three blanks and the name brings the fourth.
      if (line.size() + name.size() > 92) {
        text += line + "\n";
        line = "   ";
      }
      line += name;
    }
    // Puts out the last line of the kind, which the loop has not yet added to the text.
    text += line + "\n";
  }
  return text;
}

// today keeps the date as typed until the scan is over; the date the import uses is options.today,
// which parse fills in at its end.
struct ImportArgs {
  ImportKind kind = ImportKind::Players;
  std::string database;
  std::string file;
  bool dryRun = false;
  bool skipErrors = false;
  ImportOptions options;
  std::optional<std::string> today;
};

std::optional<ImportArgs> parse(const Args& args) {
  ImportArgs parsed;
  const auto option = [&](std::size_t& i) {
    const std::string& word = args[i];
    if (word == "--dry-run") {
      parsed.dryRun = true;
    } else if (word == "--create") {
      parsed.options.createMissing = true;
    } else if (word == "--skip-errors") {
      parsed.skipErrors = true;
    } else if (word == "--map" || word == "--today") {
      if (i + 1 >= args.size()) {
        usageError("import", word + " needs a value");
        return OptionTaken::Refused;
      }
      const std::string& value = args[++i];
      // word is still bound to the option itself, although the index has moved on to its value.
      if (word == "--today") {
        parsed.today = value;
        return OptionTaken::Yes;
      }
      const auto mapping = splitMapping(value);
      if (!mapping) {
        usageError("import", "--map takes COLUMN=FIELD, not \"" + value + "\"");
        return OptionTaken::Refused;
      }
      // Each --map adds to the list, whereas a second --today replaces the first.
      parsed.options.mappings.push_back(*mapping);
    } else {
      return OptionTaken::Unknown;
    }
    return OptionTaken::Yes;
  };
  const std::optional<std::vector<std::string>> scanned = scanCommandWords("import", args, option);
  if (!scanned) return std::nullopt;
  const std::vector<std::string>& names = *scanned;
  if (names.size() != 3) {
    usageError("import", "import takes KIND, DB.obd and FILE.csv");
    return std::nullopt;
  }
  const std::optional<ImportKind> kind = importKindNamed(names[0]);
  if (!kind) {
    usageError("import", "KIND is players, matches or scorecards, not \"" + names[0] + "\"");
    return std::nullopt;
  }
  // A faulty date has to be reported here; otherwise the fallback below could quietly put the
  // system date in its place.
  if (std::optional<std::string> problem = dateProblem("--today", parsed.today)) {
    usageError("import", *problem);
    return std::nullopt;
  }
  parsed.kind = *kind;
  parsed.database = names[1];
  parsed.file = names[2];
  // Without --today the system date is used. With it, the typed date is used, and the fallback on
  // the next line covers a text that yields no date.
  const std::optional<CalendarDate> today =
      parsed.today ? calendarDateOf(*parsed.today) : std::optional<CalendarDate>(clockToday());
  parsed.options.today = today.value_or(clockToday());
  return parsed;
}

// A file's bytes, read in one go into memory of its size that the import then reads in place:
// neither cleared first nor copied through a stream's buffer, which for a large file would each
// cost about as much as the read.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// Serves input whose size is not known beforehand: it gathers everything in a string, then copies
// that into an array of the final size. Empty input gives a FileBytes of size 0, not a failure,
// because inserting nothing marks the output stream and not the input.
std::optional<FileBytes> readStream(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream stream;
  stream << in.rdbuf();
  if (in.bad()) return std::nullopt;
  const std::string text = std::move(stream).str();
  FileBytes bytes{std::make_unique<char[]>(text.size()), text.size()};
  std::copy(text.begin(), text.end(), bytes.data.get());
  return bytes;
}

// Reads a regular file straight into one array of the size fstat reports, and leaves other input
// to readStream. A failed open or read leaves its reason in errno, which runImport puts into its
// message.
std::optional<FileBytes> readWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A size of zero also goes to the stream, since some files, such as those under /proc on Linux,
  // report zero and still have content.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    // A pipe has no size: it is read as it comes.
    ::close(fd);
    return readStream(path);
  }
  // A plain new char[] leaves the bytes unset, where make_unique would clear them first.
  FileBytes bytes{std::unique_ptr<char[]>(new char[static_cast<std::size_t>(st.st_size)]),
                  static_cast<std::size_t>(st.st_size)};
  std::size_t done = 0;
  int failure = 0;
  // One read may return less than was asked for, so done moves on until the array is full: 10
  // bytes may come as 6 and then 4. An interrupted read is tried again, and a return of 0 means
  // the file ended early. Bytes added after fstat are not read.
  while (done < bytes.size) {
    const ssize_t got = ::read(fd, bytes.data.get() + done, bytes.size - done);
    if (got < 0 && errno == EINTR) continue;
    // Kept in a variable because the close after the loop may change errno.
    if (got < 0) failure = errno;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (done != bytes.size) {
    // A file that shrank while it was read is an error of the read, as any other.
    errno = failure != 0 ? failure : EIO;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

int runImport(const Args& args) {
  if (asksForHelp(args)) {
    std::cout << helpText();
    return kExitOk;
  }
  std::optional<ImportArgs> parsed = parse(args);
  if (!parsed) return kExitUsage;
  // Read before the database is opened, so a file that cannot be read ends the command without
  // touching it.
  std::optional<FileBytes> bytes = readWhole(parsed->file);
  if (!bytes) {
    printError("cannot read " + parsed->file + ": " + std::strerror(errno));
    return kExitUsage;
  }
  auto working = openWorkingCopy(parsed->database);
  if (!working) return kExitUsage;
  Database& db = working->db();
  // Hands the array over to the preview. Moving data leaves bytes->size unchanged, so both can be
  // passed in one call whatever the order in which the arguments are evaluated.
  const Result<ImportPreview> preview =
      previewImportInPlace(db, parsed->kind, std::move(bytes->data), bytes->size, parsed->options);
  if (!preview.ok()) {
    printError(parsed->file + ": " + preview.failure().text);
    return kExitUsage;
  }
  writePreviewText(std::cout, preview.value());
  if (!preview->toCreate.empty() && !parsed->options.createMissing)
    std::cout << "(--create adds what is not in the database)\n";
  const bool errors = preview->hasErrors();
  // Comes before the refusal below, so a dry run prints its own note even when rows have errors;
  // its status still reports them.
  if (parsed->dryRun) {
    std::cout << "Nothing was written (--dry-run).\n";
    return errors ? kExitRowErrors : kExitOk;
  }
  // Without --skip-errors a single faulty row keeps the whole file out.
  if (errors && !parsed->skipErrors) {
    printError("nothing was written to " + parsed->database +
               ": rows have errors (--skip-errors imports the others)");
    return kExitRowErrors;
  }
  // With --skip-errors this can be reached while some rows have errors, so the status depends on
  // them here too.
  if (preview->records.empty()) {
    std::cout << "Nothing to write: the database already holds every row.\n";
    return errors ? kExitRowErrors : kExitOk;
  }
  const Result<void> applied =
      applyImport(db, preview.value(), parsed->skipErrors, ImportWriting::Direct);
  // Returning here leaves the changes in memory only, as the save has not run yet.
  if (!applied.ok()) {
    printError(applied.failure().text);
    return kExitUsage;
  }
  const int saved = saveDatabase(db, parsed->database);
  // A failed save passes on its own status, and the line that reports the write is not printed.
  if (saved != kExitOk) return saved;
  std::cout << "Written to " << parsed->database << ".\n";
  // Rows left out by --skip-errors still give status 1, although the others were saved.
  return errors ? kExitRowErrors : kExitOk;
}

}  // namespace ovalbook::cli
